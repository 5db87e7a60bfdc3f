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
  if constexpr (detail::moves_blocks<Archive, T>::value) {
    // The element count, then the elements as one block.
    if constexpr (Archive::is_saving::value) {
      std::size_t count = c.size();
      ar << make_nvp("count", count);
      ar.save_array(c.data(), count);
    } else {
      ar.load_array(c, detail::load_count(ar));
    }
  } else {
    detail::serialize_sequence(ar, c);
  }
}

} // namespace serialization
} // namespace ormel

#endif
