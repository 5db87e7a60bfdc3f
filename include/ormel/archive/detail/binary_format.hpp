// binary_format: the fixed little-endian wire form of each arithmetic type in the binary archive.
#ifndef ORMEL_ARCHIVE_DETAIL_BINARY_FORMAT_HPP
#define ORMEL_ARCHIVE_DETAIL_BINARY_FORMAT_HPP

#include <ormel/config.hpp>

#include <cstddef>
#include <cstdint>
#include <ios>
#include <limits>
#include <type_traits>

namespace ormel {
namespace archive {
namespace detail {

// The bytes each type takes in the archive, whatever the machine: characters 1, wchar_t 4,
// short 2, int 4, long and long long 8, float 4 (IEEE 754 binary32), double 8 (binary64),
// long double 16 (binary128). Integers are two's complement.
template <class T> struct wire_size;
template <> struct wire_size<char> : std::integral_constant<std::size_t, 1> {};
template <> struct wire_size<signed char> : std::integral_constant<std::size_t, 1> {};
template <> struct wire_size<unsigned char> : std::integral_constant<std::size_t, 1> {};
template <> struct wire_size<wchar_t> : std::integral_constant<std::size_t, 4> {};
template <> struct wire_size<short> : std::integral_constant<std::size_t, 2> {};
template <> struct wire_size<unsigned short> : std::integral_constant<std::size_t, 2> {};
template <> struct wire_size<int> : std::integral_constant<std::size_t, 4> {};
template <> struct wire_size<unsigned int> : std::integral_constant<std::size_t, 4> {};
template <> struct wire_size<long> : std::integral_constant<std::size_t, 8> {};
template <> struct wire_size<unsigned long> : std::integral_constant<std::size_t, 8> {};
template <> struct wire_size<long long> : std::integral_constant<std::size_t, 8> {};
template <> struct wire_size<unsigned long long> : std::integral_constant<std::size_t, 8> {};
template <> struct wire_size<float> : std::integral_constant<std::size_t, 4> {};
template <> struct wire_size<double> : std::integral_constant<std::size_t, 8> {};
template <> struct wire_size<long double> : std::integral_constant<std::size_t, 16> {};

// The unsigned integer of a wire size.
template <std::size_t N> struct wire_unsigned;
template <> struct wire_unsigned<1> { using type = std::uint8_t; };
template <> struct wire_unsigned<2> { using type = std::uint16_t; };
template <> struct wire_unsigned<4> { using type = std::uint32_t; };
template <> struct wire_unsigned<8> { using type = std::uint64_t; };

// Whether an array of T is its wire form byte for byte on this machine, so that it moves as one
// block: a little-endian machine, the type's own size, and IEEE 754 for floating types.
template <class T> constexpr bool wire_is_native() {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, long double>)
    return false;
  else if constexpr (std::is_floating_point_v<T>)
    return std::numeric_limits<T>::is_iec559 && sizeof(T) == wire_size<T>::value;
  else
    return sizeof(T) == wire_size<T>::value;
#else
  return false;
#endif
}

// Sets state bits on a stream and throws archive_exception code 8, whatever exceptions the user
// enabled on the stream: the failure is the archive's.
[[noreturn]] ORMEL_ARCHIVE_DECL void fail_stream(std::ios& s, std::ios_base::iostate bits);

// A long double as IEEE 754 binary128 and back: two 64-bit halves, low first. The conversion is
// exact for every long double of at most 113 significant bits (the 80-bit x87 format, double,
// binary128); a binary128 value with more bits than the machine's long double is rounded.
ORMEL_ARCHIVE_DECL void to_binary128(long double value, std::uint64_t& low, std::uint64_t& high);
ORMEL_ARCHIVE_DECL long double from_binary128(std::uint64_t low, std::uint64_t high);

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
