// 1,000,000 passing ORMEL_CHECK and ORMEL_CHECK_EQUAL, timed in the loop alone.
#define ORMEL_TEST_MAIN
#include <ormel/test/unit_test.hpp>

#include "loop_timer.hpp"

ORMEL_AUTO_TEST_CASE(check_pred) {
  // Comes from a volatile read, so the compiler can't work out that it is -1 and drop the
  // comparison. As i starts at 0, the check passes throughout.
  const int never = bench::runtime_zero() - 1;
  bench::loop_timer timer("check");
  for (int i = 0; i < bench::loop_count; ++i)
    ORMEL_CHECK(i != never);
}

ORMEL_AUTO_TEST_CASE(check_equal) {
  const int zero = bench::runtime_zero();
  bench::loop_timer timer("equal");
  for (int i = 0; i < bench::loop_count; ++i)
    ORMEL_CHECK_EQUAL(i, i + zero);
}
