// 1,000,000 passing CHECK and CHECK_EQ, timed in the loop alone.
#include "loop_timer.hpp"

#include <doctest/doctest.h>

TEST_CASE("check_pred") {
  const int never = bench::runtime_zero() - 1;
  bench::loop_timer timer("check");
  for (int i = 0; i < bench::loop_count; ++i)
    CHECK(i != never);
}

TEST_CASE("check_equal") {
  const int zero = bench::runtime_zero();
  bench::loop_timer timer("equal");
  for (int i = 0; i < bench::loop_count; ++i)
    CHECK_EQ(i, i + zero);
}
