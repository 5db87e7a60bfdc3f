// text_iarchive_impl: the text archive's input over a narrow or a wide stream.
#ifndef ORMEL_ARCHIVE_TEXT_IARCHIVE_IMPL_HPP
#define ORMEL_ARCHIVE_TEXT_IARCHIVE_IMPL_HPP

#include <ormel/archive/basic_text_iarchive.hpp>
#include <ormel/archive/basic_text_iprimitive.hpp>
#include <ormel/config.hpp>

#include <cstddef>
#include <istream>
#include <string>

namespace ormel {
namespace archive {

// One layout for both widths: IStream is std::istream (text_iarchive) or std::wistream
// (text_wiarchive).
template <class Archive, class IStream>
class ORMEL_ARCHIVE_DECL text_iarchive_impl : public basic_text_iprimitive<IStream>,
                                              public basic_text_iarchive<Archive> {
public:
  // A number or character. A read that fails throws archive_exception code 8 at once, so that
  // the last item of a truncated archive does not load as if it were there.
  template <class T> void load(T& t) {
    basic_text_iprimitive<IStream>::load(t);
    this->check_stream();
  }
  // Strings: the length token, one separator, then that many characters, read in bounded
  // steps; input that ends first is code 8. Narrow characters from a wide stream are taken by
  // their value; wide characters from a narrow stream are read as UTF-8 (an invalid sequence
  // raises dataflow_exception bad_mb_conversion).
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
  using basic_text_iprimitive<IStream>::load_binary;

protected:
  text_iarchive_impl(IStream& is, unsigned int flags);
  // Reads and checks the header unless omit_header is set. The final class calls it from its
  // constructor: the header goes through the final class's own operations.
  void start();

private:
  // The length token and the one separator after it.
  std::size_t load_length();
  // Reads count characters of the type Ch in bounded steps, handing each step to
  // sink(characters, n).
  template <class Ch, class Sink> void read_chars(std::size_t count, Sink sink);
  template <class Ch> void load_string(Ch* s, std::size_t size);
};

} // namespace archive
} // namespace ormel

#endif
