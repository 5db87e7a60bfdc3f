// text_wiarchive and naked_text_wiarchive: load what text_woarchive saved.
#ifndef ORMEL_ARCHIVE_TEXT_WIARCHIVE_HPP
#define ORMEL_ARCHIVE_TEXT_WIARCHIVE_HPP

#include <ormel/archive/basic_text_iarchive.hpp>
#include <ormel/archive/basic_text_iprimitive.hpp>
#include <ormel/archive/detail/register_archive.hpp>
#include <ormel/config.hpp>

#include <cstddef>
#include <istream>
#include <string>

namespace ormel {
namespace archive {

template <class Archive>
class ORMEL_ARCHIVE_DECL text_wiarchive_impl : public basic_text_iprimitive<std::wistream>,
                                               public basic_text_iarchive<Archive> {
public:
  // A number or character. A read that fails throws archive_exception code 8 at once, so that
  // the last item of a truncated archive does not load as if it were there.
  template <class T> void load(T& t) {
    basic_text_iprimitive<std::wistream>::load(t);
    check_stream();
  }
  // Strings: the length token, one separator, then that many characters, read in bounded
  // steps; input that ends first is code 8. Narrow characters are taken by their value.
  void load(std::string& s);
  void load(std::wstring& ws);
  // Bounded forms, used for fixed arrays: a stored length above size is code 7 ("array size
  // too short") and nothing more is read; a NUL follows the characters when there is room.
  void load(char* s, std::size_t size);
  void load(wchar_t* ws, std::size_t size);
  // Unbounded forms: they store as many characters as the archive says, and a NUL. Only for
  // callers who know that the buffer holds the stored length plus one.
  void load(char* s);
  void load(wchar_t* ws);
  using basic_text_iprimitive<std::wistream>::load_binary;

protected:
  text_wiarchive_impl(std::wistream& is, unsigned int flags);
  // Writes or checks the header unless omit_header is set. The final class calls it from its
  // constructor: the header goes through the final class's own operations.
  void start();

private:
  // The length token and the one separator after it.
  std::size_t load_length();
  // Reads size characters in bounded steps, handing each step to sink(characters, count).
  template <class Sink> void read_chars(std::size_t size, Sink sink);
  template <class Ch> void load_chars(Ch* s, std::size_t length);
  template <class Ch> void load_string(Ch* s, std::size_t size);
};

class ORMEL_ARCHIVE_DECL text_wiarchive : public text_wiarchive_impl<text_wiarchive> {
public:
  explicit text_wiarchive(std::wistream& is, unsigned int flags = 0)
      : text_wiarchive_impl<text_wiarchive>(is, flags) {
    start();
  }
};

// The same format as text_wiarchive, as a type of its own with its own serializer registry.
class ORMEL_ARCHIVE_DECL naked_text_wiarchive : public text_wiarchive_impl<naked_text_wiarchive> {
public:
  explicit naked_text_wiarchive(std::wistream& is, unsigned int flags = 0)
      : text_wiarchive_impl<naked_text_wiarchive>(is, flags) {
    start();
  }
};

} // namespace archive
} // namespace ormel

ORMEL_SERIALIZATION_REGISTER_ARCHIVE(ormel::archive::text_wiarchive)
ORMEL_SERIALIZATION_REGISTER_ARCHIVE(ormel::archive::naked_text_wiarchive)

#endif
