// basic_text_iprimitive: primitive values and binary blocks read from narrow or wide text.
#ifndef ORMEL_ARCHIVE_BASIC_TEXT_IPRIMITIVE_HPP
#define ORMEL_ARCHIVE_BASIC_TEXT_IPRIMITIVE_HPP

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/detail/input_position.hpp>
#include <ormel/archive/detail/ios_state_savers.hpp>
#include <ormel/archive/detail/text_numbers.hpp>
#include <ormel/config.hpp>

#include <cstddef>
#include <istream>
#include <locale>
#include <optional>
#include <type_traits>

namespace ormel {
namespace archive {

// Borrows the stream for its lifetime and gives it back as it found it. Every operation first
// throws archive_exception code 8 if the stream has failed; a read that fails sets the stream's
// fail bit, which the next operation reports.
template <class IStream> class ORMEL_ARCHIVE_DECL basic_text_iprimitive {
public:
  using elem_type = typename IStream::char_type;

  void load(bool& t);
  void load(char& t);
  void load(signed char& t);
  void load(unsigned char& t);
  void load(wchar_t& t);
  void load(short& t) { load_number(t); }
  void load(unsigned short& t) { load_number(t); }
  void load(int& t) { load_number(t); }
  void load(unsigned int& t) { load_number(t); }
  void load(long& t) { load_number(t); }
  void load(unsigned long& t) { load_number(t); }
  void load(long long& t) { load_number(t); }
  void load(unsigned long long& t) { load_number(t); }
  // Floating values are read in the classic format, including the texts the stream writes for
  // infinities and NaNs ("inf", "-inf", "nan", "-nan"), which its own extraction refuses.
  void load(float& t) { load_number(t); }
  void load(double& t) { load_number(t); }
  void load(long double& t) { load_number(t); }

  void load_binary(void* address, std::size_t count);

  // Throws archive_exception code 8 ("stream error") if the stream has failed.
  void check_stream() const {
    if (is_.fail())
      throw archive_exception(archive_exception::stream_failed);
  }

  // Adds to a failure of loading the line and column the stream stands at, when it can tell.
  void locate(archive_exception& e) const {
    unsigned long line = 0;
    unsigned long column = 0;
    if (detail::text_position(is_, line, column))
      e.set_position(line, column);
  }

protected:
  basic_text_iprimitive(IStream& is, bool keep_locale);
  basic_text_iprimitive(const basic_text_iprimitive&) = delete;
  basic_text_iprimitive& operator=(const basic_text_iprimitive&) = delete;
  ~basic_text_iprimitive();

  IStream& is_;

private:
  template <class T> void load_number(T& t);
  // Skips white space as the stream's extraction does, then reads the longest run of
  // characters that may belong to a number, with or without letters, into text. Sets the
  // stream's fail bit and returns 0 when there is none or it is too long for any number.
  std::size_t read_number_text(char* text, bool letters);
  // True when the stream is good, tied to no stream, and its next character may begin a number
  // (as after an XML start tag): a sentry would then do nothing, so none is made.
  ORMEL_SYMBOL_LOCAL bool at_number(bool letters);

  detail::ios_flags_saver<IStream> flags_saver_;
  detail::ios_precision_saver<IStream> precision_saver_;

protected:
  std::optional<std::locale> archive_locale_;

private:
  detail::ios_locale_saver<IStream> locale_saver_;
};

template <class IStream> template <class T> void basic_text_iprimitive<IStream>::load_number(T& t) {
  check_stream();
  constexpr bool floating = std::is_floating_point<T>::value;
  if (!floating && !archive_locale_) {
    is_ >> t; // the stream's own locale may group digits
    return;
  }
  char text[detail::number_text_size];
  const std::size_t n = read_number_text(text, floating);
  if (n == 0)
    return;
  const char* first = text;
  if (*first == '+')
    ++first; // the stream's extraction takes a leading plus sign, from_chars does not
  if (!detail::parse_number(first, text + n, t))
    is_.setstate(std::ios_base::failbit);
}

} // namespace archive
} // namespace ormel

#endif
