// array: std::array, like a fixed array: its element count, then the elements.
#ifndef ORMEL_SERIALIZATION_ARRAY_HPP
#define ORMEL_SERIALIZATION_ARRAY_HPP

#include <ormel/archive/detail/iserializer.hpp>
#include <ormel/archive/detail/oserializer.hpp>
#include <ormel/serialization/level.hpp>

#include <array>
#include <cstddef>

namespace ormel {
namespace serialization {

template <class T, std::size_t N>
struct implementation_level<std::array<T, N>> : std::integral_constant<int, object_serializable> {};

template <class Archive, class T, std::size_t N>
void serialize(Archive& ar, std::array<T, N>& a, const unsigned int) {
  if constexpr (Archive::is_saving::value)
    archive::detail::save_elements(ar, a.data(), N);
  else
    archive::detail::load_elements(ar, a.data(), N);
}

} // namespace serialization
} // namespace ormel

#endif
