// xml_log_formatter: the test log as one XML element TestLog, without line breaks.
#ifndef ORMEL_TEST_OUTPUT_XML_LOG_FORMATTER_HPP
#define ORMEL_TEST_OUTPUT_XML_LOG_FORMATTER_HPP

#include <ormel/config.hpp>
#include <ormel/test/unit_test_log_formatter.hpp>

namespace ormel {
namespace unit_test {
namespace output {

// Lazy values keep the base default: rendered to text and escaped like any other value.
class ORMEL_TEST_DECL xml_log_formatter : public unit_test_log_formatter {
public:
  void log_start(std::ostream& output, unsigned long case_count) override;
  void log_finish(std::ostream& output) override;
  void log_build_info(std::ostream& output) override;

  void test_unit_start(std::ostream& output, const test_unit& unit) override;
  void test_unit_finish(std::ostream& output, const test_unit& unit,
                        unsigned long elapsed) override;
  void test_unit_skipped(std::ostream& output, const test_unit& unit) override;
  void test_case_skipped(std::ostream& output, const test_unit& unit, const_string reason) override;

  void log_exception(std::ostream& output, const log_checkpoint_data& checkpoint,
                     const_string text) override;

  void log_entry_start(std::ostream& output, const log_entry_data& entry,
                       log_entry_types kind) override;
  using unit_test_log_formatter::log_entry_value;
  void log_entry_value(std::ostream& output, const_string value) override;
  void log_entry_context(std::ostream& output, const_string message) override;
  void log_entry_finish(std::ostream& output) override;

private:
  // The element of the entry in progress; empty between entries.
  const_string curr_tag_;
};

} // namespace output
} // namespace unit_test
} // namespace ormel

#endif
