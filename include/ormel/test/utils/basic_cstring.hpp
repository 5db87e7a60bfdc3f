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
    static value_type const empty[1] = {};
    return empty;
  }

  basic_cstring() noexcept : m_begin(null_str()), m_end(m_begin) {}
  basic_cstring(pointer s) noexcept // NOLINT: implicit by design, like std::string_view
      : m_begin(s ? s : null_str()), m_end(m_begin + (s ? traits_type::length(s) : 0)) {}
  basic_cstring(pointer s, size_type length) noexcept
      : m_begin(s ? s : null_str()), m_end(m_begin + (s ? length : 0)) {}
  basic_cstring(pointer first, pointer last) noexcept
      : m_begin(first ? first : null_str()), m_end(first ? last : m_begin) {}
  basic_cstring(std_string const& s) noexcept // NOLINT: implicit by design
      : m_begin(s.data()), m_end(s.data() + s.size()) {}

  iterator begin() const noexcept { return m_begin; }
  iterator end() const noexcept { return m_end; }
  size_type size() const noexcept { return static_cast<size_type>(m_end - m_begin); }
  bool is_empty() const noexcept { return m_begin == m_end; }
  value_type operator[](size_type i) const noexcept { return m_begin[i]; }

  // First and last character; 0 for an empty view.
  value_type front() const noexcept { return is_empty() ? value_type() : *m_begin; }
  value_type back() const noexcept { return is_empty() ? value_type() : m_end[-1]; }

  // Characters from begin_index up to end_index (a position, not a length) or the end.
  basic_cstring substr(size_type begin_index, size_type end_index = npos) const noexcept {
    if (begin_index > size())
      return basic_cstring();
    size_type const last = end_index < size() ? end_index : size();
    return last <= begin_index ? basic_cstring(m_begin + begin_index, size_type(0))
                               : basic_cstring(m_begin + begin_index, m_begin + last);
  }

  // Position of the first occurrence of other; npos when other is empty, longer or absent.
  size_type find(basic_cstring other) const noexcept {
    if (other.is_empty() || other.size() > size())
      return npos;
    for (size_type pos = 0; pos + other.size() <= size(); ++pos)
      if (traits_type::compare(m_begin + pos, other.m_begin, other.size()) == 0)
        return pos;
    return npos;
  }

  // Drop n characters from the front or back (all when fewer remain).
  basic_cstring& trim_left(size_type n) noexcept {
    m_begin += n < size() ? n : size();
    return *this;
  }
  basic_cstring& trim_right(size_type n) noexcept {
    m_end -= n < size() ? n : size();
    return *this;
  }
  void clear() noexcept { m_begin = m_end = null_str(); }

  std_string str() const { return std_string(m_begin, m_end); }

  friend bool operator==(basic_cstring x, basic_cstring y) noexcept {
    return x.size() == y.size() && traits_type::compare(x.m_begin, y.m_begin, x.size()) == 0;
  }
  friend bool operator!=(basic_cstring x, basic_cstring y) noexcept { return !(x == y); }
  friend bool operator==(basic_cstring x, pointer y) noexcept { return x == basic_cstring(y); }
  friend bool operator==(pointer x, basic_cstring y) noexcept { return basic_cstring(x) == y; }
  friend bool operator!=(basic_cstring x, pointer y) noexcept { return !(x == y); }
  friend bool operator!=(pointer x, basic_cstring y) noexcept { return !(x == y); }
  friend bool operator==(basic_cstring x, std_string const& y) noexcept {
    return x == basic_cstring(y);
  }
  friend bool operator!=(basic_cstring x, std_string const& y) noexcept { return !(x == y); }

  // The shorter view is less; equal sizes compare character by character.
  friend bool operator<(basic_cstring x, basic_cstring y) noexcept {
    if (x.size() != y.size())
      return x.size() < y.size();
    return traits_type::compare(x.m_begin, y.m_begin, x.size()) < 0;
  }

  // Written as a std::string of the same characters would be (width and fill apply).
  friend std::basic_ostream<value_type>& operator<<(std::basic_ostream<value_type>& os,
                                                    basic_cstring s) {
    return os << std_string(s.m_begin, s.m_end);
  }

private:
  pointer m_begin;
  pointer m_end;
};

using const_string = basic_cstring<char const>;

} // namespace unit_test
} // namespace ormel

#endif
