// The log formatter interface's destructor and its defaults.
#ifndef ORMEL_TEST_IMPL_UNIT_TEST_LOG_FORMATTER_IPP
#define ORMEL_TEST_IMPL_UNIT_TEST_LOG_FORMATTER_IPP

#include "ormel/test/unit_test_log_formatter.hpp"

#include <sstream>

namespace ormel {
namespace unit_test {

unit_test_log_formatter::~unit_test_log_formatter() = default;

void unit_test_log_formatter::log_entry_value(std::ostream& output, const lazy_ostream& value) {
  std::ostringstream rendered;
  value(rendered);
  log_entry_value(output, const_string(rendered.str()));
}

void unit_test_log_formatter::test_case_skipped(std::ostream& output, const test_unit& unit,
                                                const_string) {
  test_unit_skipped(output, unit);
}

void unit_test_log_formatter::log_entry_context(std::ostream&, const_string) {}

} // namespace unit_test
} // namespace ormel

#endif
