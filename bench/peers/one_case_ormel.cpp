// The compile row: the framework's header and one test case of one check.
#include <ormel/test/unit_test.hpp>

extern volatile int bench_value;

ORMEL_AUTO_TEST_CASE(one_case) { ORMEL_CHECK(bench_value == 0); }
