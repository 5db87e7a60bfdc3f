// xml_woarchive: saves to a wide stream as an XML document, encoded as UTF-8 by default.
#ifndef ORMEL_ARCHIVE_XML_WOARCHIVE_HPP
#define ORMEL_ARCHIVE_XML_WOARCHIVE_HPP

#include <ormel/archive/basic_text_oprimitive.hpp>
#include <ormel/archive/basic_xml_oarchive.hpp>
#include <ormel/archive/detail/register_archive.hpp>
#include <ormel/config.hpp>

#include <cstddef>
#include <ostream>
#include <string>

namespace ormel {
namespace archive {

template <class Archive>
class ORMEL_ARCHIVE_DECL xml_woarchive_impl : public basic_text_oprimitive<std::wostream>,
                                              public basic_xml_oarchive<Archive> {
public:
  // A number or character: its text is the element's content.
  template <class T> void save(const T& t) { basic_text_oprimitive<std::wostream>::save(t); }
  // Narrow strings are escaped and converted by the process's multibyte locale: a NUL byte or a
  // sequence it cannot convert raises dataflow_exception bad_mb_conversion. Wide strings are
  // escaped and written as they are.
  void save(const char* s);
  void save(const std::string& s);
  void save(const wchar_t* ws);
  void save(const std::wstring& ws);
  // A line feed, the base64 block and its padding; the end tag goes on a new line.
  void save_binary(const void* address, std::size_t count);

protected:
  // Installs the classic locale with a UTF-8 facet unless keep_locale is set.
  xml_woarchive_impl(std::wostream& os, unsigned int flags);
  // Writes the root end tag, then the primitive ends the stream with a line feed.
  ~xml_woarchive_impl();
  // Writes the header unless omit_header is set. The final class calls it from its
  // constructor: the header goes through the final class's own operations.
  void start();

private:
  template <class Ch> void save_text(const Ch* s, std::size_t size);
};

class ORMEL_ARCHIVE_DECL xml_woarchive : public xml_woarchive_impl<xml_woarchive> {
public:
  explicit xml_woarchive(std::wostream& os, unsigned int flags = 0)
      : xml_woarchive_impl<xml_woarchive>(os, flags) {
    start();
  }
};

} // namespace archive
} // namespace ormel

ORMEL_SERIALIZATION_REGISTER_ARCHIVE(ormel::archive::xml_woarchive)

#endif
