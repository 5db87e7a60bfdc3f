// basic_text_oprimitive: primitive values and binary blocks as text on a narrow or wide stream.
#ifndef ORMEL_ARCHIVE_BASIC_TEXT_OPRIMITIVE_HPP
#define ORMEL_ARCHIVE_BASIC_TEXT_OPRIMITIVE_HPP

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/detail/ios_state_savers.hpp>
#include <ormel/archive/detail/text_numbers.hpp>
#include <ormel/config.hpp>

#include <cstddef>
#include <locale>
#include <memory>
#include <optional>
#include <ostream>
#include <type_traits>

namespace ormel {
namespace archive {

// Borrows the stream for its lifetime and gives it back with the flags, precision and locale
// it had. Every operation first throws archive_exception code 8 if the stream has failed.
template <class OStream> class ORMEL_ARCHIVE_DECL basic_text_oprimitive {
public:
  using elem_type = typename OStream::char_type;

  void save(bool t);
  void save(char t);
  void save(signed char t);
  void save(unsigned char t);
  void save(wchar_t t);
  void save(float t);
  void save(double t);
  void save(short t) { save_integer(t); }
  void save(unsigned short t) { save_integer(t); }
  void save(int t) { save_integer(t); }
  void save(unsigned int t) { save_integer(t); }
  void save(long t) { save_integer(t); }
  void save(unsigned long t) { save_integer(t); }
  void save(long long t) { save_integer(t); }
  void save(unsigned long long t) { save_integer(t); }
  void save(long double t);

  void put(int c) { write(static_cast<elem_type>(c)); }
  void put(const char* s);
  // The size characters of s, each byte the character of its signed value (markup is ASCII).
  void put(const char* s, std::size_t size);
  void save_binary(const void* address, std::size_t count);

  // Hands the output gathered so far (see gather) to the stream.
  void flush_gathered();
  // The same, for a destructor or an exception on its way: raises nothing.
  void flush_gathered_quietly() noexcept;

  // Throws archive_exception code 8 ("stream error") if the stream has failed.
  void check_stream() const {
    if (os_.fail())
      throw archive_exception(archive_exception::stream_failed);
  }

protected:
  basic_text_oprimitive(OStream& os, bool keep_locale);
  basic_text_oprimitive(const basic_text_oprimitive&) = delete;
  basic_text_oprimitive& operator=(const basic_text_oprimitive&) = delete;
  ~basic_text_oprimitive();

  // From now on output collects in a buffer of the archive's own and reaches the stream when
  // the buffer fills or flush_gathered() is called; the XML archives, whose output is many
  // small pieces, gather. Whatever writes to the stream itself must flush first.
  void gather();
  void write(elem_type c) {
    if (next_ == end_) {
      if (!gathered_) {
        stream_write(&c, 1);
        return;
      }
      flush_gathered();
    }
    *next_++ = c;
  }
  void write(const elem_type* s, std::size_t size);

  OStream& os_;

private:
  // Hands characters to the stream as its unformatted output would, without a sentry for each
  // write while the stream is good, tied to nothing and not unit-buffered.
  void stream_write(const elem_type* s, std::size_t size);

  template <class T> void save_integer(T t);
  // Sets the precision to digits and writes t in the stream's floating notation.
  template <class T> void save_floating(T t, int digits);
  // Writes the narrow text of a number the way the stream's insertion would.
  void write_digits(const char* first, const char* last);
  // The classic number format applies when the archive installed its own locale and the
  // stream's flags ask for nothing beyond it; then numbers are formatted without the stream.
  bool plain_format(std::ios_base::fmtflags extra) const;

  detail::ios_flags_saver<OStream> flags_saver_;
  detail::ios_precision_saver<OStream> precision_saver_;

protected:
  // The locale the archive installed, if it installed one (the XML archives set it themselves).
  std::optional<std::locale> archive_locale_;

private:
  detail::ios_locale_saver<OStream> locale_saver_;

  static constexpr std::size_t gather_size = 8192;
  std::unique_ptr<elem_type[]> gathered_; // null while output goes to the stream at once
  elem_type* next_ = nullptr;
  elem_type* end_ = nullptr;
};

template <class OStream> template <class T> void basic_text_oprimitive<OStream>::save_integer(T t) {
  check_stream();
  if (plain_format({})) {
    char text[detail::number_text_size] = {}; // zeroed: GCC cannot see to_chars fill it
    write_digits(text, std::to_chars(text, text + sizeof text, t).ptr);
  } else {
    flush_gathered();
    os_ << t;
  }
}

template <class OStream>
template <class T>
void basic_text_oprimitive<OStream>::save_floating(T t, int digits) {
  check_stream();
  os_.precision(digits);
  if (plain_format(std::ios_base::floatfield | std::ios_base::showpoint)) {
    char text[detail::number_text_size] = {}; // zeroed: GCC cannot see to_chars fill it
    write_digits(
        text, std::to_chars(text, text + sizeof text, t, std::chars_format::general, digits).ptr);
  } else {
    flush_gathered();
    os_ << t;
  }
}

} // namespace archive
} // namespace ormel

#endif
