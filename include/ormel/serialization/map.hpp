// map: std::map and std::multimap, as their element count and key-value pairs in order.
#ifndef ORMEL_SERIALIZATION_MAP_HPP
#define ORMEL_SERIALIZATION_MAP_HPP

#include <ormel/serialization/collections.hpp>
#include <ormel/serialization/level.hpp>
#include <ormel/serialization/utility.hpp>

#include <map>

namespace ormel {
namespace serialization {

// Both map kinds share the associative helpers: saving walks the container in key order, and
// loading reads the count, clears the container and inserts pair by pair.
template <class Key, class T, class Compare, class Allocator>
struct implementation_level<std::map<Key, T, Compare, Allocator>>
    : std::integral_constant<int, object_serializable> {};

template <class Archive, class Key, class T, class Compare, class Allocator>
void serialize(Archive& ar, std::map<Key, T, Compare, Allocator>& c, const unsigned int) {
  // Every pair is inserted with end() as the hint, which is cheap while keys arrive in Compare's
  // order. A repeated key is dropped: keys 1, 1, 2 leave two elements.
  detail::serialize_associative(ar, c);
}

template <class Key, class T, class Compare, class Allocator>
struct implementation_level<std::multimap<Key, T, Compare, Allocator>>
    : std::integral_constant<int, object_serializable> {};

template <class Archive, class Key, class T, class Compare, class Allocator>
void serialize(Archive& ar, std::multimap<Key, T, Compare, Allocator>& c, const unsigned int) {
  // Equal keys all stay, in their saved order, since the end() hint places each new one after its
  // equals.
  detail::serialize_associative(ar, c);
}

} // namespace serialization
} // namespace ormel

#endif
