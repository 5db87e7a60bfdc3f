// text_iarchive_impl: strings and construction.
#include "ormel/archive/text_iarchive_impl.hpp"

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/detail/utf8_text.hpp>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <type_traits>

namespace ormel {
namespace archive {

namespace detail {

// A wide character read for a narrow string stands for the byte of its value.
inline char narrow_byte(wchar_t c) {
  return c >= 0 && c <= 0xFF ? static_cast<char>(static_cast<unsigned char>(c)) : '\0';
}

} // namespace detail

template <class Archive, class IStream>
text_iarchive_impl<Archive, IStream>::text_iarchive_impl(IStream& is, unsigned int flags)
    : basic_text_iprimitive<IStream>(is, (flags & keep_locale) != 0), basic_text_iarchive<Archive>(
                                                                          flags) {}

template <class Archive, class IStream> void text_iarchive_impl<Archive, IStream>::start() {
  if ((this->get_flags() & omit_header) == 0)
    this->init();
}

template <class Archive, class IStream>
std::size_t text_iarchive_impl<Archive, IStream>::load_length() {
  std::size_t size = 0;
  load(size);
  this->is_.get();
  this->check_stream();
  return size;
}

template <class Archive, class IStream>
template <class Ch, class Sink>
void text_iarchive_impl<Archive, IStream>::read_chars(std::size_t count, Sink sink) {
  using elem_type = typename IStream::char_type;
  constexpr std::size_t step = 1024;
  auto& is = this->is_;
  // A hostile length costs no more memory than the input really holds.
  if constexpr (std::is_same_v<elem_type, char> && std::is_same_v<Ch, wchar_t>) {
    // Every character takes at least one byte, and a sequence cut at the end of a step needs the
    // rest of its length: reading no more than that never reads past the string.
    char bytes[step + 6];
    std::size_t held = 0; // bytes of a cut sequence, at the start of bytes
    wchar_t chars[step];
    while (count > 0) {
      std::size_t want =
          held == 0 ? count
                    : detail::utf8_length(static_cast<unsigned char>(bytes[0])) - held + count - 1;
      want = std::min(want, step);
      is.read(bytes + held, static_cast<std::streamsize>(want));
      if (is.gcount() != static_cast<std::streamsize>(want))
        throw archive_exception(archive_exception::stream_failed);
      const char* first = bytes;
      const char* const last = bytes + held + want;
      const std::size_t n = detail::decode_utf8(first, last, chars, std::min(count, step));
      sink(chars, n);
      count -= n;
      held = static_cast<std::size_t>(last - first);
      std::memmove(bytes, first, held);
    }
  } else {
    elem_type chunk[step];
    while (count > 0) {
      const auto n = static_cast<std::streamsize>(std::min(count, step));
      is.read(chunk, n);
      if (is.gcount() != n)
        throw archive_exception(archive_exception::stream_failed);
      sink(chunk, static_cast<std::size_t>(n));
      count -= static_cast<std::size_t>(n);
    }
  }
}

template <class Archive, class IStream>
void text_iarchive_impl<Archive, IStream>::load(std::string& s) {
  const std::size_t length = load_length();
  s.clear();
  read_chars<char>(length, [&s](const auto* chars, std::size_t n) {
    if constexpr (std::is_same_v<std::decay_t<decltype(*chars)>, char>)
      s.append(chars, n);
    else
      std::transform(chars, chars + n, std::back_inserter(s), detail::narrow_byte);
  });
}

template <class Archive, class IStream>
void text_iarchive_impl<Archive, IStream>::load(std::wstring& ws) {
  const std::size_t length = load_length();
  ws.clear();
  read_chars<wchar_t>(length, [&ws](const wchar_t* chars, std::size_t n) { ws.append(chars, n); });
}

template <class Archive, class IStream>
template <class Ch>
void text_iarchive_impl<Archive, IStream>::load_string(Ch* s, std::size_t size) {
  const std::size_t length = load_length();
  if (length > size)
    throw archive_exception(archive_exception::array_too_short);
  Ch* next = s;
  read_chars<Ch>(length, [&next](const auto* chars, std::size_t n) {
    if constexpr (std::is_same_v<std::decay_t<decltype(*chars)>, Ch>)
      next = std::copy(chars, chars + n, next);
    else
      next = std::transform(chars, chars + n, next, detail::narrow_byte);
  });
  if (length < size)
    s[length] = Ch();
}

template <class Archive, class IStream>
void text_iarchive_impl<Archive, IStream>::load(char* s, std::size_t size) {
  load_string(s, size);
}
template <class Archive, class IStream>
void text_iarchive_impl<Archive, IStream>::load(wchar_t* ws, std::size_t size) {
  load_string(ws, size);
}
template <class Archive, class IStream> void text_iarchive_impl<Archive, IStream>::load(char* s) {
  load_string(s, std::numeric_limits<std::size_t>::max());
}
template <class Archive, class IStream>
void text_iarchive_impl<Archive, IStream>::load(wchar_t* ws) {
  load_string(ws, std::numeric_limits<std::size_t>::max());
}

} // namespace archive
} // namespace ormel
