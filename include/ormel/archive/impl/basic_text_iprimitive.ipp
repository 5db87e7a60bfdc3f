// basic_text_iprimitive: stream set-up, number parsing and base64 blocks.
#include "ormel/archive/basic_text_iprimitive.hpp"

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/codecvt_null.hpp>
#include <ormel/archive/detail/stream_get_area.hpp>
#include <ormel/archive/detail/text_numbers.hpp>
#include <ormel/archive/iterators/binary_from_base64.hpp>
#include <ormel/archive/iterators/istream_iterator.hpp>
#include <ormel/archive/iterators/remove_whitespace.hpp>
#include <ormel/archive/iterators/transform_width.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cwctype>
#include <type_traits>

namespace ormel {
namespace archive {

template <class IStream>
basic_text_iprimitive<IStream>::basic_text_iprimitive(IStream& is, bool keep_locale)
    : is_(is), flags_saver_(is), precision_saver_(is), locale_saver_(is) {
  if (!keep_locale) {
    // Wide characters come from bytes as their native units; bytes need no conversion.
    if constexpr (std::is_same_v<elem_type, wchar_t>)
      archive_locale_.emplace(std::locale::classic(), new codecvt_null<wchar_t>);
    else
      archive_locale_.emplace(std::locale::classic());
    is_.imbue(*archive_locale_);
  }
  is_.unsetf(std::ios_base::boolalpha);
}

template <class IStream> basic_text_iprimitive<IStream>::~basic_text_iprimitive() {
  try {
    is_.sync();
  } catch (...) {
  }
}

namespace detail {

// The ASCII characters a number's text may hold, looked up in one step: digits and signs, and
// for floating values also the point and the letters (exponents, infinities, NaNs).
enum number_class : unsigned char { integer_char = 1, floating_char = 2 };
struct number_class_table {
  unsigned char bits[128];
};
constexpr number_class_table make_number_classes() {
  number_class_table t{};
  for (int c = 0; c < 128; ++c) {
    if ((c >= '0' && c <= '9') || c == '+' || c == '-')
      t.bits[c] = integer_char | floating_char;
    else if (c == '.' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
      t.bits[c] = floating_char;
  }
  return t;
}
inline constexpr number_class_table number_classes = make_number_classes();

inline bool number_char(wchar_t c, bool letters) {
  const auto code = static_cast<std::uint32_t>(c);
  return code < 0x80 && (number_classes.bits[code] & (letters ? floating_char : integer_char)) != 0;
}

} // namespace detail

template <class IStream>
std::size_t basic_text_iprimitive<IStream>::read_number_text(char* text, bool letters) {
  using traits = typename IStream::traits_type;
  std::size_t n = 0;
  std::ios_base::iostate state = std::ios_base::goodbit;
  if (!at_number(letters)) {
    const typename IStream::sentry ok(is_);
    if (!ok)
      return 0;
  }
  try {
    const auto other = [letters](elem_type ch) { return !detail::number_char(ch, letters); };
    char* out = text;
    const auto c = detail::stream_get_area<elem_type>::read_while(
        *is_.rdbuf(), detail::number_text_size - 1, n, other,
        [&out](const elem_type* first, const elem_type* last) {
          out =
              std::transform(first, last, out, [](elem_type ch) { return static_cast<char>(ch); });
        });
    if (traits::eq_int_type(c, traits::eof()))
      state |= std::ios_base::eofbit;
    else if (!other(traits::to_char_type(c)))
      n = 0; // longer than any number
  } catch (...) {
    // A stream buffer that throws (a file ending inside a character) is a failed read.
    n = 0;
    state |= std::ios_base::badbit;
  }
  if (n == 0)
    state |= std::ios_base::failbit;
  if (state != std::ios_base::goodbit)
    is_.setstate(state);
  return n;
}

template <class IStream> bool basic_text_iprimitive<IStream>::at_number(bool letters) {
  if (!is_.good() || is_.tie() != nullptr)
    return false;
  using traits = typename IStream::traits_type;
  try {
    const auto c = is_.rdbuf()->sgetc();
    return !traits::eq_int_type(c, traits::eof()) &&
           detail::number_char(traits::to_char_type(c), letters);
  } catch (...) {
    return false; // the sentry meets the failure again and tells it
  }
}

template <class IStream> void basic_text_iprimitive<IStream>::load(bool& t) {
  int value = 0;
  load_number(value);
  if (value != 0 && value != 1)
    is_.setstate(std::ios_base::failbit);
  t = value == 1;
}

template <class IStream> void basic_text_iprimitive<IStream>::load(char& t) {
  short value = 0;
  load_number(value);
  t = static_cast<char>(value);
}

template <class IStream> void basic_text_iprimitive<IStream>::load(signed char& t) {
  short value = 0;
  load_number(value);
  t = static_cast<signed char>(value);
}

template <class IStream> void basic_text_iprimitive<IStream>::load(unsigned char& t) {
  unsigned short value = 0;
  load_number(value);
  t = static_cast<unsigned char>(value);
}

template <class IStream> void basic_text_iprimitive<IStream>::load(wchar_t& t) {
  unsigned int value = 0;
  load_number(value);
  t = static_cast<wchar_t>(value);
}

template <class IStream>
void basic_text_iprimitive<IStream>::load_binary(void* address, std::size_t count) {
  if (count == 0)
    return;
  check_stream();
  using base64_bytes = iterators::transform_width<
      iterators::binary_from_base64<
          iterators::remove_whitespace<iterators::istream_iterator<elem_type>>, elem_type>,
      8, 6, char>;
  std::copy_n(base64_bytes(is_), count, static_cast<char*>(address));
  // Consume the padding and the separator after the block.
  using traits = typename IStream::traits_type;
  for (;;) {
    const auto c = is_.get();
    if (traits::eq_int_type(c, traits::eof()) ||
        std::iswspace(
            static_cast<std::wint_t>(iterators::detail::code_of(traits::to_char_type(c)))))
      break;
  }
}

} // namespace archive
} // namespace ormel
