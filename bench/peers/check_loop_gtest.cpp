// 1,000,000 passing EXPECT_TRUE and EXPECT_EQ, timed in the loop alone.
#include "loop_timer.hpp"

#include <gtest/gtest.h>

TEST(loop, check_pred) {
  const int never = bench::runtime_zero() - 1;
  bench::loop_timer timer("check");
  for (int i = 0; i < bench::loop_count; ++i)
    EXPECT_TRUE(i != never);
}

TEST(loop, check_equal) {
  const int zero = bench::runtime_zero();
  bench::loop_timer timer("equal");
  for (int i = 0; i < bench::loop_count; ++i)
    EXPECT_EQ(i, i + zero);
}
