// wchar_from_mb: groups narrow bytes into multibyte characters and yields wide characters.
#ifndef ORMEL_ARCHIVE_ITERATORS_WCHAR_FROM_MB_HPP
#define ORMEL_ARCHIVE_ITERATORS_WCHAR_FROM_MB_HPP

#include <ormel/archive/iterators/dataflow_exception.hpp>
#include <ormel/archive/iterators/input_adaptor.hpp>

#include <cstdlib>
#include <cwchar>

namespace ormel {
namespace archive {
namespace iterators {

namespace detail {
// The conversion of a single-byte locale: each byte from first up to last or the first NUL
// becomes the wide character of its value at to. Returns the number of characters stored.
inline std::size_t from_single_bytes(const char* first, const char* last, wchar_t* to) {
  std::size_t n = 0;
  for (; first + n != last && first[n] != '\0'; ++n)
    to[n] = static_cast<wchar_t>(static_cast<unsigned char>(first[n]));
  return n;
}
} // namespace detail

// The conversion is that of the process's multibyte locale (setlocale's LC_CTYPE), never a
// stream's. In a single-byte locale such as "C" each byte becomes the wide character of its
// value, so every byte string converts; in a multibyte locale the C library converts. A NUL
// byte, an invalid sequence, or a sequence cut by the end position raises dataflow_exception
// bad_mb_conversion. Without an end position the base must hold whole characters.
//   using translator = wchar_from_mb<xml_escape<const char*>>;
//   std::copy(translator(s, s + n), translator(s + n), out);
template <class Base>
class wchar_from_mb : public detail::input_adaptor<wchar_from_mb<Base>, wchar_t>,
                      public detail::bounded_position<Base> {
public:
  wchar_from_mb() = default;

  using detail::bounded_position<Base>::bounded_position;

  wchar_t operator*() const {
    if (!computed_)
      compute();
    return current_;
  }

  wchar_from_mb& operator++() {
    if (!computed_)
      compute();
    ++base_;
    computed_ = false;
    return *this;
  }

  friend bool operator==(const wchar_from_mb& a, const wchar_from_mb& b) {
    return a.base_ == b.base_;
  }

private:
  [[noreturn]] static void fail() {
    throw dataflow_exception(dataflow_exception::bad_mb_conversion);
  }

  // Leaves base_ at the last byte of the character.
  void compute() const {
    if (MB_CUR_MAX == 1) {
      const char byte = static_cast<char>(*base_);
      if (detail::from_single_bytes(&byte, &byte + 1, &current_) != 1)
        fail();
    } else {
      std::mbstate_t state{};
      for (std::size_t bytes = 1;; ++bytes) {
        const char byte = static_cast<char>(*base_);
        const std::size_t r = std::mbrtowc(&current_, &byte, 1, &state);
        if (r != static_cast<std::size_t>(-2)) {
          if (r == 0 || r == static_cast<std::size_t>(-1))
            fail();
          break;
        }
        ++base_;
        if (bytes == MB_CUR_MAX || at_end())
          fail();
      }
    }
    computed_ = true;
  }

  using detail::bounded_position<Base>::base_;
  using detail::bounded_position<Base>::at_end;

  mutable wchar_t current_ = 0;
  mutable bool computed_ = false;
};

} // namespace iterators
} // namespace archive
} // namespace ormel

#endif
