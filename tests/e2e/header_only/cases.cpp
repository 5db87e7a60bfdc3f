// The test cases of the header-only program: one passes, one fails a check, one throws.
#line 3 "cases.cpp"
#include <ormel/test/unit_test.hpp>

#include <ctime>
#include <stdexcept>

// The library's readings of the processor clock advance by 15 ms each, so testing times are the
// same on every run.
extern "C" std::clock_t clock() noexcept {
  static std::clock_t now = 0;
  return now += 15 * (CLOCKS_PER_SEC / 1000);
}

ORMEL_AUTO_TEST_CASE(total) { ORMEL_CHECK_EQUAL(2 + 2, 4); }

ORMEL_AUTO_TEST_CASE(discount) {
  const int percent = 15;
  ORMEL_CHECK_EQUAL(percent, 10);
}

ORMEL_AUTO_TEST_CASE(checkout) { throw std::runtime_error("payment service unreachable"); }
