// xml_oarchive_impl: strings, binary blocks, construction and the closing root tag.
#include "ormel/archive/xml_oarchive_impl.hpp"

#include <ormel/archive/detail/utf8_codecvt_facet.hpp>
#include <ormel/archive/detail/utf8_text.hpp>
#include <ormel/archive/iterators/ostream_writer.hpp>
#include <ormel/archive/iterators/save_iterator.hpp>
#include <ormel/archive/iterators/xml_escape.hpp>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <locale>
#include <type_traits>

namespace ormel {
namespace archive {

namespace detail {

// Writes the bytes with the five special characters as their entities, in runs between them.
inline void write_escaped(std::ostream& os, const char* s, std::size_t size) {
  const char* const end = s + size;
  const char* run = s;
  for (const char* p = s; p != end; ++p) {
    const char* const entity = iterators::detail::xml_entity(static_cast<unsigned char>(*p));
    if (entity != nullptr) {
      os.write(run, p - run);
      os.write(entity, static_cast<std::streamsize>(std::strlen(entity)));
      run = p + 1;
    }
  }
  os.write(run, end - run);
}

// Writes the wide characters escaped, as UTF-8.
inline void write_escaped(std::ostream& os, const wchar_t* s, std::size_t size) {
  using escaped = iterators::xml_escape<const wchar_t*>;
  wchar_t chunk[256];
  std::size_t n = 0;
  for (escaped c(s), end(s + size); c != end; ++c) {
    chunk[n++] = *c;
    if (n == sizeof chunk / sizeof *chunk) {
      write_utf8(os, chunk, n);
      n = 0;
    }
  }
  write_utf8(os, chunk, n);
}

} // namespace detail

template <class Archive, class OStream>
xml_oarchive_impl<Archive, OStream>::xml_oarchive_impl(OStream& os, unsigned int flags)
    // A wide stream gets the UTF-8 facet below, not the primitive's native units.
    : basic_text_oprimitive<OStream>(os, std::is_same_v<typename OStream::char_type, wchar_t> ||
                                             (flags & keep_locale) != 0),
      basic_xml_oarchive<Archive>(flags) {
  if constexpr (std::is_same_v<typename OStream::char_type, wchar_t>) {
    if ((flags & keep_locale) == 0) {
      this->archive_locale_.emplace(std::locale::classic(), new detail::utf8_codecvt_facet);
      this->os_.imbue(*this->archive_locale_);
    }
  }
}

// The final class is gone by now, so the root end tag is written through this class alone.
template <class Archive, class OStream> xml_oarchive_impl<Archive, OStream>::~xml_oarchive_impl() {
  if ((this->get_flags() & omit_header) != 0 || this->os_.fail())
    return;
  try {
    this->put("</ormel_serialization>\n");
  } catch (...) {
    // Destructors never throw, whatever exceptions the user enabled on the stream.
  }
}

template <class Archive, class OStream> void xml_oarchive_impl<Archive, OStream>::start() {
  if ((this->get_flags() & omit_header) == 0)
    this->init();
}

template <class Archive, class OStream>
template <class Ch>
void xml_oarchive_impl<Archive, OStream>::save_text(const Ch* s, std::size_t size) {
  using elem_type = typename OStream::char_type;
  this->check_stream();
  auto& os = this->os_;
  if constexpr (std::is_same_v<elem_type, char>) {
    detail::write_escaped(os, s, size);
  } else if constexpr (std::is_same_v<Ch, wchar_t>) {
    using escaped = iterators::xml_escape<const wchar_t*>;
    std::copy(escaped(s), escaped(s + size), iterators::ostream_writer<wchar_t>(os));
  } else {
    iterators::save_iterator(os, s, s + size);
  }
}

template <class Archive, class OStream>
void xml_oarchive_impl<Archive, OStream>::save(const char* s) {
  save_text(s, std::strlen(s));
}
template <class Archive, class OStream>
void xml_oarchive_impl<Archive, OStream>::save(const std::string& s) {
  save_text(s.data(), s.size());
}
template <class Archive, class OStream>
void xml_oarchive_impl<Archive, OStream>::save(const wchar_t* ws) {
  save_text(ws, std::wcslen(ws));
}
template <class Archive, class OStream>
void xml_oarchive_impl<Archive, OStream>::save(const std::wstring& ws) {
  save_text(ws.data(), ws.size());
}

template <class Archive, class OStream>
void xml_oarchive_impl<Archive, OStream>::save_binary(const void* address, std::size_t count) {
  this->end_preamble();
  basic_text_oprimitive<OStream>::save_binary(address, count);
  this->end_tag_on_new_line_ = true;
}

} // namespace archive
} // namespace ormel
