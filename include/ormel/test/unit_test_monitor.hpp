// unit_test_monitor_t: runs one test case's body under the execution monitor.
#ifndef ORMEL_TEST_UNIT_TEST_MONITOR_HPP
#define ORMEL_TEST_UNIT_TEST_MONITOR_HPP

#include <ormel/config.hpp>
#include <ormel/test/execution_monitor.hpp>
#include <ormel/test/unit_test_suite.hpp>
#include <ormel/test/utils/singleton.hpp>

#include <cstdint>

namespace ormel {
namespace unit_test {

class ORMEL_TEST_DECL unit_test_monitor_t : public execution_monitor,
                                            public singleton<unit_test_monitor_t> {
public:
  // Levels below level_timeout are critical: the run stops after the test case.
  enum error_level : std::int32_t {
    level_ok = 0,
    level_exception = -2,
    level_system_error = -3,
    level_timeout = -4,
    level_fatal = -5
  };

  // Copies the runtime configuration and tc's timeout into the monitor's settings, runs tc's
  // body and translates the outcome. A monitored failure is first reported to the observers
  // as exception_caught, then as test_unit_aborted of the current test case. tc must be the
  // framework's current test case.
  error_level execute_and_translate(const test_case& tc);

private:
  friend class singleton<unit_test_monitor_t>;
  unit_test_monitor_t() = default;
};

namespace {
[[maybe_unused]] unit_test_monitor_t& unit_test_monitor = unit_test_monitor_t::instance();
} // namespace

} // namespace unit_test
} // namespace ormel

#endif
