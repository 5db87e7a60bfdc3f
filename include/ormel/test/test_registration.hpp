// Registration of test units: automatic and fixture test cases and suites, global fixtures,
// and the helpers that build a tree by hand.
#ifndef ORMEL_TEST_TEST_REGISTRATION_HPP
#define ORMEL_TEST_TEST_REGISTRATION_HPP

#include <ormel/test/unit_test_suite.hpp>
#include <ormel/test/utils/basic_cstring.hpp>
#include <ormel/test/utils/callback.hpp>

#include <memory>

namespace ormel {
namespace unit_test {

// A test case running test_func, named after name with one leading '&' dropped.
inline test_case* make_test_case(const callback0<>& test_func, const_string name,
                                 const_string file = const_string(), std::size_t line = 0) {
  return new test_case(ut_detail::normalize_test_case_name(name), test_func, file, line);
}

namespace ut_detail {

// The fixture of a test case that has none.
struct nil_t {};

// A global fixture: F is set up when the run starts and torn down when it finishes.
template <typename F> class global_fixture_impl final : public global_fixture {
public:
  void test_start(unsigned long) override { fixture_ = std::make_unique<F>(); }
  void test_finish() override { fixture_.reset(); }

private:
  std::unique_ptr<F> fixture_;
};

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

// The fixture of the automatic test cases at namespace scope; a fixture suite declares its own.
using ormel_auto_test_case_fixture = ::ormel::unit_test::ut_detail::nil_t;

#define ORMEL_TEST_REG_JOIN_I_(a, b) a##b
#define ORMEL_TEST_REG_JOIN_(a, b) ORMEL_TEST_REG_JOIN_I_(a, b)

// The body is a member of a class derived from the fixture, so the fixture's members are in
// scope; the fixture is built and destroyed inside the monitored test case. The class has
// internal linkage, like the rest of the registration, so fixtures may too and test cases of
// the same name in other files do not clash.
#define ORMEL_TEST_CASE_REGISTRATION_(test_name, F, n)                                             \
  namespace {                                                                                      \
  struct test_name : public F {                                                                    \
    void test_method();                                                                            \
  };                                                                                               \
  }                                                                                                \
  static void ORMEL_TEST_REG_JOIN_(test_name, _ormel_invoker)() { test_name().test_method(); }     \
  static ::ormel::unit_test::ut_detail::auto_test_unit_registrar ORMEL_TEST_REG_JOIN_(             \
      test_name, _ormel_registrar)(                                                                \
      new ::ormel::unit_test::test_case(                                                           \
          #test_name, &ORMEL_TEST_REG_JOIN_(test_name, _ormel_invoker), __FILE__, __LINE__),       \
      n);                                                                                          \
  void test_name::test_method()

#define ORMEL_AUTO_TEST_CASE(test_name)                                                            \
  ORMEL_TEST_CASE_REGISTRATION_(test_name, ormel_auto_test_case_fixture, 0)
// A test case expected to fail n of its assertions.
#define ORMEL_AUTO_TEST_CASE_EXPECTED_FAILURES(test_name, n)                                       \
  ORMEL_TEST_CASE_REGISTRATION_(test_name, ormel_auto_test_case_fixture, n)
#define ORMEL_FIXTURE_TEST_CASE(test_name, F) ORMEL_TEST_CASE_REGISTRATION_(test_name, F, 0)

// A suite is a namespace: reopening one adds to the same suite.
#define ORMEL_AUTO_TEST_SUITE(suite_name)                                                          \
  namespace suite_name {                                                                           \
  static ::ormel::unit_test::ut_detail::auto_test_unit_registrar                                   \
      ORMEL_TEST_REG_JOIN_(ormel_suite_registrar_,                                                 \
                           __LINE__)(::ormel::unit_test::const_string(#suite_name), __FILE__,      \
                                     __LINE__);
// Every automatic test case of the suite derives from F, also where the suite's namespace is
// reopened later with ORMEL_AUTO_TEST_SUITE.
#define ORMEL_FIXTURE_TEST_SUITE(suite_name, F)                                                    \
  ORMEL_AUTO_TEST_SUITE(suite_name)                                                                \
  using ormel_auto_test_case_fixture = F;
#define ORMEL_AUTO_TEST_SUITE_END()                                                                \
  static ::ormel::unit_test::ut_detail::auto_test_unit_registrar ORMEL_TEST_REG_JOIN_(             \
      ormel_suite_end_, __LINE__)(1);                                                              \
  }

#define ORMEL_GLOBAL_FIXTURE(F)                                                                    \
  static ::ormel::unit_test::ut_detail::global_fixture_impl<F> ORMEL_TEST_REG_JOIN_(               \
      ormel_global_fixture_, __LINE__)

// For trees built by hand in the initialisation function.
#define ORMEL_TEST_CASE(function)                                                                  \
  ::ormel::unit_test::make_test_case(::ormel::unit_test::callback0<>(function), #function,         \
                                     __FILE__, __LINE__)
#define ORMEL_TEST_SUITE(suite_name)                                                               \
  (new ::ormel::unit_test::test_suite(suite_name, __FILE__, __LINE__))

#endif
