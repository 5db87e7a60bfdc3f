// Colours of the human-readable log and report.
#ifndef ORMEL_TEST_IMPL_COLOR_IPP
#define ORMEL_TEST_IMPL_COLOR_IPP

#include "ormel/test/detail/color.hpp"

#include <ormel/test/detail/output_sink.hpp>
#include <ormel/test/unit_test_parameters.hpp>

#include <cstdlib>

namespace ormel {
namespace unit_test {
namespace ut_detail {

bool use_color(const std::ostream& output) {
  switch (runtime_config::color_output()) {
  case runtime_config::color_mode::always:
    return true;
  case runtime_config::color_mode::never:
    return false;
  case runtime_config::color_mode::automatic:
    break;
  }
  const char* no_color = std::getenv("NO_COLOR");
  return (!no_color || !*no_color) && is_terminal(output);
}

const char* color_start(color c) {
  switch (c) {
  case color::error:
    return "\033[31m";
  case color::warning:
    return "\033[33m";
  case color::success:
    return "\033[32m";
  }
  return "";
}

const char* color_end() { return "\033[0m"; }

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
