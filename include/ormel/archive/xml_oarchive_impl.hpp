// xml_oarchive_impl: the XML archive's output over a narrow or a wide stream.
#ifndef ORMEL_ARCHIVE_XML_OARCHIVE_IMPL_HPP
#define ORMEL_ARCHIVE_XML_OARCHIVE_IMPL_HPP

#include <ormel/archive/basic_text_oprimitive.hpp>
#include <ormel/archive/basic_xml_oarchive.hpp>
#include <ormel/config.hpp>

#include <cstddef>
#include <ostream>
#include <string>

namespace ormel {
namespace archive {

// One layout for both widths: OStream is std::ostream (xml_oarchive, UTF-8 bytes) or
// std::wostream (xml_woarchive, encoded as UTF-8 by default).
template <class Archive, class OStream>
class ORMEL_ARCHIVE_DECL xml_oarchive_impl : public basic_text_oprimitive<OStream>,
                                             public basic_xml_oarchive<Archive> {
public:
  using elem_type = typename OStream::char_type;

  // A number or character: its text is the element's content.
  template <class T> void save(const T& t) { basic_text_oprimitive<OStream>::save(t); }
  // Strings are escaped. Narrow strings go to a narrow stream as they are; to a wide stream they
  // are converted by the process's multibyte locale (a NUL byte or a sequence it cannot convert
  // raises dataflow_exception bad_mb_conversion). Wide strings go to a wide stream as they are
  // and to a narrow one as UTF-8 (a character above 0x7FFFFFFF raises bad_mb_conversion).
  void save(const char* s);
  void save(const std::string& s);
  void save(const wchar_t* ws);
  void save(const std::wstring& ws);
  // A line feed, the base64 block and its padding; the end tag goes on a new line.
  void save_binary(const void* address, std::size_t count);

protected:
  // Installs the classic locale (with a UTF-8 facet on a wide stream) unless keep_locale is set.
  xml_oarchive_impl(OStream& os, unsigned int flags);
  // Writes the root end tag, then the primitive ends the stream with a line feed.
  ~xml_oarchive_impl() override;
  // Writes the header unless omit_header is set. The final class calls it from its
  // constructor: the header goes through the final class's own operations.
  void start();

private:
  template <class Ch> void save_text(const Ch* s, std::size_t size);
  // Writes the characters with the five special ones as their entities, in runs between them.
  void write_escaped(const elem_type* s, std::size_t size);
};

} // namespace archive
} // namespace ormel

#endif
