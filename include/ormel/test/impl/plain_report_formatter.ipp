// The plain results report: confirmation lines and indented blocks of counts.
#ifndef ORMEL_TEST_IMPL_PLAIN_REPORT_FORMATTER_IPP
#define ORMEL_TEST_IMPL_PLAIN_REPORT_FORMATTER_IPP

#include "ormel/test/output/plain_report_formatter.hpp"

#include <ormel/test/detail/color.hpp>
#include <ormel/test/detail/result_word.hpp>
#include <ormel/test/results_collector.hpp>
#include <ormel/test/unit_test_suite.hpp>

#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>

namespace ormel {
namespace unit_test {
namespace output {

namespace {

void quoted_name(std::ostream& output, const test_unit& unit) { output << '"' << unit.name << '"'; }

// " failure" or " failures" after a count.
const char* failures(std::uint32_t count) { return count == 1 ? " failure" : " failures"; }

// Why the unit was skipped, without a line end: its own reason, or the run's.
std::string skip_reason(const test_unit& unit) {
  const std::string& own = results_collector.skip_reason(unit.id);
  if (!own.empty())
    return own;
  return unit.check_dependencies() ? "test aborting" : "failed dependancy";
}

// "<indent>v noun[s][ out of t] result\n", nothing when v is 0.
void print_stat_value(std::ostream& output, std::uint32_t indent, std::uint32_t v, const char* noun,
                      const char* result, std::uint32_t total) {
  if (v == 0)
    return;
  output << std::setw(static_cast<int>(indent)) << "" << v << ' ' << noun << (v == 1 ? "" : "s");
  if (total != 0)
    output << " out of " << total;
  output << ' ' << result << '\n';
}

// Writes text in the colour of what it says about the unit, when the stream takes colours.
void print_verdict(std::ostream& output, const test_results& tr, const_string text) {
  if (!ut_detail::use_color(output)) {
    output << text;
    return;
  }
  const ut_detail::color c = tr.passed()  ? ut_detail::color::success
                             : tr.skipped ? ut_detail::color::warning
                                          : ut_detail::color::error;
  output << ut_detail::color_start(c) << text << ut_detail::color_end();
}

} // namespace

void plain_report_formatter::results_report_start(std::ostream& output) {
  indent_ = 0;
  output << '\n';
}

void plain_report_formatter::results_report_finish(std::ostream& output) { output.flush(); }

void plain_report_formatter::test_unit_report_start(const test_unit& unit, std::ostream& output) {
  const test_results& tr = results_collector.results(unit.id);

  output << std::setw(static_cast<int>(indent_)) << ""
         << "Test " << (unit.type == unit_type_case ? "case " : "suite ");
  quoted_name(output, unit);
  output << ' ';
  print_verdict(output, tr, ut_detail::result_word(tr));

  if (tr.skipped) {
    output << " due to " << skip_reason(unit) << '\n';
    indent_ += 2;
    return;
  }

  const std::uint32_t total_assertions = tr.assertions_passed + tr.assertions_failed;
  const std::uint32_t total_tc =
      tr.test_cases_passed + tr.test_cases_failed + tr.test_cases_skipped;
  if (total_assertions != 0 || total_tc != 0)
    output << " with:";
  output << '\n';
  indent_ += 2;

  print_stat_value(output, indent_, tr.assertions_passed, "assertion", "passed", total_assertions);
  print_stat_value(output, indent_, tr.assertions_failed, "assertion", "failed", total_assertions);
  print_stat_value(output, indent_, tr.expected_failures, "failure", "expected", 0);
  print_stat_value(output, indent_, tr.test_cases_passed, "test case", "passed", total_tc);
  print_stat_value(output, indent_, tr.test_cases_failed, "test case", "failed", total_tc);
  print_stat_value(output, indent_, tr.test_cases_skipped, "test case", "skipped", total_tc);
  print_stat_value(output, indent_, tr.test_cases_aborted, "test case", "aborted", total_tc);

  output << '\n';
}

void plain_report_formatter::test_unit_report_finish(const test_unit&, std::ostream&) {
  indent_ -= 2;
}

void plain_report_formatter::do_confirmation_report(const test_unit& unit, std::ostream& output) {
  const test_results& tr = results_collector.results(unit.id);

  // The line is put together first, so that a colour can cover it without its newline.
  std::ostringstream line;
  if (tr.passed()) {
    line << "*** No errors detected";
  } else if (tr.skipped) {
    line << "*** Test " << unit.type_name << " skipped due to " << skip_reason(unit);
  } else if (tr.assertions_failed == 0) {
    line << "*** errors detected in test " << unit.type_name << ' ';
    quoted_name(line, unit);
    line << "; see standard output for details";
  } else {
    line << "*** " << tr.assertions_failed << failures(tr.assertions_failed) << " detected";
    if (tr.expected_failures != 0)
      line << " (" << tr.expected_failures << failures(tr.expected_failures) << " expected)";
    line << " in test " << unit.type_name << ' ';
    quoted_name(line, unit);
  }
  print_verdict(output, tr, line.str());
  output << '\n';
}

} // namespace output
} // namespace unit_test
} // namespace ormel

#endif
