// Registration helpers: the type names of template test cases.
#ifndef ORMEL_TEST_IMPL_TEST_REGISTRATION_IPP
#define ORMEL_TEST_IMPL_TEST_REGISTRATION_IPP

#include "ormel/test/test_registration.hpp"

#include <string>

namespace ormel {
namespace unit_test {
namespace ut_detail {

std::string type_name_in_signature(const_string signature) {
  std::string text = signature.str();
  const std::string::size_type start = text.find("T = ");
  if (start == std::string::npos)
    return text;
  // The type ends where the list of template arguments does, or at the next one.
  std::string::size_type end = text.find(';', start);
  if (end == std::string::npos)
    end = text.rfind(']');
  return text.substr(start + 4, end == std::string::npos ? std::string::npos : end - start - 4);
}

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
