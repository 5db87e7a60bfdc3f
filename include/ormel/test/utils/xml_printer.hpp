// print_escaped: writes text with the five XML special characters as entity references.
#ifndef ORMEL_TEST_UTILS_XML_PRINTER_HPP
#define ORMEL_TEST_UTILS_XML_PRINTER_HPP

#include <ormel/config.hpp>
#include <ormel/test/utils/basic_cstring.hpp>

#include <ostream>

namespace ormel {
namespace unit_test {

// '<' '>' '&' '\'' '"' become &lt; &gt; &amp; &apos; &quot;; every other byte is written as is.
ORMEL_TEST_DECL void print_escaped(std::ostream& where, const_string value);

} // namespace unit_test
} // namespace ormel

#endif
