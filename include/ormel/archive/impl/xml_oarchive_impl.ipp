// xml_oarchive_impl: strings, binary blocks, construction and the closing root tag.
#include "ormel/archive/xml_oarchive_impl.hpp"

#include <ormel/archive/detail/utf8_codecvt_facet.hpp>
#include <ormel/archive/detail/utf8_text.hpp>
#include <ormel/archive/iterators/dataflow_exception.hpp>
#include <ormel/archive/iterators/save_iterator.hpp>
#include <ormel/archive/iterators/wchar_from_mb.hpp>
#include <ormel/archive/iterators/xml_escape.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <locale>
#include <type_traits>

namespace ormel {
namespace archive {

namespace detail {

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
  this->gather();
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
  this->flush_gathered();
}

template <class Archive, class OStream>
void xml_oarchive_impl<Archive, OStream>::write_escaped(const elem_type* s, std::size_t size) {
  const elem_type* const end = s + size;
  const elem_type* run = s;
  for (const elem_type* p = s; p != end; ++p) {
    const char* const entity = iterators::detail::xml_entity(iterators::detail::code_of(*p));
    if (entity != nullptr) {
      this->write(run, static_cast<std::size_t>(p - run));
      this->put(entity);
      run = p + 1;
    }
  }
  this->write(run, static_cast<std::size_t>(end - run));
}

template <class Archive, class OStream>
template <class Ch>
void xml_oarchive_impl<Archive, OStream>::save_text(const Ch* s, std::size_t size) {
  this->check_stream();
  if constexpr (std::is_same_v<Ch, elem_type>) {
    write_escaped(s, size);
  } else if constexpr (std::is_same_v<elem_type, char>) {
    this->flush_gathered();
    detail::write_escaped(this->os_, s, size);
  } else if (MB_CUR_MAX == 1) {
    // Converted a chunk at a time; at a NUL byte the text before it is written, then it fails.
    wchar_t chunk[256];
    while (size != 0) {
      const std::size_t take = std::min(size, sizeof chunk / sizeof *chunk);
      const std::size_t n = iterators::detail::from_single_bytes(s, s + take, chunk);
      write_escaped(chunk, n);
      if (n != take)
        throw iterators::dataflow_exception(iterators::dataflow_exception::bad_mb_conversion);
      s += n;
      size -= n;
    }
  } else {
    this->flush_gathered();
    iterators::save_iterator(this->os_, s, s + size);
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
