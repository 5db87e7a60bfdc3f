// singleton: the base of the process-wide services, one object of each per process.
#ifndef ORMEL_TEST_UTILS_SINGLETON_HPP
#define ORMEL_TEST_UTILS_SINGLETON_HPP

#include <ormel/config.hpp>

namespace ormel {
namespace unit_test {

// Derived makes its constructor private and befriends singleton<Derived>. instance() is
// exported so that the library and the program share the one function-local static object.
template <typename Derived> class ORMEL_SYMBOL_EXPORT singleton {
public:
  ORMEL_SYMBOL_EXPORT static Derived& instance() {
    static Derived the_instance;
    return the_instance;
  }

  singleton(const singleton&) = delete;
  singleton& operator=(const singleton&) = delete;

protected:
  singleton() = default;
  ~singleton() = default;
};

} // namespace unit_test
} // namespace ormel

#endif
