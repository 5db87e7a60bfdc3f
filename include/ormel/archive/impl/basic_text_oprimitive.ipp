// basic_text_oprimitive: stream set-up, number formatting and base64 blocks.
#include "ormel/archive/basic_text_oprimitive.hpp"

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/codecvt_null.hpp>
#include <ormel/archive/detail/text_numbers.hpp>
#include <ormel/archive/iterators/encode_base64.hpp>
#include <ormel/archive/iterators/ostream_writer.hpp>
#include <ormel/archive/iterators/transform_width.hpp>
#include <ormel/archive/iterators/wrap_lines.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <type_traits>

namespace ormel {
namespace archive {

template <class OStream>
basic_text_oprimitive<OStream>::basic_text_oprimitive(OStream& os, bool keep_locale)
    : os_(os), flags_saver_(os), precision_saver_(os), locale_saver_(os) {
  if (!keep_locale) {
    // Wide characters go to bytes as their native units; bytes need no conversion.
    if constexpr (std::is_same_v<elem_type, wchar_t>)
      archive_locale_.emplace(std::locale::classic(), new codecvt_null<wchar_t>);
    else
      archive_locale_.emplace(std::locale::classic());
    os_.imbue(*archive_locale_);
  }
  os_.unsetf(std::ios_base::boolalpha);
}

template <class OStream> basic_text_oprimitive<OStream>::~basic_text_oprimitive() {
  // Destructors never throw, whatever exceptions the user enabled on the stream.
  try {
    os_.put(os_.widen('\n'));
    os_.flush();
  } catch (...) {
  }
}

template <class OStream>
bool basic_text_oprimitive<OStream>::plain_format(std::ios_base::fmtflags extra) const {
  const auto f = os_.flags();
  const auto base = f & std::ios_base::basefield;
  return archive_locale_ && os_.width() == 0 &&
         (f & (std::ios_base::showpos | std::ios_base::showbase | std::ios_base::uppercase |
               extra)) == 0 &&
         (base == std::ios_base::dec || base == std::ios_base::fmtflags());
}

template <class OStream>
void basic_text_oprimitive<OStream>::write_digits(const char* first, const char* last) {
  if constexpr (std::is_same_v<elem_type, char>) {
    os_.write(first, last - first);
    return;
  }
  elem_type text[detail::number_text_size];
  std::streamsize n = 0;
  while (first != last)
    text[n++] = static_cast<elem_type>(*first++);
  os_.write(text, n);
}

template <class OStream> void basic_text_oprimitive<OStream>::save(bool t) {
  save_integer(static_cast<int>(t));
}
template <class OStream> void basic_text_oprimitive<OStream>::save(char t) {
  save_integer(static_cast<int>(t));
}
template <class OStream> void basic_text_oprimitive<OStream>::save(signed char t) {
  save_integer(static_cast<int>(t));
}
template <class OStream> void basic_text_oprimitive<OStream>::save(unsigned char t) {
  save_integer(static_cast<unsigned int>(t));
}
template <class OStream> void basic_text_oprimitive<OStream>::save(wchar_t t) {
  save_integer(static_cast<std::make_unsigned_t<wchar_t>>(t));
}

template <class OStream> void basic_text_oprimitive<OStream>::save(float t) {
  save_floating(t, detail::float_digits(t));
}
template <class OStream> void basic_text_oprimitive<OStream>::save(double t) {
  save_floating(t, std::numeric_limits<double>::max_digits10);
}
template <class OStream> void basic_text_oprimitive<OStream>::save(long double t) {
  save_floating(t, std::numeric_limits<long double>::max_digits10);
}

template <class OStream> void basic_text_oprimitive<OStream>::put(int c) {
  os_.put(static_cast<elem_type>(c));
}

template <class OStream> void basic_text_oprimitive<OStream>::put(const char* s) {
  if constexpr (std::is_same_v<elem_type, char>) {
    os_.write(s, static_cast<std::streamsize>(std::strlen(s)));
    return;
  }
  // Each byte becomes the wide character of its signed value; markup is ASCII. Written in
  // chunks: the XML archives put every tag this way.
  elem_type chunk[64];
  while (*s != '\0') {
    std::streamsize n = 0;
    while (n < static_cast<std::streamsize>(sizeof chunk / sizeof *chunk) && *s != '\0')
      chunk[n++] = static_cast<elem_type>(*s++);
    os_.write(chunk, n);
  }
}

template <class OStream>
void basic_text_oprimitive<OStream>::save_binary(const void* address, std::size_t count) {
  if (count == 0)
    return;
  check_stream();
  os_.put(os_.widen('\n'));
  using base64_text =
      iterators::wrap_lines<iterators::encode_base64<iterators::transform_width<const char*, 6, 8>>,
                            72>;
  const char* const begin = static_cast<const char*>(address);
  const char* const end = begin + count;
  std::copy(base64_text(begin, end), base64_text(end), iterators::ostream_writer<elem_type>(os_));
  static const char* const padding[] = {"", "==", "="};
  put(padding[count % 3]);
}

} // namespace archive
} // namespace ormel
