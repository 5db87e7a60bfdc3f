// unit_test_main: the entry point of a test program; runs the tree and gives the exit code.
#ifndef ORMEL_TEST_UNIT_TEST_MAIN_HPP
#define ORMEL_TEST_UNIT_TEST_MAIN_HPP

#include <ormel/config.hpp>

namespace ormel {
namespace unit_test {

// Initialises the framework with init_func and the command line, applies the run_test filter,
// runs the whole tree and prints the report. Returns the master test suite's result code (0,
// 200 or 201), or 0 when result codes are switched off. A setup or internal error of the
// framework is reported as one line on the report stream and returns 200. Call it once per
// process.
ORMEL_TEST_DECL int unit_test_main(bool (*init_func)(), int argc, char** argv);

} // namespace unit_test
} // namespace ormel

#endif
