// text_wiarchive_impl: strings and construction.
#include "ormel/archive/text_wiarchive.hpp"

#include <ormel/archive/archive_exception.hpp>

#include <algorithm>
#include <iterator>
#include <limits>

namespace ormel {
namespace archive {

namespace detail {

// A wide character read for a narrow string stands for the byte of its value.
inline char narrow_byte(wchar_t c) {
  return c >= 0 && c <= 0xFF ? static_cast<char>(static_cast<unsigned char>(c)) : '\0';
}

} // namespace detail

template <class Archive>
text_wiarchive_impl<Archive>::text_wiarchive_impl(std::wistream& is_, unsigned int flags)
    : basic_text_iprimitive<std::wistream>(is_, (flags & keep_locale) != 0),
      basic_text_iarchive<Archive>(flags) {}

template <class Archive> void text_wiarchive_impl<Archive>::start() {
  if ((this->get_flags() & omit_header) == 0)
    this->init();
}

template <class Archive> std::size_t text_wiarchive_impl<Archive>::load_length() {
  std::size_t size = 0;
  load(size);
  is.get();
  check_stream();
  return size;
}

template <class Archive>
template <class Sink>
void text_wiarchive_impl<Archive>::read_chars(std::size_t size, Sink sink) {
  // A hostile length costs no more memory than the input really holds.
  wchar_t chunk[1024];
  while (size > 0) {
    const auto n = static_cast<std::streamsize>(std::min(size, sizeof chunk / sizeof *chunk));
    is.read(chunk, n);
    if (is.gcount() != n)
      throw archive_exception(archive_exception::stream_failed);
    sink(chunk, static_cast<std::size_t>(n));
    size -= static_cast<std::size_t>(n);
  }
}

template <class Archive>
template <class Ch>
void text_wiarchive_impl<Archive>::load_chars(Ch* s, std::size_t length) {
  Ch* next = s;
  read_chars(length, [&next](const wchar_t* chars, std::size_t n) {
    if constexpr (sizeof(Ch) == sizeof(wchar_t))
      next = std::copy(chars, chars + n, next);
    else
      next = std::transform(chars, chars + n, next, detail::narrow_byte);
  });
}

template <class Archive> void text_wiarchive_impl<Archive>::load(std::string& s) {
  const std::size_t length = load_length();
  s.clear();
  read_chars(length, [&s](const wchar_t* chars, std::size_t n) {
    std::transform(chars, chars + n, std::back_inserter(s), detail::narrow_byte);
  });
}

template <class Archive> void text_wiarchive_impl<Archive>::load(std::wstring& ws) {
  const std::size_t length = load_length();
  ws.clear();
  read_chars(length, [&ws](const wchar_t* chars, std::size_t n) { ws.append(chars, n); });
}

template <class Archive>
template <class Ch>
void text_wiarchive_impl<Archive>::load_string(Ch* s, std::size_t size) {
  const std::size_t length = load_length();
  if (length > size)
    throw archive_exception(archive_exception::array_too_short);
  load_chars(s, length);
  if (length < size)
    s[length] = Ch();
}

template <class Archive> void text_wiarchive_impl<Archive>::load(char* s, std::size_t size) {
  load_string(s, size);
}
template <class Archive> void text_wiarchive_impl<Archive>::load(wchar_t* ws, std::size_t size) {
  load_string(ws, size);
}
template <class Archive> void text_wiarchive_impl<Archive>::load(char* s) {
  load_string(s, std::numeric_limits<std::size_t>::max());
}
template <class Archive> void text_wiarchive_impl<Archive>::load(wchar_t* ws) {
  load_string(ws, std::numeric_limits<std::size_t>::max());
}

} // namespace archive
} // namespace ormel
