// lazy_ostream: a chain of streamed values rendered only when the chain is written.
#ifndef ORMEL_TEST_UTILS_LAZY_OSTREAM_HPP
#define ORMEL_TEST_UTILS_LAZY_OSTREAM_HPP

#include <ostream>

namespace ormel {
namespace unit_test {

// The start of a chain. Links are temporaries referring to each other and to the values, so a
// chain is rendered within the full expression that built it, or never.
class lazy_ostream {
public:
  static lazy_ostream const& instance() {
    static lazy_ostream const start;
    return start;
  }

  friend std::ostream& operator<<(std::ostream& os, lazy_ostream const& chain) {
    return chain(os);
  }

  virtual std::ostream& operator()(std::ostream& os) const { return os; }
  virtual ~lazy_ostream() = default;

  bool empty() const noexcept { return m_empty; }

protected:
  explicit lazy_ostream(bool empty = true) noexcept : m_empty(empty) {}
  lazy_ostream(lazy_ostream const&) = default;

private:
  bool m_empty;
};

template <typename T> class lazy_ostream_impl final : public lazy_ostream {
public:
  lazy_ostream_impl(lazy_ostream const& prev, T value) : lazy_ostream(false), m_prev(prev), m_value(value) {}

  std::ostream& operator()(std::ostream& os) const override { return m_prev(os) << m_value; }

private:
  lazy_ostream const& m_prev;
  T m_value;
};

template <typename T>
inline lazy_ostream_impl<T const&> operator<<(lazy_ostream const& prev, T const& value) {
  return lazy_ostream_impl<T const&>(prev, value);
}

// Manipulators such as std::endl are function pointers, kept by value.
inline lazy_ostream_impl<std::ostream& (*)(std::ostream&)>
operator<<(lazy_ostream const& prev, std::ostream& (*manip)(std::ostream&)) {
  return lazy_ostream_impl<std::ostream& (*)(std::ostream&)>(prev, manip);
}

} // namespace unit_test
} // namespace ormel

#endif
