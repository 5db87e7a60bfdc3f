// text_woarchive: saves to a wide stream as space-separated tokens.
#ifndef ORMEL_ARCHIVE_TEXT_WOARCHIVE_HPP
#define ORMEL_ARCHIVE_TEXT_WOARCHIVE_HPP

#include <ormel/archive/basic_text_oarchive.hpp>
#include <ormel/archive/basic_text_oprimitive.hpp>
#include <ormel/archive/detail/register_archive.hpp>
#include <ormel/config.hpp>

#include <cstddef>
#include <ostream>
#include <string>

namespace ormel {
namespace archive {

template <class Archive>
class ORMEL_ARCHIVE_DECL text_woarchive_impl : public basic_text_oprimitive<std::wostream>,
                                               public basic_text_oarchive<Archive> {
public:
  // A number or character: one token.
  template <class T> void save(const T& t) {
    this->newtoken();
    basic_text_oprimitive<std::wostream>::save(t);
  }
  // Strings: their length as a token, one space, then the characters as they are. Narrow
  // characters are written by their byte value.
  void save(const char* s);
  void save(const std::string& s);
  void save(const wchar_t* ws);
  void save(const std::wstring& ws);
  // A line feed, the base64 block, a line feed; the next token follows without a separator.
  void save_binary(const void* address, std::size_t count);

protected:
  text_woarchive_impl(std::wostream& os, unsigned int flags);
  // Writes or checks the header unless omit_header is set. The final class calls it from its
  // constructor: the header goes through the final class's own operations.
  void start();

private:
  template <class Ch> void save_string(const Ch* s, std::size_t size);
};

class ORMEL_ARCHIVE_DECL text_woarchive : public text_woarchive_impl<text_woarchive> {
public:
  explicit text_woarchive(std::wostream& os, unsigned int flags = 0)
      : text_woarchive_impl<text_woarchive>(os, flags) {
    start();
  }
};

} // namespace archive
} // namespace ormel

ORMEL_SERIALIZATION_REGISTER_ARCHIVE(ormel::archive::text_woarchive)

#endif
