// basic_cstring: a non-owning view of a character range, never holding null pointers.
#ifndef ORMEL_TEST_UTILS_BASIC_CSTRING_HPP
#define ORMEL_TEST_UTILS_BASIC_CSTRING_HPP

#include <cstddef>
#include <ostream>
#include <string>
#include <type_traits>

namespace ormel {
namespace unit_test {

// A view of [begin, end). The text must outlive the view. A default-constructed view, or one
// built from a null pointer, points at one static empty string, so begin() is never null.
template <typename CharT> class basic_cstring {
  static_assert(std::is_const<CharT>::value, "basic_cstring views constant characters");

public:
  using value_type = std::remove_cv_t<CharT>;
  using pointer = CharT*;
  using iterator = CharT*;
  using const_iterator = CharT*;
  using size_type = std::size_t;
  using traits_type = std::char_traits<value_type>;
  using std_string = std::basic_string<value_type>;

  static constexpr size_type npos = static_cast<size_type>(-1);

  static pointer null_str() noexcept {
    static const value_type empty[1] = {};
    return empty;
  }

  basic_cstring() noexcept : begin_(null_str()), end_(begin_) {}
  basic_cstring(pointer s) noexcept // NOLINT: implicit by design, like std::string_view
      : begin_(s ? s : null_str()), end_(begin_ + (s ? traits_type::length(s) : 0)) {}
  basic_cstring(pointer s, size_type length) noexcept
      : begin_(s ? s : null_str()), end_(begin_ + (s ? length : 0)) {}
  basic_cstring(pointer first, pointer last) noexcept
      : begin_(first ? first : null_str()), end_(first ? last : begin_) {}
  basic_cstring(const std_string& s) noexcept // NOLINT: implicit by design
      : begin_(s.data()), end_(s.data() + s.size()) {}

  iterator begin() const noexcept { return begin_; }
  iterator end() const noexcept { return end_; }
  size_type size() const noexcept { return static_cast<size_type>(end_ - begin_); }
  bool is_empty() const noexcept { return begin_ == end_; }
  value_type operator[](size_type i) const noexcept { return begin_[i]; }

  // First and last character; 0 for an empty view.
  value_type front() const noexcept { return is_empty() ? value_type() : *begin_; }
  value_type back() const noexcept { return is_empty() ? value_type() : end_[-1]; }

  // Characters from begin_index up to end_index (a position, not a length) or the end.
  basic_cstring substr(size_type begin_index, size_type end_index = npos) const noexcept {
    if (begin_index > size())
      return basic_cstring();
    const size_type last = end_index < size() ? end_index : size();
    return last <= begin_index ? basic_cstring(begin_ + begin_index, size_type(0))
                               : basic_cstring(begin_ + begin_index, begin_ + last);
  }

  // Position of the first occurrence of other; npos when other is empty, longer or absent.
  size_type find(basic_cstring other) const noexcept {
    if (other.is_empty() || other.size() > size())
      return npos;
    for (size_type pos = 0; pos + other.size() <= size(); ++pos)
      if (traits_type::compare(begin_ + pos, other.begin_, other.size()) == 0)
        return pos;
    return npos;
  }

  // Drop n characters from the front or back (all when fewer remain).
  basic_cstring& trim_left(size_type n) noexcept {
    begin_ += n < size() ? n : size();
    return *this;
  }
  basic_cstring& trim_right(size_type n) noexcept {
    end_ -= n < size() ? n : size();
    return *this;
  }
  void clear() noexcept { begin_ = end_ = null_str(); }

  std_string str() const { return std_string(begin_, end_); }

  friend bool operator==(basic_cstring x, basic_cstring y) noexcept {
    return x.size() == y.size() && traits_type::compare(x.begin_, y.begin_, x.size()) == 0;
  }
  friend bool operator!=(basic_cstring x, basic_cstring y) noexcept { return !(x == y); }
  friend bool operator==(basic_cstring x, pointer y) noexcept { return x == basic_cstring(y); }
  friend bool operator==(pointer x, basic_cstring y) noexcept { return basic_cstring(x) == y; }
  friend bool operator!=(basic_cstring x, pointer y) noexcept { return !(x == y); }
  friend bool operator!=(pointer x, basic_cstring y) noexcept { return !(x == y); }
  friend bool operator==(basic_cstring x, const std_string& y) noexcept {
    return x == basic_cstring(y);
  }
  friend bool operator!=(basic_cstring x, const std_string& y) noexcept { return !(x == y); }

  // The shorter view is less; equal sizes compare character by character.
  friend bool operator<(basic_cstring x, basic_cstring y) noexcept {
    if (x.size() != y.size())
      return x.size() < y.size();
    return traits_type::compare(x.begin_, y.begin_, x.size()) < 0;
  }

  // Written as a std::string of the same characters would be (width and fill apply).
  friend std::basic_ostream<value_type>& operator<<(std::basic_ostream<value_type>& os,
                                                    basic_cstring s) {
    return os << std_string(s.begin_, s.end_);
  }

private:
  pointer begin_;
  pointer end_;
};

using const_string = basic_cstring<const char>;

} // namespace unit_test
} // namespace ormel

#endif
