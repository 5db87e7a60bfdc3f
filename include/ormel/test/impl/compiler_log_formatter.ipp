// The human-readable log: every line of the compiler log formatter.
#ifndef ORMEL_TEST_IMPL_COMPILER_LOG_FORMATTER_IPP
#define ORMEL_TEST_IMPL_COMPILER_LOG_FORMATTER_IPP

#include "ormel/test/output/compiler_log_formatter.hpp"

#include <ormel/test/detail/build_info.hpp>
#include <ormel/test/detail/color.hpp>
#include <ormel/test/framework.hpp>
#include <ormel/test/unit_test_suite.hpp>

#include <ostream>

namespace ormel {
namespace unit_test {
namespace output {

namespace {

struct quoted {
  explicit quoted(const_string quoted_text) noexcept : text(quoted_text) {}
  const_string text;
};

std::ostream& operator<<(std::ostream& output, quoted q) {
  output << '"';
  output.write(q.text.begin(), static_cast<std::streamsize>(q.text.size()));
  return output << '"';
}

quoted current_case_name() { return quoted(framework::current_test_case().name.get()); }

} // namespace

void compiler_log_formatter::log_start(std::ostream& output, unsigned long case_count) {
  if (case_count > 0)
    output << "Running " << case_count << " test " << (case_count > 1 ? "cases" : "case")
           << "...\n";
}

void compiler_log_formatter::log_finish(std::ostream& output) { output.flush(); }

void compiler_log_formatter::log_build_info(std::ostream& output) {
  output << "Platform: " << ut_detail::build_platform << '\n'
         << "Compiler: " << ut_detail::build_compiler << '\n'
         << "STL     : " << ut_detail::build_stl << '\n'
         << "Ormel   : " << ut_detail::build_version << std::endl;
}

void compiler_log_formatter::test_unit_start(std::ostream& output, const test_unit& unit) {
  output << "Entering test " << unit.type_name << ' ' << quoted(unit.name.get()) << std::endl;
}

void compiler_log_formatter::test_unit_finish(std::ostream& output, const test_unit& unit,
                                              unsigned long elapsed) {
  output << "Leaving test " << unit.type_name << ' ' << quoted(unit.name.get());
  if (elapsed > 0) {
    output << "; testing time: ";
    if (elapsed % 1000 == 0)
      output << elapsed / 1000 << "ms";
    else
      output << elapsed << "mks";
  }
  output << std::endl;
}

void compiler_log_formatter::test_unit_skipped(std::ostream& output, const test_unit& unit) {
  output << "Test " << unit.type_name << ' ' << quoted(unit.name.get()) << "is skipped"
         << std::endl;
}

void compiler_log_formatter::test_case_skipped(std::ostream& output, const test_unit& unit,
                                               const_string reason) {
  output << "Test " << unit.type_name << ' ' << quoted(unit.name.get()) << " is skipped";
  if (!reason.is_empty())
    output << ": " << reason;
  output << std::endl;
}

void compiler_log_formatter::log_exception(std::ostream& output,
                                           const log_checkpoint_data& checkpoint,
                                           const_string text) {
  const bool colored = color_allowed_ && ut_detail::use_color(output);
  if (colored)
    output << ut_detail::color_start(ut_detail::color::error);
  print_prefix(output, "unknown location", 0);
  output << "fatal error in " << current_case_name() << ": ";
  if (text.is_empty())
    output << "uncaught exception, system error or abort requested";
  else
    output << text;

  if (!checkpoint.file_name.is_empty()) {
    output << '\n';
    print_prefix(output, checkpoint.file_name, checkpoint.line_num);
    output << "last checkpoint";
    if (!checkpoint.message.empty())
      output << ": " << checkpoint.message;
  }
  if (colored)
    output << ut_detail::color_end();
  output << std::endl;
}

void compiler_log_formatter::log_entry_start(std::ostream& output, const log_entry_data& entry,
                                             log_entry_types kind) {
  colored_entry_ = kind >= entry_warning && color_allowed_ && ut_detail::use_color(output);
  if (colored_entry_)
    output << ut_detail::color_start(kind == entry_warning ? ut_detail::color::warning
                                                           : ut_detail::color::error);
  switch (kind) {
  case entry_info:
    print_prefix(output, entry.file_name, entry.line_num);
    output << "info: ";
    break;
  case entry_message:
    break;
  case entry_warning:
    print_prefix(output, entry.file_name, entry.line_num);
    output << "warning in " << current_case_name() << ": ";
    break;
  case entry_error:
    print_prefix(output, entry.file_name, entry.line_num);
    output << "error in " << current_case_name() << ": ";
    break;
  case entry_fatal_error:
    print_prefix(output, entry.file_name, entry.line_num);
    output << "fatal error in " << current_case_name() << ": ";
    break;
  }
}

void compiler_log_formatter::log_entry_value(std::ostream& output, const_string value) {
  output << value;
}

void compiler_log_formatter::log_entry_value(std::ostream& output, const lazy_ostream& value) {
  value(output);
}

// Each message on a line of its own below the entry's text.
void compiler_log_formatter::log_entry_context(std::ostream& output, const_string message) {
  output << "\n    context: " << message;
}

void compiler_log_formatter::log_entry_finish(std::ostream& output) {
  if (colored_entry_)
    output << ut_detail::color_end();
  colored_entry_ = false;
  output << std::endl;
}

void compiler_log_formatter::print_prefix(std::ostream& output, const_string file, unsigned line) {
  output << file << '(' << line << "): ";
}

} // namespace output
} // namespace unit_test
} // namespace ormel

#endif
