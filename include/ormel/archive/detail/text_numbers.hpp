// text_numbers: the classic text form of numbers, shared by the text primitives.
#ifndef ORMEL_ARCHIVE_DETAIL_TEXT_NUMBERS_HPP
#define ORMEL_ARCHIVE_DETAIL_TEXT_NUMBERS_HPP

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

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

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
