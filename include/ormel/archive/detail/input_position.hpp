// text_position: the line and column at which a text input stream stands, for error messages.
#ifndef ORMEL_ARCHIVE_DETAIL_INPUT_POSITION_HPP
#define ORMEL_ARCHIVE_DETAIL_INPUT_POSITION_HPP

#include <algorithm>
#include <cwchar>
#include <fstream>
#include <istream>
#include <locale>

namespace ormel {
namespace archive {
namespace detail {

// Counted by reading the stream again from its start, so only after a failure: false when the
// stream cannot tell its position, go back (a pipe) or read back what it read. File streams count
// their positions in bytes of the file, so each character read back counts as many bytes as the
// stream's conversion makes of it; string streams count characters. The stream is left where it
// was, with its state.
template <class Ch, class Traits>
bool text_position(std::basic_istream<Ch, Traits>& is, unsigned long& line, unsigned long& column) {
  using off_type = typename Traits::off_type;
  const auto state = is.rdstate();
  is.clear();
  const auto here = is.tellg();
  bool found = false;
  // Reading back may meet what the reading met (an incomplete character): then there is no
  // position to tell.
  try {
    if (here != decltype(here)(-1) && is.seekg(0)) {
      const auto* file = dynamic_cast<std::basic_filebuf<Ch, Traits>*>(is.rdbuf());
      const auto& cvt = std::use_facet<std::codecvt<Ch, char, std::mbstate_t>>(is.getloc());
      const int width = file == nullptr || cvt.always_noconv() ? 1 : cvt.encoding();
      const off_type target = off_type(here);
      std::mbstate_t shift{};
      line = 1;
      column = 1;
      for (off_type at = 0; at < target;) {
        const auto c = is.rdbuf()->sbumpc();
        if (Traits::eq_int_type(c, Traits::eof()))
          break;
        const Ch ch = Traits::to_char_type(c);
        if (width > 0) {
          at += width;
        } else {
          char bytes[16];
          const Ch* from_next = nullptr;
          char* to_next = bytes;
          cvt.out(shift, &ch, &ch + 1, from_next, bytes, bytes + sizeof bytes, to_next);
          at += std::max<off_type>(1, to_next - bytes);
        }
        if (ch == Ch('\n')) {
          ++line;
          column = 1;
        } else {
          ++column;
        }
      }
      found = true;
    }
  } catch (...) {
    found = false;
  }
  is.clear();
  is.seekg(here);
  is.clear(state);
  return found;
}

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
