// The compile row: the framework's header and one test case of one check.
#include <gtest/gtest.h>

extern volatile int bench_value;

TEST(bench, one_case) { EXPECT_TRUE(bench_value == 0); }
