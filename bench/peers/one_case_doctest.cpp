// The compile row: the framework's header and one test case of one check.
#include <doctest/doctest.h>

extern volatile int bench_value;

TEST_CASE("one_case") { CHECK(bench_value == 0); }
