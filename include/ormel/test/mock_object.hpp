// The mock-object side of interaction-based testing: reports to the current itest::manager.
#ifndef ORMEL_TEST_MOCK_OBJECT_HPP
#define ORMEL_TEST_MOCK_OBJECT_HPP

#include <ormel/test/interaction_manager.hpp>

#include <sstream>
#include <string>
#include <type_traits>

namespace ormel {
namespace itest {

// A scope reported as entered for the lifetime of the object.
class scope_guard {
public:
  scope_guard(const_string file, unsigned int line_num, const_string scope_name)
      : point_(manager::instance().enter_scope(file, line_num, scope_name)) {}
  ~scope_guard() { manager::instance().leave_scope(point_); }
  scope_guard(const scope_guard&) = delete;
  scope_guard& operator=(const scope_guard&) = delete;

private:
  unsigned int point_;
};

// What a mock returns: the manager's answer read as a T, or default_value when the manager
// leaves it to the mock (an empty answer). The default is offered in its printed form.
template <typename T> T mock_return_value(const T& default_value) {
  std::ostringstream printed;
  printed << default_value;
  const std::string answer = manager::instance().return_value(printed.str());
  if (answer.empty())
    return default_value;
  if constexpr (std::is_same<T, std::string>::value) {
    return answer;
  } else {
    std::istringstream in(answer);
    T value{};
    if (!(in >> value) || in.peek() != std::char_traits<char>::eof())
      throw bad_conversion(answer, typeid(T).name());
    return value;
  }
}

} // namespace itest
} // namespace ormel

#define ORMEL_ITEST_FILE_ ::ormel::itest::const_string(__FILE__, sizeof(__FILE__) - 1)
#define ORMEL_ITEST_JOIN_I_(a, b) a##b
#define ORMEL_ITEST_JOIN_(a, b) ORMEL_ITEST_JOIN_I_(a, b)

// A place where the mocked operation could fail; the tester makes it throw there.
#define ORMEL_ITEST_EPOINT(description)                                                            \
  ::ormel::itest::manager::instance().exception_point(ORMEL_ITEST_FILE_, __LINE__, description)
// A choice the mock leaves to the manager: true or false.
#define ORMEL_ITEST_DPOINT()                                                                       \
  ::ormel::itest::manager::instance().decision_point(ORMEL_ITEST_FILE_, __LINE__)
// The rest of the enclosing block is a scope of this name.
#define ORMEL_ITEST_SCOPE(scope_name)                                                              \
  const ::ormel::itest::scope_guard ORMEL_ITEST_JOIN_(ormel_itest_scope_, __LINE__)(               \
      ORMEL_ITEST_FILE_, __LINE__, #scope_name)
// Data handed to the mock, as text.
#define ORMEL_ITEST_DATA_FLOW(d) ::ormel::itest::manager::instance().data_flow(d)
// The value the mock returns, default_value unless the manager answers.
#define ORMEL_ITEST_RETURN(type, default_value)                                                    \
  ::ormel::itest::mock_return_value<type>(default_value)
// A block the mock hands out or takes back, for mocks with allocators of their own.
#define ORMEL_ITEST_ALLOCATED(p, size)                                                             \
  ::ormel::itest::manager::instance().allocated(ORMEL_ITEST_FILE_, __LINE__, p,                    \
                                                static_cast<unsigned int>(size))
#define ORMEL_ITEST_FREED(p) ::ormel::itest::manager::instance().freed(p)

// Defined in exactly one source file of a test program before this header, ORMEL_ITEST_NEW_DELETE
// replaces the global operator new and delete with ones that report every block to the current
// manager, so that the exception-safety tester sees leaks of plain new. Programs that do not
// define it keep the standard operators and pay nothing.
#ifdef ORMEL_ITEST_NEW_DELETE
#include <cstdlib>
#include <new>

namespace ormel {
namespace itest {
namespace detail {
inline void* reported_alloc(std::size_t size) {
  void* const p = std::malloc(size ? size : 1);
  if (!p)
    throw std::bad_alloc();
  manager::instance().allocated(const_string(), 0, p, static_cast<unsigned int>(size));
  return p;
}
inline void reported_free(void* p) noexcept {
  if (!p)
    return;
  manager::instance().freed(p);
  std::free(p);
}
} // namespace detail
} // namespace itest
} // namespace ormel

void* operator new(std::size_t size) { return ::ormel::itest::detail::reported_alloc(size); }
void* operator new[](std::size_t size) { return ::ormel::itest::detail::reported_alloc(size); }
void operator delete(void* p) noexcept { ::ormel::itest::detail::reported_free(p); }
void operator delete[](void* p) noexcept { ::ormel::itest::detail::reported_free(p); }
void operator delete(void* p, std::size_t) noexcept { ::ormel::itest::detail::reported_free(p); }
void operator delete[](void* p, std::size_t) noexcept { ::ormel::itest::detail::reported_free(p); }
#endif

#endif
