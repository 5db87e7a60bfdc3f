// binary_from_base64: maps base64 characters to their 6-bit values.
#ifndef ORMEL_ARCHIVE_ITERATORS_BINARY_FROM_BASE64_HPP
#define ORMEL_ARCHIVE_ITERATORS_BINARY_FROM_BASE64_HPP

#include <ormel/archive/iterators/dataflow_exception.hpp>
#include <ormel/archive/iterators/encode_base64.hpp>
#include <ormel/archive/iterators/input_adaptor.hpp>

#include <array>

namespace ormel {
namespace archive {
namespace iterators {

namespace detail {
// 6-bit value of each character below 0x80, -1 for those outside the alphabet.
constexpr std::array<signed char, 128> make_base64_values() {
  std::array<signed char, 128> values{};
  for (auto& v : values)
    v = -1;
  for (int i = 0; i < 64; ++i)
    values[static_cast<unsigned char>(base64_alphabet[i])] = static_cast<signed char>(i);
  return values;
}
inline constexpr std::array<signed char, 128> base64_values = make_base64_values();
} // namespace detail

// A character outside the alphabet ("=" and the end-of-file value included) raises
// dataflow_exception not_base64_char on dereference.
//   using base64_bytes = transform_width<binary_from_base64<remove_whitespace<
//       istream_iterator<wchar_t>>, wchar_t>, 8, 6, char>;
//   std::copy_n(base64_bytes(is), n, bytes);   // reads no further than the n-th byte needs
template <class Base, class CharType = detail::value_of<Base>>
class binary_from_base64
    : public detail::element_adaptor<binary_from_base64<Base, CharType>, Base, CharType> {
  using adaptor = detail::element_adaptor<binary_from_base64<Base, CharType>, Base, CharType>;
  friend adaptor;

public:
  using adaptor::adaptor;

private:
  static CharType convert(detail::value_of<Base> character) {
    const auto c = detail::code_of(character);
    const int value = c < detail::base64_values.size() ? detail::base64_values[c] : -1;
    if (value < 0)
      throw dataflow_exception(dataflow_exception::not_base64_char);
    return static_cast<CharType>(value);
  }
};

} // namespace iterators
} // namespace archive
} // namespace ormel

#endif
