// xml_wiarchive and naked_xml_wiarchive: load what xml_woarchive saved.
#ifndef ORMEL_ARCHIVE_XML_WIARCHIVE_HPP
#define ORMEL_ARCHIVE_XML_WIARCHIVE_HPP

#include <ormel/archive/basic_text_iprimitive.hpp>
#include <ormel/archive/basic_xml_iarchive.hpp>
#include <ormel/archive/detail/basic_xml_grammar.hpp>
#include <ormel/archive/detail/register_archive.hpp>
#include <ormel/config.hpp>

#include <cstddef>
#include <istream>
#include <memory>
#include <string>

namespace ormel {
namespace archive {

template <class Archive>
class ORMEL_ARCHIVE_DECL xml_wiarchive_impl : public basic_text_iprimitive<std::wistream>,
                                              public basic_xml_iarchive<Archive> {
  friend class basic_xml_iarchive<Archive>;

public:
  // A number or character, after white space. A read that fails throws archive_exception code
  // 8 at once.
  template <class T> void load(T& t) {
    basic_text_iprimitive<std::wistream>::load(t);
    check_stream();
  }
  // Strings: the element's content up to the next "<", with the five entities and character
  // references decoded; white space belongs to the text. Content that does not parse is
  // xml_archive_exception xml_syntax_error. Narrow strings take each character's multibyte form
  // in the process's multibyte locale; a character without one raises dataflow_exception
  // bad_mb_conversion.
  void load(std::string& s);
  void load(std::wstring& ws);
  // Bounded forms, used for fixed arrays: a text longer than size (in bytes for narrow text)
  // is code 7 ("array size too short"); a NUL follows the characters when there is room.
  void load(char* s, std::size_t size);
  void load(wchar_t* ws, std::size_t size);
  // Unbounded forms: they store the whole text and a NUL. Only for callers who know that the
  // buffer holds it.
  void load(char* s);
  void load(wchar_t* ws);
  using basic_text_iprimitive<std::wistream>::load_binary;

protected:
  // Installs the classic locale with a UTF-8 facet unless keep_locale is set.
  xml_wiarchive_impl(std::wistream& is, unsigned int flags);
  // Consumes the closing root tag of an archive whose header was read.
  ~xml_wiarchive_impl();
  // Reads the header unless omit_header is set. The final class calls it from its constructor.
  void start();

private:
  // The next string's decoded text, in a buffer reused from string to string.
  const std::wstring& load_text();
  std::string narrow_text();

  std::unique_ptr<basic_xml_grammar<wchar_t>> gimpl;
  std::wstring text_;
  bool windup_due_ = false;
};

class ORMEL_ARCHIVE_DECL xml_wiarchive : public xml_wiarchive_impl<xml_wiarchive> {
public:
  explicit xml_wiarchive(std::wistream& is, unsigned int flags = 0)
      : xml_wiarchive_impl<xml_wiarchive>(is, flags) {
    start();
  }
};

// The same format as xml_wiarchive, as a type of its own with its own serializer registry.
class ORMEL_ARCHIVE_DECL naked_xml_wiarchive : public xml_wiarchive_impl<naked_xml_wiarchive> {
public:
  explicit naked_xml_wiarchive(std::wistream& is, unsigned int flags = 0)
      : xml_wiarchive_impl<naked_xml_wiarchive>(is, flags) {
    start();
  }
};

} // namespace archive
} // namespace ormel

ORMEL_SERIALIZATION_REGISTER_ARCHIVE(ormel::archive::xml_wiarchive)
ORMEL_SERIALIZATION_REGISTER_ARCHIVE(ormel::archive::naked_xml_wiarchive)

#endif
