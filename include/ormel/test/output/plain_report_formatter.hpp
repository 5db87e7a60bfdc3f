// plain_report_formatter: the results report as indented plain text.
#ifndef ORMEL_TEST_OUTPUT_PLAIN_REPORT_FORMATTER_HPP
#define ORMEL_TEST_OUTPUT_PLAIN_REPORT_FORMATTER_HPP

#include <ormel/config.hpp>
#include <ormel/test/report_formatter.hpp>

#include <cstdint>

namespace ormel {
namespace unit_test {
namespace output {

class ORMEL_TEST_DECL plain_report_formatter : public results_reporter::format {
public:
  void results_report_start(std::ostream& output) override;
  void results_report_finish(std::ostream& output) override;
  void test_unit_report_start(const test_unit& unit, std::ostream& output) override;
  void test_unit_report_finish(const test_unit& unit, std::ostream& output) override;
  void do_confirmation_report(const test_unit& unit, std::ostream& output) override;

private:
  // Blanks before each line of a unit's block; 2 more per nesting level.
  std::uint32_t indent_ = 0;
};

} // namespace output
} // namespace unit_test
} // namespace ormel

#endif
