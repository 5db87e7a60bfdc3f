// readwrite_property: a public value that reads as T and can be assigned by anyone.
#ifndef ORMEL_TEST_UTILS_CLASS_PROPERTIES_HPP
#define ORMEL_TEST_UTILS_CLASS_PROPERTIES_HPP

#include <ostream>
#include <utility>

namespace ormel {
namespace unit_test {

template <typename T> class readwrite_property {
public:
  readwrite_property() : value_() {}
  readwrite_property(T value) : value_(std::move(value)) {} // NOLINT: reads as its value

  operator const T&() const noexcept { return value_; } // NOLINT
  const T& get() const noexcept { return value_; }
  const T* operator->() const noexcept { return &value_; }
  T& value() noexcept { return value_; }

  readwrite_property& operator=(T value) {
    value_ = std::move(value);
    return *this;
  }
  void set(T value) { value_ = std::move(value); }

  template <typename U> friend bool operator==(const readwrite_property& p, const U& u) {
    return p.value_ == u;
  }
  template <typename U> friend bool operator!=(const readwrite_property& p, const U& u) {
    return !(p.value_ == u);
  }
  friend std::ostream& operator<<(std::ostream& os, const readwrite_property& p) {
    return os << p.value_;
  }

private:
  T value_;
};

} // namespace unit_test
} // namespace ormel

#endif
