// Pieces shared by the XML log and the XML report: element names of units and attributes.
#ifndef ORMEL_TEST_DETAIL_XML_OUTPUT_HPP
#define ORMEL_TEST_DETAIL_XML_OUTPUT_HPP

#include <ormel/test/unit_test_suite.hpp>
#include <ormel/test/utils/basic_cstring.hpp>
#include <ormel/test/utils/xml_printer.hpp>

#include <ostream>

namespace ormel {
namespace unit_test {
namespace ut_detail {

inline const_string xml_unit_element(const test_unit& unit) {
  return unit.type == unit_type_case ? "TestCase" : "TestSuite";
}

// ' name="value"' with the value escaped.
inline void xml_escaped_attribute(std::ostream& output, const char* name, const_string value) {
  output << ' ' << name << "=\"";
  print_escaped(output, value);
  output << '"';
}

// ' name="value"' for a number.
template <typename Number>
void xml_number_attribute(std::ostream& output, const char* name, Number value) {
  output << ' ' << name << "=\"" << value << '"';
}

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
