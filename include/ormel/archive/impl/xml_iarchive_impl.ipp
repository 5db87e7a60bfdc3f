// xml_iarchive_impl: strings, construction, the header and the wind-up.
#include "ormel/archive/xml_iarchive_impl.hpp"

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/detail/utf8_codecvt_facet.hpp>
#include <ormel/archive/detail/utf8_text.hpp>
#include <ormel/archive/iterators/narrow_from_wchar.hpp>
#include <ormel/archive/xml_archive_exception.hpp>

#include <algorithm>
#include <cstring>
#include <exception>
#include <locale>
#include <type_traits>

namespace ormel {
namespace archive {

template <class Archive, class IStream>
xml_iarchive_impl<Archive, IStream>::xml_iarchive_impl(IStream& is, unsigned int flags)
    // A wide stream gets the UTF-8 facet below, not the primitive's native units.
    : basic_text_iprimitive<IStream>(is, std::is_same_v<elem_type, wchar_t> ||
                                             (flags & keep_locale) != 0),
      basic_xml_iarchive<Archive>(flags), gimpl_(new basic_xml_grammar<elem_type>) {
  if constexpr (std::is_same_v<elem_type, wchar_t>) {
    if ((flags & keep_locale) == 0) {
      this->archive_locale_.emplace(std::locale::classic(), new detail::utf8_codecvt_facet);
      this->is_.imbue(*this->archive_locale_);
    }
  }
}

template <class Archive, class IStream> xml_iarchive_impl<Archive, IStream>::~xml_iarchive_impl() {
  if (!windup_due_)
    return;
  try {
    gimpl_->windup(this->is_);
  } catch (...) {
  }
}

template <class Archive, class IStream> void xml_iarchive_impl<Archive, IStream>::start() {
  if ((this->get_flags() & omit_header) != 0)
    return;
  gimpl_->init(this->is_);
  // A newer version is not refused: the class versions decide what can be read.
  this->set_library_version(gimpl_->results.version);
  windup_due_ = true;
}

template <class Archive, class IStream>
auto xml_iarchive_impl<Archive, IStream>::load_text() -> const string_type& {
  if (!gimpl_->parse_string(this->is_, text_))
    throw xml_archive_exception(xml_archive_exception::xml_syntax_error);
  return text_;
}

namespace detail {

// Converts a string's text to the other width piece by piece as the grammar decodes it, so that
// a long string is held only in its destination. A conversion error is raised once the whole
// content has parsed, as a syntax error comes first.
template <class CharType, class Target, class Convert>
class converting_sink final : public basic_xml_grammar<CharType>::text_sink {
public:
  explicit converting_sink(Convert convert) : convert_(convert) {}

  void append(const CharType* first, const CharType* last) override {
    if (failure_)
      return;
    try {
      convert_(text_, first, last);
    } catch (...) {
      failure_ = std::current_exception();
    }
  }
  // The converted text, or the conversion's error.
  Target take() {
    if (failure_)
      std::rethrow_exception(failure_);
    return std::move(text_);
  }

private:
  Target text_;
  Convert convert_;
  std::exception_ptr failure_;
};

template <class CharType, class Target, class Convert>
Target convert_string(basic_xml_grammar<CharType>& grammar, std::basic_istream<CharType>& is,
                      Convert convert) {
  converting_sink<CharType, Target, Convert> sink(convert);
  if (!grammar.parse_string(is, sink))
    throw xml_archive_exception(xml_archive_exception::xml_syntax_error);
  return sink.take();
}

} // namespace detail

template <class Archive, class IStream>
std::string xml_iarchive_impl<Archive, IStream>::narrow_text() {
  if constexpr (std::is_same_v<elem_type, char>) {
    return load_text();
  } else {
    return detail::convert_string<wchar_t, std::string>(
        *gimpl_, this->is_, [](std::string& text, const wchar_t* first, const wchar_t* last) {
          iterators::append_narrow(text, first, last);
        });
  }
}

template <class Archive, class IStream>
std::wstring xml_iarchive_impl<Archive, IStream>::wide_text() {
  if constexpr (std::is_same_v<elem_type, wchar_t>) {
    return load_text();
  } else {
    // A sequence cut by the end of one piece is completed by the next: its bytes wait in cut.
    std::string cut;
    std::wstring ws = detail::convert_string<char, std::wstring>(
        *gimpl_, this->is_, [&cut](std::wstring& text, const char* first, const char* last) {
          cut.append(first, last);
          const char* next = cut.data();
          const std::size_t at = text.size();
          text.resize(at + cut.size());
          text.resize(at +
                      detail::decode_utf8(next, cut.data() + cut.size(), &text[at], cut.size()));
          cut.erase(0, static_cast<std::size_t>(next - cut.data()));
        });
    // A sequence cut by the end of the text is invalid.
    detail::append_wide(ws, cut.data(), cut.data() + cut.size());
    return ws;
  }
}

template <class Archive, class IStream>
void xml_iarchive_impl<Archive, IStream>::load(std::wstring& ws) {
  if constexpr (std::is_same_v<elem_type, wchar_t>) {
    if (!gimpl_->parse_string(this->is_, ws))
      throw xml_archive_exception(xml_archive_exception::xml_syntax_error);
  } else {
    ws = wide_text();
  }
}

template <class Archive, class IStream>
void xml_iarchive_impl<Archive, IStream>::load(std::string& s) {
  if constexpr (std::is_same_v<elem_type, char>) {
    if (!gimpl_->parse_string(this->is_, s))
      throw xml_archive_exception(xml_archive_exception::xml_syntax_error);
  } else {
    s = narrow_text();
  }
}

template <class Archive, class IStream>
void xml_iarchive_impl<Archive, IStream>::load(char* s, std::size_t size) {
  const std::string bytes = narrow_text();
  if (bytes.size() > size)
    throw archive_exception(archive_exception::array_too_short);
  std::memcpy(s, bytes.data(), bytes.size());
  if (bytes.size() < size)
    s[bytes.size()] = '\0';
}

template <class Archive, class IStream>
void xml_iarchive_impl<Archive, IStream>::load(wchar_t* ws, std::size_t size) {
  const std::wstring text = wide_text();
  if (text.size() > size)
    throw archive_exception(archive_exception::array_too_short);
  std::copy(text.begin(), text.end(), ws);
  if (text.size() < size)
    ws[text.size()] = L'\0';
}

template <class Archive, class IStream> void xml_iarchive_impl<Archive, IStream>::load(char* s) {
  const std::string bytes = narrow_text();
  std::memcpy(s, bytes.c_str(), bytes.size() + 1);
}

template <class Archive, class IStream>
void xml_iarchive_impl<Archive, IStream>::load(wchar_t* ws) {
  const std::wstring text = wide_text();
  std::copy(text.c_str(), text.c_str() + text.size() + 1, ws);
}

} // namespace archive
} // namespace ormel
