// unordered_map: std::unordered_map and std::unordered_multimap, as their element count and
// key-value pairs.
#ifndef ORMEL_SERIALIZATION_UNORDERED_MAP_HPP
#define ORMEL_SERIALIZATION_UNORDERED_MAP_HPP

#include <ormel/serialization/collections.hpp>
#include <ormel/serialization/level.hpp>
#include <ormel/serialization/utility.hpp>

#include <unordered_map>

namespace ormel {
namespace serialization {

// Sends both hashed map templates through the same detail::serialize_associative, whether the
// archive saves or loads. utility.hpp supplies the serialize for their std::pair elements.
template <class Key, class T, class Hash, class KeyEqual, class Allocator>
struct implementation_level<std::unordered_map<Key, T, Hash, KeyEqual, Allocator>>
    : std::integral_constant<int, object_serializable> {};

// Hash, KeyEqual and Allocator are deduced, so a map with its own hasher or allocator matches too.
template <class Archive, class Key, class T, class Hash, class KeyEqual, class Allocator>
void serialize(Archive& ar, std::unordered_map<Key, T, Hash, KeyEqual, Allocator>& c,
               const unsigned int) {
  detail::serialize_associative(ar, c);
}

template <class Key, class T, class Hash, class KeyEqual, class Allocator>
struct implementation_level<std::unordered_multimap<Key, T, Hash, KeyEqual, Allocator>>
    : std::integral_constant<int, object_serializable> {};

// unordered_multimap is a separate template that the overload above cannot match. Equal keys are
// legal here: {1,a} and {1,b} are two elements, and both count.
template <class Archive, class Key, class T, class Hash, class KeyEqual, class Allocator>
void serialize(Archive& ar, std::unordered_multimap<Key, T, Hash, KeyEqual, Allocator>& c,
               const unsigned int) {
  detail::serialize_associative(ar, c);
}

} // namespace serialization
} // namespace ormel

#endif
