// list: std::list, as its element count and elements.
#ifndef ORMEL_SERIALIZATION_LIST_HPP
#define ORMEL_SERIALIZATION_LIST_HPP

#include <ormel/serialization/collections.hpp>
#include <ormel/serialization/level.hpp>

#include <list>

namespace ormel {
namespace serialization {

template <class T, class Allocator>
struct implementation_level<std::list<T, Allocator>>
    : std::integral_constant<int, object_serializable> {};

template <class Archive, class T, class Allocator>
void serialize(Archive& ar, std::list<T, Allocator>& c, const unsigned int) {
  detail::serialize_sequence(ar, c);
}

} // namespace serialization
} // namespace ormel

#endif
