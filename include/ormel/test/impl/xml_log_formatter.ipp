// The XML log: every element of the XML log formatter.
#ifndef ORMEL_TEST_IMPL_XML_LOG_FORMATTER_IPP
#define ORMEL_TEST_IMPL_XML_LOG_FORMATTER_IPP

#include "ormel/test/output/xml_log_formatter.hpp"

#include <ormel/test/detail/build_info.hpp>
#include <ormel/test/detail/xml_output.hpp>

#include <ostream>

namespace ormel {
namespace unit_test {
namespace output {

namespace {

// The element names of the entry kinds, indexed by kind.
const_string entry_element(unit_test_log_formatter::log_entry_types kind) {
  static const const_string names[] = {"Info", "Message", "Warning", "Error", "FatalError"};
  return names[kind];
}

} // namespace

void xml_log_formatter::log_start(std::ostream& output, unsigned long) { output << "<TestLog>"; }

void xml_log_formatter::log_finish(std::ostream& output) { output << "</TestLog>"; }

void xml_log_formatter::log_build_info(std::ostream& output) {
  output << "<BuildInfo platform=\"" << ut_detail::build_platform << "\" compiler=\""
         << ut_detail::build_compiler << "\" stl=\"" << ut_detail::build_stl << "\" ormel=\""
         << ut_detail::build_version << "\"/>";
}

void xml_log_formatter::test_unit_start(std::ostream& output, const test_unit& unit) {
  output << '<' << ut_detail::xml_unit_element(unit);
  ut_detail::xml_escaped_attribute(output, "name", unit.name.get());
  output << '>';
}

void xml_log_formatter::test_unit_finish(std::ostream& output, const test_unit& unit,
                                         unsigned long elapsed) {
  if (unit.type == unit_type_case)
    output << "<TestingTime>" << elapsed << "</TestingTime>";
  output << "</" << ut_detail::xml_unit_element(unit) << '>';
}

void xml_log_formatter::test_unit_skipped(std::ostream& output, const test_unit& unit) {
  output << '<' << ut_detail::xml_unit_element(unit);
  ut_detail::xml_escaped_attribute(output, "name", unit.name.get());
  output << " skipped=\"yes\"/>";
}

void xml_log_formatter::test_case_skipped(std::ostream& output, const test_unit&,
                                          const_string reason) {
  output << "<Skipped>";
  print_escaped(output, reason);
  output << "</Skipped>";
}

void xml_log_formatter::log_exception(std::ostream& output, const log_checkpoint_data& checkpoint,
                                      const_string text) {
  output << "<Exception>";
  print_escaped(output, text);
  if (!checkpoint.file_name.is_empty()) {
    output << "<LastCheckpoint";
    ut_detail::xml_escaped_attribute(output, "file", checkpoint.file_name);
    ut_detail::xml_number_attribute(output, "line", checkpoint.line_num);
    output << '>';
    print_escaped(output, checkpoint.message);
    output << "</LastCheckpoint>";
  }
  output << "</Exception>";
}

void xml_log_formatter::log_entry_start(std::ostream& output, const log_entry_data& entry,
                                        log_entry_types kind) {
  curr_tag_ = entry_element(kind);
  output << '<' << curr_tag_;
  ut_detail::xml_escaped_attribute(output, "file", entry.file_name);
  ut_detail::xml_number_attribute(output, "line", entry.line_num);
  output << '>';
}

void xml_log_formatter::log_entry_value(std::ostream& output, const_string value) {
  print_escaped(output, value);
}

void xml_log_formatter::log_entry_context(std::ostream& output, const_string message) {
  output << "<Context>";
  print_escaped(output, message);
  output << "</Context>";
}

void xml_log_formatter::log_entry_finish(std::ostream& output) {
  output << "</" << curr_tag_ << '>';
  curr_tag_.clear();
}

} // namespace output
} // namespace unit_test
} // namespace ormel

#endif
