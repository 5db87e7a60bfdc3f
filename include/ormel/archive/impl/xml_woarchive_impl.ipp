// xml_woarchive_impl: strings, binary blocks, construction and the closing root tag.
#include "ormel/archive/xml_woarchive.hpp"

#include <ormel/archive/detail/utf8_codecvt_facet.hpp>
#include <ormel/archive/iterators/ostream_writer.hpp>
#include <ormel/archive/iterators/save_iterator.hpp>
#include <ormel/archive/iterators/xml_escape.hpp>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <locale>

namespace ormel {
namespace archive {

template <class Archive>
xml_woarchive_impl<Archive>::xml_woarchive_impl(std::wostream& os_, unsigned int flags)
    : basic_text_oprimitive<std::wostream>(os_, true), basic_xml_oarchive<Archive>(flags) {
  if ((flags & keep_locale) == 0) {
    archive_locale.emplace(std::locale::classic(), new detail::utf8_codecvt_facet);
    os.imbue(*archive_locale);
  }
}

// The final class is gone by now, so the root end tag is written through this class alone.
template <class Archive> xml_woarchive_impl<Archive>::~xml_woarchive_impl() {
  if ((this->get_flags() & omit_header) != 0 || os.fail())
    return;
  try {
    put("</ormel_serialization>\n");
  } catch (...) {
    // Destructors never throw, whatever exceptions the user enabled on the stream.
  }
}

template <class Archive> void xml_woarchive_impl<Archive>::start() {
  if ((this->get_flags() & omit_header) == 0)
    this->init();
}

template <class Archive>
template <class Ch>
void xml_woarchive_impl<Archive>::save_text(const Ch* s, std::size_t size) {
  check_stream();
  if constexpr (sizeof(Ch) == sizeof(wchar_t)) {
    using escaped = iterators::xml_escape<const wchar_t*>;
    std::copy(escaped(s), escaped(s + size), iterators::ostream_writer<wchar_t>(os));
  } else {
    iterators::save_iterator(os, s, s + size);
  }
}

template <class Archive> void xml_woarchive_impl<Archive>::save(const char* s) {
  save_text(s, std::strlen(s));
}
template <class Archive> void xml_woarchive_impl<Archive>::save(const std::string& s) {
  save_text(s.data(), s.size());
}
template <class Archive> void xml_woarchive_impl<Archive>::save(const wchar_t* ws) {
  save_text(ws, std::wcslen(ws));
}
template <class Archive> void xml_woarchive_impl<Archive>::save(const std::wstring& ws) {
  save_text(ws.data(), ws.size());
}

template <class Archive>
void xml_woarchive_impl<Archive>::save_binary(const void* address, std::size_t count) {
  this->end_preamble();
  basic_text_oprimitive<std::wostream>::save_binary(address, count);
  this->end_tag_on_new_line = true;
}

} // namespace archive
} // namespace ormel
