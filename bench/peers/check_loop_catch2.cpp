// 1,000,000 passing CHECK(cond) and CHECK(a == b), timed in the loop alone.
#include "loop_timer.hpp"

#include <catch2/catch.hpp>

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
    CHECK(i == i + zero);
}
