// predicate_result: the message, created in the library so that a test file instantiates none of
// its shared ownership.
#ifndef ORMEL_TEST_IMPL_PREDICATE_RESULT_IPP
#define ORMEL_TEST_IMPL_PREDICATE_RESULT_IPP

#include "ormel/test/predicate_result.hpp"

#include <memory>

namespace ormel {
namespace test_tools {

wrap_stringstream& predicate_result::message() {
  if (!message_)
    message_ = std::make_shared<wrap_stringstream>();
  return *message_;
}

} // namespace test_tools
} // namespace ormel

#endif
