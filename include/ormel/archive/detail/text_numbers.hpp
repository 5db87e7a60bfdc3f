// text_numbers: the classic text form of numbers, shared by the text primitives.
#ifndef ORMEL_ARCHIVE_DETAIL_TEXT_NUMBERS_HPP
#define ORMEL_ARCHIVE_DETAIL_TEXT_NUMBERS_HPP

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <system_error>
#include <type_traits>

namespace ormel {
namespace archive {
namespace detail {

// Room for the longest number text: 64-bit integers and long doubles with all their digits.
constexpr int number_text_size = 64;

// Significant digits for a float: 8, unless some other float shares its 8-digit text; then 9,
// so that every float reads back exactly.
inline int float_digits(float value) {
  if (!std::isfinite(value))
    return 8;
  char text[number_text_size];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 8);
  float back = 0;
  std::from_chars(text, end.ptr, back);
  return back == value ? 8 : 9;
}

// Parses the whole of [first, last) as a number in the classic format, for floating values the
// texts of infinities and NaNs included. Floating values that from_chars reports out of range
// are passed to the stream's extraction, which takes the subnormal values this library's
// from_chars refuses for long double, and fails on overflow.
//
// This library's from_chars for long double hands the text to the C library, which reads up
// to a NUL whatever the end given: floating texts are parsed from a NUL-terminated copy.
template <class T> bool parse_number(const char* first, const char* last, T& t) {
  std::from_chars_result result;
  if constexpr (std::is_floating_point<T>::value) {
    char text[number_text_size + 1];
    const std::size_t size = static_cast<std::size_t>(last - first);
    if (size > sizeof text - 1)
      return false; // longer than any number
    std::char_traits<char>::copy(text, first, size);
    text[size] = '\0';
    result = std::from_chars(text, text + size, t, std::chars_format::general);
    result.ptr = first + (result.ptr - text);
  } else {
    result = std::from_chars(first, last, t);
  }
  if (result.ptr != last)
    return false;
  if (std::is_floating_point<T>::value && result.ec == std::errc::result_out_of_range) {
    std::istringstream in(std::string(first, last));
    in.imbue(std::locale::classic());
    in >> t;
    return !in.fail() && in.peek() == std::char_traits<char>::eof();
  }
  return result.ec == std::errc();
}

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
