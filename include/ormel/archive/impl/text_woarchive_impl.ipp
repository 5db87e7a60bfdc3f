// text_woarchive_impl: strings, binary blocks and construction.
#include "ormel/archive/text_woarchive.hpp"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace ormel {
namespace archive {

template <class Archive>
text_woarchive_impl<Archive>::text_woarchive_impl(std::wostream& os_, unsigned int flags)
    : basic_text_oprimitive<std::wostream>(os_, (flags & keep_locale) != 0),
      basic_text_oarchive<Archive>(flags) {}

template <class Archive> void text_woarchive_impl<Archive>::start() {
  if ((this->get_flags() & omit_header) == 0)
    this->init();
}

template <class Archive>
template <class Ch>
void text_woarchive_impl<Archive>::save_string(const Ch* s, std::size_t size) {
  save(size);
  this->newtoken();
  if constexpr (sizeof(Ch) == sizeof(wchar_t)) {
    os.write(s, static_cast<std::streamsize>(size));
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

template <class Archive> void text_woarchive_impl<Archive>::save(const char* s) {
  save_string(s, std::strlen(s));
}
template <class Archive> void text_woarchive_impl<Archive>::save(const std::string& s) {
  save_string(s.data(), s.size());
}
template <class Archive> void text_woarchive_impl<Archive>::save(const wchar_t* ws) {
  save_string(ws, std::wcslen(ws));
}
template <class Archive> void text_woarchive_impl<Archive>::save(const std::wstring& ws) {
  save_string(ws.data(), ws.size());
}

template <class Archive>
void text_woarchive_impl<Archive>::save_binary(const void* address, std::size_t count) {
  check_stream();
  put('\n');
  basic_text_oprimitive<std::wostream>::save_binary(address, count);
  check_stream();
  put('\n');
  this->pending_separator = this->sep_none;
}

} // namespace archive
} // namespace ormel
