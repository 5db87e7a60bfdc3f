// bitset: std::bitset, as a string of N characters 0 and 1, the highest bit first.
#ifndef ORMEL_SERIALIZATION_BITSET_HPP
#define ORMEL_SERIALIZATION_BITSET_HPP

#include <ormel/archive/archive_exception.hpp>
#include <ormel/serialization/level.hpp>
#include <ormel/serialization/nvp.hpp>
#include <ormel/serialization/string.hpp>

#include <bitset>
#include <cstddef>
#include <string>

namespace ormel {
namespace serialization {

template <std::size_t N>
struct implementation_level<std::bitset<N>> : std::integral_constant<int, object_serializable> {};

// Any other length or character is a stream error, and the bitset keeps its value.
template <class Archive, std::size_t N>
void serialize(Archive& ar, std::bitset<N>& b, const unsigned int) {
  std::string bits;
  if constexpr (Archive::is_saving::value)
    bits = b.to_string();
  ar& make_nvp("bits", bits);
  if constexpr (Archive::is_loading::value) {
    if (bits.size() != N || bits.find_first_not_of("01") != std::string::npos)
      throw archive::archive_exception(archive::archive_exception::stream_failed);
    b = std::bitset<N>(bits);
  }
}

} // namespace serialization
} // namespace ormel

#endif
