// The compile row: the framework's header and one test case of one check.
#include <catch2/catch.hpp>

extern volatile int bench_value;

TEST_CASE("one_case") { CHECK(bench_value == 0); }
