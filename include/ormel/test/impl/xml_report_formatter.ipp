// The XML results report: one element per reported unit inside TestResult.
#ifndef ORMEL_TEST_IMPL_XML_REPORT_FORMATTER_IPP
#define ORMEL_TEST_IMPL_XML_REPORT_FORMATTER_IPP

#include "ormel/test/output/xml_report_formatter.hpp"

#include <ormel/test/detail/result_word.hpp>
#include <ormel/test/detail/xml_output.hpp>
#include <ormel/test/results_collector.hpp>
#include <ormel/test/unit_test_suite.hpp>

#include <ostream>

namespace ormel {
namespace unit_test {
namespace output {

void xml_report_formatter::results_report_start(std::ostream& output) { output << "<TestResult>"; }

void xml_report_formatter::results_report_finish(std::ostream& output) {
  output << "</TestResult>";
}

void xml_report_formatter::test_unit_report_start(const test_unit& unit, std::ostream& output) {
  const test_results& tr = results_collector.results(unit.id);

  output << '<' << ut_detail::xml_unit_element(unit);
  ut_detail::xml_escaped_attribute(output, "name", unit.name.get());
  ut_detail::xml_escaped_attribute(output, "result", ut_detail::result_word(tr));
  ut_detail::xml_number_attribute(output, "assertions_passed", tr.assertions_passed);
  ut_detail::xml_number_attribute(output, "assertions_failed", tr.assertions_failed);
  ut_detail::xml_number_attribute(output, "expected_failures", tr.expected_failures);
  if (unit.type == unit_type_suite) {
    ut_detail::xml_number_attribute(output, "test_cases_passed", tr.test_cases_passed);
    ut_detail::xml_number_attribute(output, "test_cases_failed", tr.test_cases_failed);
    ut_detail::xml_number_attribute(output, "test_cases_skipped", tr.test_cases_skipped);
    ut_detail::xml_number_attribute(output, "test_cases_aborted", tr.test_cases_aborted);
  }
  output << '>';
}

void xml_report_formatter::test_unit_report_finish(const test_unit& unit, std::ostream& output) {
  output << "</" << ut_detail::xml_unit_element(unit) << '>';
}

void xml_report_formatter::do_confirmation_report(const test_unit& unit, std::ostream& output) {
  test_unit_report_start(unit, output);
  test_unit_report_finish(unit, output);
}

} // namespace output
} // namespace unit_test
} // namespace ormel

#endif
