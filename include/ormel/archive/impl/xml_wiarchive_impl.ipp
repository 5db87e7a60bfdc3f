// xml_wiarchive_impl: strings, construction, the header and the wind-up.
#include "ormel/archive/xml_wiarchive.hpp"

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/detail/utf8_codecvt_facet.hpp>
#include <ormel/archive/iterators/narrow_from_wchar.hpp>
#include <ormel/archive/xml_archive_exception.hpp>

#include <algorithm>
#include <cstring>
#include <locale>

namespace ormel {
namespace archive {

template <class Archive>
xml_wiarchive_impl<Archive>::xml_wiarchive_impl(std::wistream& is_, unsigned int flags)
    : basic_text_iprimitive<std::wistream>(is_, true), basic_xml_iarchive<Archive>(flags),
      gimpl(new basic_xml_grammar<wchar_t>) {
  if ((flags & keep_locale) == 0) {
    archive_locale.emplace(std::locale::classic(), new detail::utf8_codecvt_facet);
    is.imbue(*archive_locale);
  }
}

template <class Archive> xml_wiarchive_impl<Archive>::~xml_wiarchive_impl() {
  if (!windup_due_)
    return;
  try {
    gimpl->windup(is);
  } catch (...) {
  }
}

template <class Archive> void xml_wiarchive_impl<Archive>::start() {
  if ((this->get_flags() & omit_header) != 0)
    return;
  gimpl->init(is);
  // A newer version is not refused: the class versions decide what can be read.
  this->set_library_version(gimpl->results.version);
  windup_due_ = true;
}

template <class Archive> const std::wstring& xml_wiarchive_impl<Archive>::load_text() {
  if (!gimpl->parse_string(is, text_))
    throw xml_archive_exception(xml_archive_exception::xml_syntax_error);
  return text_;
}

template <class Archive> std::string xml_wiarchive_impl<Archive>::narrow_text() {
  const std::wstring& text = load_text();
  using narrow = iterators::narrow_from_wchar<const wchar_t*>;
  return std::string(narrow(text.data()), narrow(text.data() + text.size()));
}

template <class Archive> void xml_wiarchive_impl<Archive>::load(std::wstring& ws) {
  if (!gimpl->parse_string(is, ws))
    throw xml_archive_exception(xml_archive_exception::xml_syntax_error);
}

template <class Archive> void xml_wiarchive_impl<Archive>::load(std::string& s) {
  s = narrow_text();
}

template <class Archive> void xml_wiarchive_impl<Archive>::load(char* s, std::size_t size) {
  const std::string bytes = narrow_text();
  if (bytes.size() > size)
    throw archive_exception(archive_exception::array_too_short);
  std::memcpy(s, bytes.data(), bytes.size());
  if (bytes.size() < size)
    s[bytes.size()] = '\0';
}

template <class Archive> void xml_wiarchive_impl<Archive>::load(wchar_t* ws, std::size_t size) {
  const std::wstring& text = load_text();
  if (text.size() > size)
    throw archive_exception(archive_exception::array_too_short);
  std::copy(text.begin(), text.end(), ws);
  if (text.size() < size)
    ws[text.size()] = L'\0';
}

template <class Archive> void xml_wiarchive_impl<Archive>::load(char* s) {
  const std::string bytes = narrow_text();
  std::memcpy(s, bytes.c_str(), bytes.size() + 1);
}

template <class Archive> void xml_wiarchive_impl<Archive>::load(wchar_t* ws) {
  const std::wstring& text = load_text();
  std::copy(text.c_str(), text.c_str() + text.size() + 1, ws);
}

} // namespace archive
} // namespace ormel
