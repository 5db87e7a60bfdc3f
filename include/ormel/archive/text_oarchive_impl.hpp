// text_oarchive_impl: the text archive's output over a narrow or a wide stream.
#ifndef ORMEL_ARCHIVE_TEXT_OARCHIVE_IMPL_HPP
#define ORMEL_ARCHIVE_TEXT_OARCHIVE_IMPL_HPP

#include <ormel/archive/basic_text_oarchive.hpp>
#include <ormel/archive/basic_text_oprimitive.hpp>
#include <ormel/config.hpp>

#include <cstddef>
#include <ostream>
#include <string>

namespace ormel {
namespace archive {

// One layout for both widths: OStream is std::ostream (text_oarchive) or std::wostream
// (text_woarchive).
template <class Archive, class OStream>
class ORMEL_ARCHIVE_DECL text_oarchive_impl : public basic_text_oprimitive<OStream>,
                                              public basic_text_oarchive<Archive> {
public:
  // A number or character: one token.
  template <class T> void save(const T& t) {
    this->newtoken();
    basic_text_oprimitive<OStream>::save(t);
  }
  // Strings: their length as a token, one space, then the characters. A narrow string's length
  // counts bytes, a wide string's counts characters. Bytes go to a narrow stream as they are and
  // to a wide one by their value; wide characters go to a wide stream as they are and to a narrow
  // one as UTF-8 (a character above 0x7FFFFFFF raises dataflow_exception bad_mb_conversion).
  void save(const char* s);
  void save(const std::string& s);
  void save(const wchar_t* ws);
  void save(const std::wstring& ws);
  // A line feed, the base64 block, a line feed; the next token follows without a separator.
  void save_binary(const void* address, std::size_t count);

protected:
  text_oarchive_impl(OStream& os, unsigned int flags);
  // Writes the header unless omit_header is set. The final class calls it from its
  // constructor: the header goes through the final class's own operations.
  void start();

private:
  template <class Ch> void save_string(const Ch* s, std::size_t size);
};

} // namespace archive
} // namespace ormel

#endif
