// basic_wrap_stringstream: an output string stream that can be streamed into and read back.
#ifndef ORMEL_TEST_UTILS_WRAP_STRINGSTREAM_HPP
#define ORMEL_TEST_UTILS_WRAP_STRINGSTREAM_HPP

#include <sstream>
#include <string>

namespace ormel {

template <typename CharT> class basic_wrap_stringstream {
public:
  using out_stream = std::basic_ostringstream<CharT>;
  using string_type = std::basic_string<CharT>;

  basic_wrap_stringstream() : stream_(), str_() {}

  out_stream& stream() { return stream_; }
  // Lets a temporary be streamed into: wrap_stringstream().ref() << a << b.
  basic_wrap_stringstream& ref() { return *this; }

  // Copies the text written so far into the held string.
  const string_type& str() {
    str_ = stream_.str();
    return str_;
  }

private:
  out_stream stream_;
  string_type str_;
};

template <typename CharT, typename T>
inline basic_wrap_stringstream<CharT>& operator<<(basic_wrap_stringstream<CharT>& wrap,
                                                  const T& value) {
  wrap.stream() << value;
  return wrap;
}

template <typename CharT>
inline basic_wrap_stringstream<CharT>&
operator<<(basic_wrap_stringstream<CharT>& wrap,
           std::basic_ostream<CharT>& (*manip)(std::basic_ostream<CharT>&)) {
  wrap.stream() << manip;
  return wrap;
}

template <typename CharT>
inline basic_wrap_stringstream<CharT>& operator<<(basic_wrap_stringstream<CharT>& wrap,
                                                  basic_wrap_stringstream<CharT>& other) {
  wrap.stream() << other.str();
  return wrap;
}

using wrap_stringstream = basic_wrap_stringstream<char>;
using wrap_wstringstream = basic_wrap_stringstream<wchar_t>;

} // namespace ormel

#endif
