// compiler_log_formatter: the human-readable test log, positions written in compiler style.
#ifndef ORMEL_TEST_OUTPUT_COMPILER_LOG_FORMATTER_HPP
#define ORMEL_TEST_OUTPUT_COMPILER_LOG_FORMATTER_HPP

#include <ormel/config.hpp>
#include <ormel/test/unit_test_log_formatter.hpp>

namespace ormel {
namespace unit_test {
namespace output {

class ORMEL_TEST_DECL compiler_log_formatter : public unit_test_log_formatter {
public:
  // color_allowed: errors and warnings may be coloured as --color_output says; false for text
  // that is not written to a sink (the JUnit document quotes the log's text).
  explicit compiler_log_formatter(bool color_allowed = true) noexcept
      : color_allowed_(color_allowed) {}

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
  void log_entry_value(std::ostream& output, const_string value) override;
  // Writes the lazy value straight into output.
  void log_entry_value(std::ostream& output, const lazy_ostream& value) override;
  void log_entry_context(std::ostream& output, const_string message) override;
  void log_entry_finish(std::ostream& output) override;

protected:
  // Writes every position the formatter writes: "file(line): ".
  virtual void print_prefix(std::ostream& output, const_string file, unsigned line);

private:
  const bool color_allowed_;
  // The entry being written was given a colour, which its end resets.
  bool colored_entry_ = false;
};

} // namespace output
} // namespace unit_test
} // namespace ormel

#endif
