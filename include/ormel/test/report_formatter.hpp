// results_reporter::format: the interface through which the reporter has a report written.
#ifndef ORMEL_TEST_REPORT_FORMATTER_HPP
#define ORMEL_TEST_REPORT_FORMATTER_HPP

#include <ormel/config.hpp>

#include <ostream>

namespace ormel {
namespace unit_test {

class test_unit;

namespace results_reporter {

// Created with new and owned by the reporter once installed. A report is one
// results_report_start; then either one do_confirmation_report or, per reported unit in tree
// order, test_unit_report_start and (after its members) test_unit_report_finish; then one
// results_report_finish. Formatters read the results from the results collector by unit id.
class ORMEL_TEST_DECL format {
public:
  virtual ~format();

  virtual void results_report_start(std::ostream& output) = 0;
  virtual void results_report_finish(std::ostream& output) = 0;
  virtual void test_unit_report_start(const test_unit& unit, std::ostream& output) = 0;
  virtual void test_unit_report_finish(const test_unit& unit, std::ostream& output) = 0;
  virtual void do_confirmation_report(const test_unit& unit, std::ostream& output) = 0;
};

} // namespace results_reporter
} // namespace unit_test
} // namespace ormel

#endif
