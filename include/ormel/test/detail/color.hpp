// Colours of the human-readable log and report: when to use them and their escape sequences.
#ifndef ORMEL_TEST_DETAIL_COLOR_HPP
#define ORMEL_TEST_DETAIL_COLOR_HPP

#include <ormel/config.hpp>

#include <ostream>

namespace ormel {
namespace unit_test {
namespace ut_detail {

// What a coloured piece of text means.
enum class color { error, warning, success };

// Whether text written to output is coloured: always with --color_output=yes, never with no;
// with auto (the default) only on a terminal and not when NO_COLOR is set and not empty.
ORMEL_TEST_DECL bool use_color(const std::ostream& output);

// The escape sequence that starts text of that meaning, and the one that ends it.
ORMEL_TEST_DECL const char* color_start(color c);
ORMEL_TEST_DECL const char* color_end();

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
