// Everything a test program needs. With ORMEL_TEST_MAIN defined before it, also the program's
// main(), whose master test suite ORMEL_TEST_MODULE names when it is defined too.
#ifndef ORMEL_TEST_UNIT_TEST_HPP
#define ORMEL_TEST_UNIT_TEST_HPP

#include <ormel/test/framework.hpp>
#include <ormel/test/output/compiler_log_formatter.hpp>
#include <ormel/test/output/plain_report_formatter.hpp>
#include <ormel/test/output/xml_log_formatter.hpp>
#include <ormel/test/output/xml_report_formatter.hpp>
#include <ormel/test/progress_monitor.hpp>
#include <ormel/test/results_collector.hpp>
#include <ormel/test/results_reporter.hpp>
#include <ormel/test/test_case_filter.hpp>
#include <ormel/test/test_context.hpp>
#include <ormel/test/test_registration.hpp>
#include <ormel/test/test_tools.hpp>
#include <ormel/test/unit_test_log.hpp>
#include <ormel/test/unit_test_main.hpp>
#include <ormel/test/unit_test_parameters.hpp>
#include <ormel/test/unit_test_suite.hpp>

#ifdef ORMEL_TEST_MAIN
namespace ormel {
namespace unit_test {
namespace ut_detail {
// The initialisation function of a program whose tree is built by static registration.
inline bool init_auto_unit_test() {
#ifdef ORMEL_TEST_MODULE
  framework::master_test_suite().name = ORMEL_TEST_STRINGIZE(ORMEL_TEST_MODULE);
#endif
  return true;
}
} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

int main(int argc, char* argv[]) {
  return ::ormel::unit_test::unit_test_main(&::ormel::unit_test::ut_detail::init_auto_unit_test,
                                            argc, argv);
}
#endif

#endif
