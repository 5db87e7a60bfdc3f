// text_oarchive_impl: strings, binary blocks and construction.
#include "ormel/archive/text_oarchive_impl.hpp"

#include <ormel/archive/detail/utf8_text.hpp>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <type_traits>

namespace ormel {
namespace archive {

template <class Archive, class OStream>
text_oarchive_impl<Archive, OStream>::text_oarchive_impl(OStream& os, unsigned int flags)
    : basic_text_oprimitive<OStream>(os, (flags & keep_locale) != 0), basic_text_oarchive<Archive>(
                                                                          flags) {}

template <class Archive, class OStream> void text_oarchive_impl<Archive, OStream>::start() {
  if ((this->get_flags() & omit_header) == 0)
    this->init();
}

template <class Archive, class OStream>
template <class Ch>
void text_oarchive_impl<Archive, OStream>::save_string(const Ch* s, std::size_t size) {
  using elem_type = typename OStream::char_type;
  save(size);
  this->newtoken();
  auto& os = this->os_;
  if constexpr (std::is_same_v<Ch, elem_type>) {
    os.write(s, static_cast<std::streamsize>(size));
  } else if constexpr (std::is_same_v<elem_type, char>) {
    detail::write_utf8(os, s, size);
  } else {
    wchar_t chunk[256];
    for (std::size_t done = 0; done < size;) {
      const std::size_t n = std::min(size - done, sizeof chunk / sizeof *chunk);
      std::transform(s + done, s + done + n, chunk,
                     [](char c) { return static_cast<wchar_t>(static_cast<unsigned char>(c)); });
      os.write(chunk, static_cast<std::streamsize>(n));
      done += n;
    }
  }
}

template <class Archive, class OStream>
void text_oarchive_impl<Archive, OStream>::save(const char* s) {
  save_string(s, std::strlen(s));
}
template <class Archive, class OStream>
void text_oarchive_impl<Archive, OStream>::save(const std::string& s) {
  save_string(s.data(), s.size());
}
template <class Archive, class OStream>
void text_oarchive_impl<Archive, OStream>::save(const wchar_t* ws) {
  save_string(ws, std::wcslen(ws));
}
template <class Archive, class OStream>
void text_oarchive_impl<Archive, OStream>::save(const std::wstring& ws) {
  save_string(ws.data(), ws.size());
}

template <class Archive, class OStream>
void text_oarchive_impl<Archive, OStream>::save_binary(const void* address, std::size_t count) {
  this->check_stream();
  this->put('\n');
  basic_text_oprimitive<OStream>::save_binary(address, count);
  this->check_stream();
  this->put('\n');
  this->pending_separator = this->sep_none;
}

} // namespace archive
} // namespace ormel
