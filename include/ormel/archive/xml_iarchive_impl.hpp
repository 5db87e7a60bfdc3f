// xml_iarchive_impl: the XML archive's input over a narrow or a wide stream.
#ifndef ORMEL_ARCHIVE_XML_IARCHIVE_IMPL_HPP
#define ORMEL_ARCHIVE_XML_IARCHIVE_IMPL_HPP

#include <ormel/archive/basic_text_iprimitive.hpp>
#include <ormel/archive/basic_xml_iarchive.hpp>
#include <ormel/archive/detail/basic_xml_grammar.hpp>
#include <ormel/config.hpp>

#include <cstddef>
#include <istream>
#include <memory>
#include <string>

namespace ormel {
namespace archive {

// One layout for both widths: IStream is std::istream (xml_iarchive, UTF-8 bytes) or
// std::wistream (xml_wiarchive, decoded from UTF-8 by default).
template <class Archive, class IStream>
class ORMEL_ARCHIVE_DECL xml_iarchive_impl : public basic_text_iprimitive<IStream>,
                                             public basic_xml_iarchive<Archive> {
  friend class basic_xml_iarchive<Archive>;

public:
  using elem_type = typename IStream::char_type;
  using string_type = std::basic_string<elem_type>;

  // A number or character, after white space. A read that fails throws archive_exception code
  // 8 at once.
  template <class T> void load(T& t) {
    basic_text_iprimitive<IStream>::load(t);
    this->check_stream();
  }
  // Strings: the element's content up to the next "<", with the five entities and character
  // references decoded; white space belongs to the text. Content that does not parse is
  // xml_archive_exception xml_syntax_error. From a wide stream, narrow strings take each
  // character's multibyte form in the process's multibyte locale (a character without one
  // raises dataflow_exception bad_mb_conversion); from a narrow stream they take the bytes as
  // they are and wide strings are decoded from UTF-8 (an invalid sequence raises
  // bad_mb_conversion).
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
  using basic_text_iprimitive<IStream>::load_binary;

protected:
  // Installs the classic locale (with a UTF-8 facet on a wide stream) unless keep_locale is set.
  xml_iarchive_impl(IStream& is, unsigned int flags);
  // Consumes the closing root tag of an archive whose header was read.
  ~xml_iarchive_impl() override;
  // Reads the header unless omit_header is set. The final class calls it from its constructor.
  void start();

private:
  // The next string's decoded text, in a buffer reused from string to string.
  const string_type& load_text();
  // The next string as narrow and as wide text.
  std::string narrow_text();
  std::wstring wide_text();

  std::unique_ptr<basic_xml_grammar<elem_type>> gimpl_;
  string_type text_;
  bool windup_due_ = false;
};

} // namespace archive
} // namespace ormel

#endif
