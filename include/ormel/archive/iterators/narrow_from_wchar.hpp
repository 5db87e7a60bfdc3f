// narrow_from_wchar: yields the bytes of each wide character's multibyte form; append_narrow.
#ifndef ORMEL_ARCHIVE_ITERATORS_NARROW_FROM_WCHAR_HPP
#define ORMEL_ARCHIVE_ITERATORS_NARROW_FROM_WCHAR_HPP

#include <ormel/archive/iterators/dataflow_exception.hpp>
#include <ormel/archive/iterators/input_adaptor.hpp>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <utility>

namespace ormel {
namespace archive {
namespace iterators {

namespace detail {
// The byte of a character in a single-byte locale: the character's value, up to 255.
inline char single_byte(wchar_t w) {
  if (code_of(w) > 0xFF)
    throw dataflow_exception(dataflow_exception::bad_mb_conversion);
  return static_cast<char>(code_of(w));
}
} // namespace detail

// The conversion is that of the process's multibyte locale (setlocale's LC_CTYPE). In a
// single-byte locale such as "C" a character below 256 becomes the byte of its value. A
// character with no multibyte form raises dataflow_exception bad_mb_conversion rather than
// vanishing from the text.
//   std::string s(narrow_from_wchar<const wchar_t*>(w), narrow_from_wchar<const wchar_t*>(w + n));
template <class Base>
class narrow_from_wchar : public detail::input_adaptor<narrow_from_wchar<Base>, char> {
public:
  narrow_from_wchar() = default;

  template <class... T, detail::if_constructs<Base, T...> = 0>
  explicit narrow_from_wchar(T&&... args) : base_(std::forward<T>(args)...) {}

  char operator*() const {
    fill();
    return buffer_[index_];
  }

  narrow_from_wchar& operator++() {
    fill();
    if (++index_ == count_) {
      ++base_;
      index_ = 0;
      filled_ = false;
    }
    return *this;
  }

  friend bool operator==(const narrow_from_wchar& a, const narrow_from_wchar& b) {
    return a.base_ == b.base_ && a.index_ == b.index_;
  }

private:
  void fill() const {
    if (filled_)
      return;
    const wchar_t w = *base_;
    if (MB_CUR_MAX == 1) {
      buffer_[0] = detail::single_byte(w);
      count_ = 1;
    } else {
      std::mbstate_t state{};
      count_ = std::wcrtomb(buffer_, w, &state);
      if (count_ == static_cast<std::size_t>(-1))
        throw dataflow_exception(dataflow_exception::bad_mb_conversion);
    }
    filled_ = true;
  }

  mutable Base base_{};
  mutable char buffer_[MB_LEN_MAX] = {};
  mutable std::size_t count_ = 0; // bytes of the current character
  std::size_t index_ = 0;         // the next of them to yield
  mutable bool filled_ = false;
};

// Appends the multibyte form of [first, last) to out, as narrow_from_wchar yields it; in a
// single-byte locale without an iterator per character.
inline void append_narrow(std::string& out, const wchar_t* first, const wchar_t* last) {
  if (MB_CUR_MAX != 1) {
    out.append(narrow_from_wchar<const wchar_t*>(first), narrow_from_wchar<const wchar_t*>(last));
    return;
  }
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(last - first));
  try {
    std::transform(first, last, &out[at], detail::single_byte);
  } catch (...) {
    out.resize(at);
    throw;
  }
}

} // namespace iterators
} // namespace archive
} // namespace ormel

#endif
