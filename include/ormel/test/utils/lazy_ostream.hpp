// lazy_ostream: a chain of streamed values rendered only when the chain is written.
#ifndef ORMEL_TEST_UTILS_LAZY_OSTREAM_HPP
#define ORMEL_TEST_UTILS_LAZY_OSTREAM_HPP

#include <ormel/config.hpp>

#include <ostream>

namespace ormel {
namespace unit_test {

// The start of a chain. Links are temporaries referring to each other and to the values, so a
// chain is rendered within the full expression that built it, or never.
// The destructor is the library's, and with it the class's virtual table: a test file does
// not carry a copy.
class ORMEL_TEST_DECL lazy_ostream {
public:
  static const lazy_ostream& instance() {
    static const lazy_ostream start;
    return start;
  }

  friend std::ostream& operator<<(std::ostream& os, const lazy_ostream& chain) { return chain(os); }

  virtual std::ostream& operator()(std::ostream& os) const { return os; }
  virtual ~lazy_ostream();

  bool empty() const noexcept { return empty_; }

protected:
  constexpr explicit lazy_ostream(bool empty = true) noexcept : empty_(empty) {}
  lazy_ostream(const lazy_ostream&) = default;

private:
  bool empty_;
};

template <typename T> class lazy_ostream_impl final : public lazy_ostream {
public:
  lazy_ostream_impl(const lazy_ostream& prev, T value)
      : lazy_ostream(false), prev_(prev), value_(value) {}

  std::ostream& operator()(std::ostream& os) const override { return prev_(os) << value_; }

private:
  const lazy_ostream& prev_;
  T value_;
};

template <typename T>
inline lazy_ostream_impl<const T&> operator<<(const lazy_ostream& prev, const T& value) {
  return lazy_ostream_impl<const T&>(prev, value);
}

// Manipulators such as std::endl are function pointers, kept by value.
inline lazy_ostream_impl<std::ostream& (*)(std::ostream&)>
operator<<(const lazy_ostream& prev, std::ostream& (*manip)(std::ostream&)) {
  return lazy_ostream_impl<std::ostream& (*)(std::ostream&)>(prev, manip);
}

} // namespace unit_test
} // namespace ormel

#endif
