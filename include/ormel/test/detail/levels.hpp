// The log levels, report levels and output formats shared by the configuration, log and reporter.
#ifndef ORMEL_TEST_DETAIL_LEVELS_HPP
#define ORMEL_TEST_DETAIL_LEVELS_HPP

#include <cstdint>

namespace ormel {
namespace unit_test {

// Log threshold and entry severity, in increasing order of severity.
enum log_level : std::int32_t {
  invalid_log_level = -1,
  log_successes = 0,
  log_test_units = 1,
  log_messages = 2,
  log_warnings = 3,
  log_errors = 4,
  log_cpp_exceptions = 5,
  log_system_errors = 6,
  log_fatal_errors = 7,
  log_nothing = 8
};

// How much the results report shows.
enum report_level : std::int32_t {
  confirmation_report = 0,
  short_report = 1,
  detailed_report = 2,
  no_report = 3,
  invalid_report_level = 4
};

// HRF: human-readable log and plain report; XML: both in XML. JUNIT: the log as one JUnit XML
// document written when the run ends (the report has no such form and stays as it is).
enum output_format : std::int32_t { HRF = 0, XML = 1, JUNIT = 2 };

} // namespace unit_test
} // namespace ormel

#endif
