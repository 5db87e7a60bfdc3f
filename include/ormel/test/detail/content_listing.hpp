// The listing of the test tree that --list_content prints instead of running it.
#ifndef ORMEL_TEST_DETAIL_CONTENT_LISTING_HPP
#define ORMEL_TEST_DETAIL_CONTENT_LISTING_HPP

#include <ormel/config.hpp>
#include <ormel/test/unit_test_parameters.hpp>
#include <ormel/test/unit_test_suite.hpp>

#include <ostream>

namespace ormel {
namespace unit_test {
namespace ut_detail {

// Every unit below and including root, in registration order, whether it would run or not.
//
// hrf: one line per unit, two blanks of indentation per level below root, then the name, then
// " (file:line)" when the unit's position is known, then " [disabled]" when it would not run
// (it or a suite above it is disabled):
//     Master Test Suite
//       arith (main.cpp:10)
//         add (main.cpp:12)
//         sub (main.cpp:14) [disabled]
// dot: a Graphviz digraph with one node per unit and an edge from each suite to its members;
// units that would not run are drawn dashed and grey.
ORMEL_TEST_DECL void list_content(std::ostream& output, const test_suite& root,
                                  runtime_config::content_format format);

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
