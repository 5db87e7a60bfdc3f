// Registration of test units: automatic and fixture test cases and suites, global fixtures,
// and the helpers that build a tree by hand.
#ifndef ORMEL_TEST_TEST_REGISTRATION_HPP
#define ORMEL_TEST_TEST_REGISTRATION_HPP

#include <ormel/config.hpp>
#include <ormel/test/print_log_value.hpp>
#include <ormel/test/test_context.hpp>
#include <ormel/test/unit_test_suite.hpp>
#include <ormel/test/utils/basic_cstring.hpp>
#include <ormel/test/utils/callback.hpp>
#include <ormel/test/utils/wrap_stringstream_fwd.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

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

// The suite of a data-driven test case: one case per row of data, named _0, _1, ..., each running
// body on its row with "var_name = row" as context message (when the row can be printed).
template <typename Data, typename Body>
test_suite* make_data_suite(const_string name, const char* var_name, const Data& data, Body body,
                            const_string file, std::size_t line) {
  using std::begin;
  using std::end;
  using row_t = std::decay_t<decltype(*begin(data))>;
  const auto rows = std::make_shared<const std::vector<row_t>>(begin(data), end(data));
  auto* suite = new test_suite(name, file, line);
  for (std::size_t i = 0; i < rows->size(); ++i) {
    const auto run_row = [rows, i, var_name, body] {
      const row_t& row = (*rows)[i];
      if constexpr (test_tools::tt_detail::has_printer_v<row_t>) {
        wrap_stringstream text;
        text.ostream() << var_name << " = ";
        test_tools::print_log_value<row_t>()(text.ostream(), row);
        const context_frame frame(text.str());
        body(row);
      } else {
        body(row);
      }
    };
    suite->add(new test_case("_" + std::to_string(i), callback0<>(run_row), file, line));
  }
  return suite;
}

// The type's name as the compiler writes it, taken from a signature that names it as "T = ".
ORMEL_TEST_DECL std::string type_name_in_signature(const_string signature);
template <typename T> const char* signature_naming() { return __PRETTY_FUNCTION__; }

// The cases of a template test case: one per type of the tuple, named name<type>, each calling
// Invoker::invoke<type>.
template <typename Types, typename Invoker> class template_case_generator;
template <typename... Types, typename Invoker>
class template_case_generator<std::tuple<Types...>, Invoker> final : public test_unit_generator {
public:
  template_case_generator(const_string name, const_string file, std::size_t line)
      : name_(name.str()), file_(file), line_(line) {}

  test_unit* next_unit() const override {
    if constexpr (sizeof...(Types) == 0) {
      return nullptr;
    } else {
      static void (*const bodies[])() = {&Invoker::template invoke<Types>...};
      static const char* (*const signatures[])() = {&signature_naming<Types>...};
      if (next_ == sizeof...(Types))
        return nullptr;
      const std::size_t i = next_++;
      return new test_case(name_ + '<' + type_name_in_signature(signatures[i]()) + '>', bodies[i],
                           file_, line_);
    }
  }

private:
  std::string name_;
  const_string file_;
  std::size_t line_;
  mutable std::size_t next_ = 0;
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
#define ORMEL_TEST_CASE_REGISTRATION_(test_name, F, n, timeout, state)                             \
  namespace {                                                                                      \
  struct test_name : public F {                                                                    \
    void test_method();                                                                            \
  };                                                                                               \
  }                                                                                                \
  static void ORMEL_TEST_REG_JOIN_(test_name, _ormel_invoker)() { test_name().test_method(); }     \
  static ::ormel::unit_test::ut_detail::auto_test_unit_registrar ORMEL_TEST_REG_JOIN_(             \
      test_name, _ormel_registrar)(#test_name, &ORMEL_TEST_REG_JOIN_(test_name, _ormel_invoker),   \
                                   __FILE__, __LINE__, n, timeout,                                 \
                                   ::ormel::unit_test::run_state::state);                          \
  void test_name::test_method()

#define ORMEL_AUTO_TEST_CASE(test_name)                                                            \
  ORMEL_TEST_CASE_REGISTRATION_(test_name, ormel_auto_test_case_fixture, 0, 0, enabled)
// A test case expected to fail n of its assertions.
#define ORMEL_AUTO_TEST_CASE_EXPECTED_FAILURES(test_name, n)                                       \
  ORMEL_TEST_CASE_REGISTRATION_(test_name, ormel_auto_test_case_fixture, n, 0, enabled)
#define ORMEL_FIXTURE_TEST_CASE(test_name, F)                                                      \
  ORMEL_TEST_CASE_REGISTRATION_(test_name, F, 0, 0, enabled)
// A test case that fails with a timeout error once it has run for more than the given whole
// number of seconds of wall time (enforced while system errors are caught).
#define ORMEL_AUTO_TEST_CASE_TIMEOUT(test_name, seconds)                                           \
  ORMEL_TEST_CASE_REGISTRATION_(test_name, ormel_auto_test_case_fixture, 0, seconds, enabled)
#define ORMEL_FIXTURE_TEST_CASE_TIMEOUT(test_name, F, seconds)                                     \
  ORMEL_TEST_CASE_REGISTRATION_(test_name, F, 0, seconds, enabled)
// A test case that runs only when --run_test names it exactly.
#define ORMEL_AUTO_TEST_CASE_DISABLED(test_name)                                                   \
  ORMEL_TEST_CASE_REGISTRATION_(test_name, ormel_auto_test_case_fixture, 0, 0, disabled)

// A data-driven test case: a suite test_name with one case per element of data (any range; put
// data in parentheses when it holds commas), named _0, _1, ...; the body sees the element as var,
// and its failures show "var = element" as context.
//   ORMEL_DATA_TEST_CASE(squares, (std::vector<int>{1, 2, 3}), n) { ORMEL_CHECK(n * n > 0); }
#define ORMEL_DATA_TEST_CASE(test_name, data, var)                                                 \
  namespace {                                                                                      \
  struct test_name : public ormel_auto_test_case_fixture {                                         \
    template <typename ormel_row_t> void test_method(const ormel_row_t& var);                      \
  };                                                                                               \
  }                                                                                                \
  static ::ormel::unit_test::ut_detail::auto_test_unit_registrar ORMEL_TEST_REG_JOIN_(             \
      test_name,                                                                                   \
      _ormel_registrar)(::ormel::unit_test::ut_detail::make_data_suite(                            \
                            #test_name, #var, data,                                                \
                            [](const auto& ormel_row_) { test_name().test_method(ormel_row_); },   \
                            __FILE__, __LINE__),                                                   \
                        0);                                                                        \
  template <typename ormel_row_t> void test_name::test_method(const ormel_row_t& var)

// A test case for every type of a std::tuple of types, named test_name<type>; the body sees the
// type as type_name.
//   ORMEL_AUTO_TEST_CASE_TEMPLATE(zero, T, std::tuple<int, long>) { ORMEL_CHECK(T() == 0); }
#define ORMEL_AUTO_TEST_CASE_TEMPLATE(test_name, type_name, ...)                                   \
  namespace {                                                                                      \
  template <typename type_name> struct test_name : public ormel_auto_test_case_fixture {           \
    void test_method();                                                                            \
  };                                                                                               \
  struct ORMEL_TEST_REG_JOIN_(test_name, _ormel_invoker) {                                         \
    template <typename ormel_type_t> static void invoke() {                                        \
      test_name<ormel_type_t>().test_method();                                                     \
    }                                                                                              \
  };                                                                                               \
  }                                                                                                \
  static ::ormel::unit_test::ut_detail::auto_test_unit_registrar ORMEL_TEST_REG_JOIN_(             \
      test_name, _ormel_registrar)(::ormel::unit_test::ut_detail::template_case_generator<         \
                                   __VA_ARGS__, ORMEL_TEST_REG_JOIN_(test_name, _ormel_invoker)>(  \
      #test_name, __FILE__, __LINE__));                                                            \
  template <typename type_name> void test_name<type_name>::test_method()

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
