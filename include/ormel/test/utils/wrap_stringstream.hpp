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

  out_stream& stream() { return m_stream; }
  // Lets a temporary be streamed into: wrap_stringstream().ref() << a << b.
  basic_wrap_stringstream& ref() { return *this; }

  // Copies the text written so far into the held string.
  string_type const& str() {
    m_str = m_stream.str();
    return m_str;
  }

private:
  out_stream m_stream;
  string_type m_str;
};

template <typename CharT, typename T>
inline basic_wrap_stringstream<CharT>& operator<<(basic_wrap_stringstream<CharT>& wrap,
                                                  T const& value) {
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
