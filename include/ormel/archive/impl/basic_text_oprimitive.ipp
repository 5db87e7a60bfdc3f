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
  flush_gathered_quietly();
  // Destructors never throw, whatever exceptions the user enabled on the stream.
  try {
    os_.put(os_.widen('\n'));
    os_.flush();
  } catch (...) {
  }
}

template <class OStream> void basic_text_oprimitive<OStream>::gather() {
  if (gathered_)
    return;
  gathered_.reset(new elem_type[gather_size]);
  next_ = gathered_.get();
  end_ = next_ + gather_size;
}

template <class OStream> void basic_text_oprimitive<OStream>::flush_gathered() {
  if (!gathered_)
    return;
  elem_type* const first = gathered_.get();
  const auto size = static_cast<std::size_t>(next_ - first);
  next_ = first;
  stream_write(first, size);
}

template <class OStream> void basic_text_oprimitive<OStream>::flush_gathered_quietly() noexcept {
  try {
    flush_gathered();
  } catch (...) {
  }
}

template <class OStream>
void basic_text_oprimitive<OStream>::write(const elem_type* s, std::size_t size) {
  if (!gathered_) {
    stream_write(s, size);
    return;
  }
  while (size > static_cast<std::size_t>(end_ - next_)) {
    const auto room = static_cast<std::size_t>(end_ - next_);
    std::copy(s, s + room, next_);
    next_ = end_;
    s += room;
    size -= room;
    flush_gathered();
  }
  next_ = std::copy(s, s + size, next_);
}

template <class OStream>
void basic_text_oprimitive<OStream>::stream_write(const elem_type* s, std::size_t size) {
  if (size == 0)
    return;
  const auto n = static_cast<std::streamsize>(size);
  if (!os_.good() || os_.tie() != nullptr || (os_.flags() & std::ios_base::unitbuf) != 0) {
    os_.write(s, n); // the sentry flushes the tie, the stream flushes itself after
    return;
  }
  std::streamsize written = 0;
  try {
    written = os_.rdbuf()->sputn(s, n);
  } catch (...) {
    // As the stream's own output: badbit, and the buffer's exception if the mask asks for it.
    const bool rethrow = (os_.exceptions() & std::ios_base::badbit) != 0;
    try {
      os_.setstate(std::ios_base::badbit);
    } catch (const std::ios_base::failure&) {
    }
    if (rethrow)
      throw;
    return;
  }
  if (written != n)
    os_.setstate(std::ios_base::badbit);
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
  put(first, static_cast<std::size_t>(last - first));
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

template <class OStream> void basic_text_oprimitive<OStream>::put(const char* s) {
  put(s, std::strlen(s));
}

template <class OStream> void basic_text_oprimitive<OStream>::put(const char* s, std::size_t size) {
  if constexpr (std::is_same_v<elem_type, char>) {
    write(s, size);
  } else {
    // Widened in chunks: the XML archives put every tag this way.
    elem_type chunk[64];
    while (size != 0) {
      const std::size_t n = std::min(size, sizeof chunk / sizeof *chunk);
      for (std::size_t i = 0; i != n; ++i)
        chunk[i] = static_cast<elem_type>(s[i]);
      write(chunk, n);
      s += n;
      size -= n;
    }
  }
}

template <class OStream>
void basic_text_oprimitive<OStream>::save_binary(const void* address, std::size_t count) {
  if (count == 0)
    return;
  check_stream();
  flush_gathered();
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
