// basic_wrap_stringstream: an output string stream that can be streamed into and read back,
// declared without <sstream>; its string stream is built inside the library.
#ifndef ORMEL_TEST_UTILS_WRAP_STRINGSTREAM_FWD_HPP
#define ORMEL_TEST_UTILS_WRAP_STRINGSTREAM_FWD_HPP

#include <ormel/config.hpp>

#include <iosfwd>
#include <memory>
#include <ostream>
#include <string>

namespace ormel {

// Instantiated in the library for char and wchar_t. stream() is the string stream itself, which
// is complete only where <sstream> is included (<ormel/test/utils/wrap_stringstream.hpp> does);
// ostream() is the same stream as an output stream, which is all that streaming values needs.
template <typename CharT> class ORMEL_TEST_DECL basic_wrap_stringstream {
public:
  using out_stream = std::basic_ostringstream<CharT>;
  using string_type = std::basic_string<CharT>;

  basic_wrap_stringstream();
  ~basic_wrap_stringstream();
  // The moved-from wrapper gets a new, empty stream; allocating it may throw.
  // NOLINTNEXTLINE(performance-noexcept-move-constructor)
  basic_wrap_stringstream(basic_wrap_stringstream&& other);
  basic_wrap_stringstream& operator=(basic_wrap_stringstream&& other) noexcept;
  basic_wrap_stringstream(const basic_wrap_stringstream&) = delete;
  basic_wrap_stringstream& operator=(const basic_wrap_stringstream&) = delete;

  out_stream& stream() noexcept { return *stream_; }
  std::basic_ostream<CharT>& ostream() noexcept;
  // Lets a temporary be streamed into: wrap_stringstream().ref() << a << b.
  basic_wrap_stringstream& ref() noexcept { return *this; }

  // Copies the text written so far into the held string.
  const string_type& str();

private:
  // Never null. Held through a pointer, so that a test file does not need the stream's
  // definition (the members that do are the library's).
  std::unique_ptr<out_stream> stream_;
  string_type str_;
};

extern template class basic_wrap_stringstream<char>;
extern template class basic_wrap_stringstream<wchar_t>;

template <typename CharT, typename T>
inline basic_wrap_stringstream<CharT>& operator<<(basic_wrap_stringstream<CharT>& wrap,
                                                  const T& value) {
  wrap.ostream() << value;
  return wrap;
}

template <typename CharT>
inline basic_wrap_stringstream<CharT>&
operator<<(basic_wrap_stringstream<CharT>& wrap,
           std::basic_ostream<CharT>& (*manip)(std::basic_ostream<CharT>&)) {
  wrap.ostream() << manip;
  return wrap;
}

template <typename CharT>
inline basic_wrap_stringstream<CharT>& operator<<(basic_wrap_stringstream<CharT>& wrap,
                                                  basic_wrap_stringstream<CharT>& other) {
  wrap.ostream() << other.str();
  return wrap;
}

using wrap_stringstream = basic_wrap_stringstream<char>;
using wrap_wstringstream = basic_wrap_stringstream<wchar_t>;

} // namespace ormel

#endif
