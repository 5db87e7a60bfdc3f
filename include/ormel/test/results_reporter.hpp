// results_reporter: the report of a run's results, its stream, level and formatter.
#ifndef ORMEL_TEST_RESULTS_REPORTER_HPP
#define ORMEL_TEST_RESULTS_REPORTER_HPP

#include <ormel/config.hpp>
#include <ormel/test/detail/levels.hpp>
#include <ormel/test/report_formatter.hpp>
#include <ormel/test/unit_test_suite.hpp>

#include <ostream>

namespace ormel {
namespace unit_test {
namespace results_reporter {

// The stream is not owned; its format state is taken now and put back before every report,
// when another stream is set and at exit, so it must outlive the reporter or be replaced.
ORMEL_TEST_DECL void set_stream(std::ostream& str);
ORMEL_TEST_DECL std::ostream& get_stream();
// invalid_report_level is ignored.
ORMEL_TEST_DECL void set_level(report_level l);
// HRF: plain report, XML: XML report; any other value is ignored.
ORMEL_TEST_DECL void set_format(output_format f);
// Takes ownership of f; null is ignored.
ORMEL_TEST_DECL void set_format(format* f);

// The report of unit id at level l: invalid_report_level means the configured level and
// invalid_test_unit_id the master test suite.
ORMEL_TEST_DECL void make_report(report_level l = invalid_report_level,
                                 unsigned long id = invalid_test_unit_id);

} // namespace results_reporter
} // namespace unit_test
} // namespace ormel

#endif
