// readwrite_property: a public value that reads as T and can be assigned by anyone.
#ifndef ORMEL_TEST_UTILS_CLASS_PROPERTIES_HPP
#define ORMEL_TEST_UTILS_CLASS_PROPERTIES_HPP

#include <ostream>
#include <utility>

namespace ormel {
namespace unit_test {

template <typename T> class readwrite_property {
public:
  readwrite_property() : m_value() {}
  readwrite_property(T value) : m_value(std::move(value)) {} // NOLINT: reads as its value

  operator T const&() const noexcept { return m_value; } // NOLINT
  T const& get() const noexcept { return m_value; }
  T const* operator->() const noexcept { return &m_value; }
  T& value() noexcept { return m_value; }

  readwrite_property& operator=(T value) {
    m_value = std::move(value);
    return *this;
  }
  void set(T value) { m_value = std::move(value); }

  template <typename U> friend bool operator==(readwrite_property const& p, U const& u) {
    return p.m_value == u;
  }
  template <typename U> friend bool operator!=(readwrite_property const& p, U const& u) {
    return !(p.m_value == u);
  }
  friend std::ostream& operator<<(std::ostream& os, readwrite_property const& p) {
    return os << p.m_value;
  }

private:
  T m_value;
};

} // namespace unit_test
} // namespace ormel

#endif
