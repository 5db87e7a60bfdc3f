// vector: std::vector, as its element count and elements.
#ifndef ORMEL_SERIALIZATION_VECTOR_HPP
#define ORMEL_SERIALIZATION_VECTOR_HPP

#include <ormel/serialization/collections.hpp>
#include <ormel/serialization/level.hpp>

#include <vector>

namespace ormel {
namespace serialization {

template <class T, class Allocator>
struct implementation_level<std::vector<T, Allocator>>
    : std::integral_constant<int, object_serializable> {};

template <class Archive, class T, class Allocator>
void serialize(Archive& ar, std::vector<T, Allocator>& c, const unsigned int) {
  detail::serialize_sequence(ar, c);
}

} // namespace serialization
} // namespace ormel

#endif
