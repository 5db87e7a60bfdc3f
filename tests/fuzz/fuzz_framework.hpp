// The framework as a test case sees it, for the fuzz targets of the testing tools: initialised
// once, a current test case, and the log of every level into a string emptied per input.
#ifndef ORMEL_TESTS_FUZZ_FUZZ_FRAMEWORK_HPP
#define ORMEL_TESTS_FUZZ_FUZZ_FRAMEWORK_HPP

#include <ormel/test/framework.hpp>
#include <ormel/test/unit_test_log.hpp>
#include <ormel/test/unit_test_suite.hpp>

#include <memory>
#include <sstream>
#include <string>

namespace fuzz {

class inside_test_case {
public:
  inside_test_case() {
    static bool initialised = [] {
      char name[] = "fuzz";
      char* argv[] = {name, nullptr};
      ormel::unit_test::framework::init([] { return true; }, 1, argv);
      return true;
    }();
    (void)initialised;
    static std::ostringstream log;
    log.str(std::string());
    ormel::unit_test::unit_test_log.set_stream(log);
    ormel::unit_test::unit_test_log.set_threshold_level(ormel::unit_test::log_successes);
    static ormel::unit_test::test_case* const tc = [] {
      auto* const c = new ormel::unit_test::test_case("case", ormel::unit_test::callback0<>([] {}));
      ormel::unit_test::framework::master_test_suite().add(c);
      return c;
    }();
    scope_ = std::make_unique<ormel::unit_test::ut_detail::current_test_case_scope>(*tc);
  }

private:
  std::unique_ptr<ormel::unit_test::ut_detail::current_test_case_scope> scope_;
};

} // namespace fuzz

#endif
