// unordered_set: std::unordered_set and std::unordered_multiset, as their element count and
// elements.
#ifndef ORMEL_SERIALIZATION_UNORDERED_SET_HPP
#define ORMEL_SERIALIZATION_UNORDERED_SET_HPP

#include <ormel/serialization/collections.hpp>
#include <ormel/serialization/level.hpp>

#include <unordered_set>

namespace ormel {
namespace serialization {

// Gives both hashed set templates one shared path, detail::serialize_associative, which serves
// saving and loading alike.
template <class Key, class Hash, class KeyEqual, class Allocator>
struct implementation_level<std::unordered_set<Key, Hash, KeyEqual, Allocator>>
    : std::integral_constant<int, object_serializable> {};

// The set is taken by non-const reference even for saving, because the same function also fills it
// when loading.
template <class Archive, class Key, class Hash, class KeyEqual, class Allocator>
void serialize(Archive& ar, std::unordered_set<Key, Hash, KeyEqual, Allocator>& c,
               const unsigned int) {
  detail::serialize_associative(ar, c);
}

// The specialization for unordered_set does not cover this template; without its own, the primary
// implementation_level would apply.
template <class Key, class Hash, class KeyEqual, class Allocator>
struct implementation_level<std::unordered_multiset<Key, Hash, KeyEqual, Allocator>>
    : std::integral_constant<int, object_serializable> {};

// Equal elements are kept apart here: {2, 2, 5} has a size of 3, where an unordered_set would hold
// 2.
template <class Archive, class Key, class Hash, class KeyEqual, class Allocator>
void serialize(Archive& ar, std::unordered_multiset<Key, Hash, KeyEqual, Allocator>& c,
               const unsigned int) {
  detail::serialize_associative(ar, c);
}

} // namespace serialization
} // namespace ormel

#endif
