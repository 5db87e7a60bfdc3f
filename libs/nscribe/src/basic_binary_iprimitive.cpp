// basic_binary_iprimitive: reading through the stream's buffer, the input's size, strings and
// binary blocks.
#include "ormel/archive/basic_binary_iprimitive.hpp"

#include <ios>

namespace ormel {
namespace archive {

basic_binary_iprimitive::basic_binary_iprimitive(std::istream& is)
    : is_(is), state_(is), buffer_(is.rdbuf()) {
  // A stream that can seek tells how many bytes follow; others (pipes) do not.
  std::streambuf* const sb = buffer_;
  if (sb == nullptr || is_.fail())
    return;
  const auto start = sb->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
  if (start == std::streampos(-1))
    return;
  const auto end = sb->pubseekoff(0, std::ios_base::end, std::ios_base::in);
  if (sb->pubseekpos(start, std::ios_base::in) != start)
    detail::fail_stream(is_, std::ios_base::badbit);
  if (end != std::streampos(-1) && end >= start)
    size_ = static_cast<std::uint64_t>(end - start);
}

void basic_binary_iprimitive::load(bool& t) {
  const auto value = get_unsigned<1>();
  if (value > 1)
    detail::fail_stream(is_, std::ios_base::failbit);
  t = value == 1;
}

std::size_t basic_binary_iprimitive::load_length(std::size_t unit, std::size_t limit) {
  const std::uint64_t length = get_unsigned<8>();
  // Passing this check also makes the cast below lossless, since limit is itself a std::size_t.
  if (length > limit)
    throw archive_exception(archive_exception::array_too_short);
  require(length, unit);
  return static_cast<std::size_t>(length);
}

template <class Ch> void basic_binary_iprimitive::load_chars(Ch* s, std::size_t length) {
  // Characters stored just as they lie in memory are read as one block; others are converted one
  // at a time by their own load.
  if constexpr (detail::wire_is_native<Ch>()) {
    load_binary(s, length * sizeof(Ch));
  } else {
    for (std::size_t i = 0; i < length; ++i)
      load(s[i]);
  }
}

void basic_binary_iprimitive::load(std::string& s) {
  const std::size_t length = load_length(1, std::numeric_limits<std::size_t>::max());
  s.clear();
  // The string grows by at most step characters before each read, so a huge count does not claim
  // all its memory up front. A count of 0 leaves s empty.
  while (s.size() < length) {
    const std::size_t old = s.size();
    s.resize(old + std::min(length - old, step));
    load_chars(&s[old], s.size() - old);
  }
}

void basic_binary_iprimitive::load(std::wstring& ws) {
  const std::size_t length =
      load_length(detail::wire_size<wchar_t>::value, std::numeric_limits<std::size_t>::max());
  ws.clear();
  while (ws.size() < length) {
    const std::size_t old = ws.size();
    ws.resize(old + std::min(length - old, step_for(sizeof(wchar_t))));
    load_chars(&ws[old], ws.size() - old);
  }
}

template <class Ch> std::size_t basic_binary_iprimitive::load_string(Ch* s, std::size_t size) {
  const std::size_t length = load_length(detail::wire_size<Ch>::value, size);
  load_chars(s, length);
  // A string that fills the array gets no terminator: with size 8, length 5 puts a zero at s[5],
  // while length 8 stores eight characters and nothing more.
  if (length < size)
    s[length] = Ch();
  return length;
}

std::size_t basic_binary_iprimitive::load_name(char* s, std::size_t size) {
  const std::size_t length = load_string(s, size);
  s[length] = '\0';
  return length;
}

void basic_binary_iprimitive::load(char* s, std::size_t size) { load_string(s, size); }
void basic_binary_iprimitive::load(wchar_t* ws, std::size_t size) { load_string(ws, size); }
void basic_binary_iprimitive::load(char* s) {
  load_string(s, std::numeric_limits<std::size_t>::max());
}
void basic_binary_iprimitive::load(wchar_t* ws) {
  load_string(ws, std::numeric_limits<std::size_t>::max());
}

void basic_binary_iprimitive::load_binary(void* address, std::size_t count) {
  // With a count of 0 address is not used, so it may be null.
  if (count > 0)
    read(address, count);
}

} // namespace archive
} // namespace ormel
