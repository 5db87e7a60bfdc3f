// Context messages: the stack of messages in force on each thread.
#ifndef ORMEL_TEST_IMPL_TEST_CONTEXT_IPP
#define ORMEL_TEST_IMPL_TEST_CONTEXT_IPP

#include "ormel/test/test_context.hpp"

#include <utility>

namespace ormel {
namespace unit_test {
namespace ut_detail {

namespace {

// Each thread reports its own failures with its own messages.
std::vector<std::string>& frames() {
  thread_local std::vector<std::string> stack;
  return stack;
}

} // namespace

context_frame::context_frame(std::string message) { frames().push_back(std::move(message)); }

context_frame::~context_frame() { frames().pop_back(); }

const std::vector<std::string>& context_messages() { return frames(); }

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
