// XML escaping of log and report text.
#ifndef ORMEL_TEST_IMPL_XML_PRINTER_IPP
#define ORMEL_TEST_IMPL_XML_PRINTER_IPP

#include "ormel/test/utils/xml_printer.hpp"

#include <ormel/test/utils/fixed_mapping.hpp>

namespace ormel {
namespace unit_test {

void print_escaped(std::ostream& where, const_string value) {
  static const fixed_mapping<char, const char*> char_type(
      {{'<', "lt"}, {'>', "gt"}, {'&', "amp"}, {'\'', "apos"}, {'"', "quot"}}, nullptr);

  // Unescaped runs are written in one call; the table is consulted per character.
  const char* run = value.begin();
  for (const char* p = value.begin(); p != value.end(); ++p) {
    if (const char* name = char_type[*p]) {
      where.write(run, p - run);
      where << '&' << name << ';';
      run = p + 1;
    }
  }
  where.write(run, value.end() - run);
}

} // namespace unit_test
} // namespace ormel

#endif
