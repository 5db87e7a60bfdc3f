// Wide text for the fuzz targets that read wide streams: the input's bytes decoded as UTF-8 by
// the library's own facet, a byte it does not take becoming the character of its value.
#ifndef ORMEL_TESTS_FUZZ_FUZZ_TEXT_HPP
#define ORMEL_TESTS_FUZZ_FUZZ_TEXT_HPP

#include <ormel/archive/detail/utf8_codecvt_facet.hpp>

#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>

namespace fuzz {

inline std::wstring wide_text(const std::uint8_t* data, std::size_t size) {
  const ormel::archive::detail::utf8_codecvt_facet facet(1);
  std::wstring text(size, L'\0');
  const char* from = reinterpret_cast<const char*>(data);
  const char* const end = from + size;
  wchar_t* to = &text[0];
  while (from != end) {
    std::mbstate_t state{};
    const char* from_next = from;
    wchar_t* to_next = to;
    facet.in(state, from, end, from_next, to, to + (end - from), to_next);
    to = to_next;
    from = from_next;
    if (from != end)
      *to++ = static_cast<wchar_t>(static_cast<unsigned char>(*from++));
  }
  text.resize(static_cast<std::size_t>(to - text.data()));
  return text;
}

} // namespace fuzz

#endif
