// encode_base64: maps 6-bit values to the characters of the base64 alphabet.
#ifndef ORMEL_ARCHIVE_ITERATORS_ENCODE_BASE64_HPP
#define ORMEL_ARCHIVE_ITERATORS_ENCODE_BASE64_HPP

#include <ormel/archive/iterators/input_adaptor.hpp>

namespace ormel {
namespace archive {
namespace iterators {

namespace detail {
// The standard alphabet of RFC 4648, indexed by 6-bit value.
inline constexpr char base64_alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
} // namespace detail

// Only the low six bits of each base value are looked at. Padding is the caller's: "==" after
// a last group of one byte, "=" after two.
//   using base64_text = wrap_lines<encode_base64<transform_width<const char*, 6, 8>>, 72>;
//   std::copy(base64_text(bytes, bytes + n), base64_text(bytes + n), out);
template <class Base, class CharType = char>
class encode_base64
    : public detail::element_adaptor<encode_base64<Base, CharType>, Base, CharType> {
  using adaptor = detail::element_adaptor<encode_base64<Base, CharType>, Base, CharType>;
  friend adaptor;

public:
  using adaptor::adaptor;

private:
  static CharType convert(detail::value_of<Base> value) {
    return static_cast<CharType>(detail::base64_alphabet[detail::code_of(value) & 0x3F]);
  }
};

} // namespace iterators
} // namespace archive
} // namespace ormel

#endif
