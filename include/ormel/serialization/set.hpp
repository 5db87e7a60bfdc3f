// set: std::set and std::multiset, as their element count and elements in order.
#ifndef ORMEL_SERIALIZATION_SET_HPP
#define ORMEL_SERIALIZATION_SET_HPP

#include <ormel/serialization/collections.hpp>
#include <ormel/serialization/level.hpp>

#include <set>

namespace ormel {
namespace serialization {

// Set elements are const once inserted, so loading fills a separate value, moves it in and tells
// the archive the new address of any tracked objects.
template <class Key, class Compare, class Allocator>
struct implementation_level<std::set<Key, Compare, Allocator>>
    : std::integral_constant<int, object_serializable> {};

template <class Archive, class Key, class Compare, class Allocator>
void serialize(Archive& ar, std::set<Key, Compare, Allocator>& c, const unsigned int) {
  // The old contents go once the count is read; if a later element throws, those already inserted
  // remain.
  detail::serialize_associative(ar, c);
}

template <class Key, class Compare, class Allocator>
struct implementation_level<std::multiset<Key, Compare, Allocator>>
    : std::integral_constant<int, object_serializable> {};

template <class Archive, class Key, class Compare, class Allocator>
void serialize(Archive& ar, std::multiset<Key, Compare, Allocator>& c, const unsigned int) {
  // Duplicates survive here: 4, 4, 7 loads as three elements, where a set would keep two.
  detail::serialize_associative(ar, c);
}

} // namespace serialization
} // namespace ormel

#endif
