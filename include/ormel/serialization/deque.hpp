// deque: std::deque, as its element count and elements.
#ifndef ORMEL_SERIALIZATION_DEQUE_HPP
#define ORMEL_SERIALIZATION_DEQUE_HPP

#include <ormel/serialization/collections.hpp>
#include <ormel/serialization/level.hpp>

#include <deque>

namespace ormel {
namespace serialization {

template <class T, class Allocator>
struct implementation_level<std::deque<T, Allocator>>
    : std::integral_constant<int, object_serializable> {};

template <class Archive, class T, class Allocator>
void serialize(Archive& ar, std::deque<T, Allocator>& c, const unsigned int) {
  detail::serialize_sequence(ar, c);
}

} // namespace serialization
} // namespace ormel

#endif
