// xml_report_formatter: the results report as one XML element TestResult, without line breaks.
#ifndef ORMEL_TEST_OUTPUT_XML_REPORT_FORMATTER_HPP
#define ORMEL_TEST_OUTPUT_XML_REPORT_FORMATTER_HPP

#include <ormel/config.hpp>
#include <ormel/test/report_formatter.hpp>

namespace ormel {
namespace unit_test {
namespace output {

class ORMEL_TEST_DECL xml_report_formatter : public results_reporter::format {
public:
  void results_report_start(std::ostream& output) override;
  void results_report_finish(std::ostream& output) override;
  void test_unit_report_start(const test_unit& unit, std::ostream& output) override;
  void test_unit_report_finish(const test_unit& unit, std::ostream& output) override;
  void do_confirmation_report(const test_unit& unit, std::ostream& output) override;
};

} // namespace output
} // namespace unit_test
} // namespace ormel

#endif
