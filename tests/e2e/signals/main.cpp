// A test program whose cases fault, one way each, between cases that pass: --run_test picks the
// ones a scenario case runs.
#define ORMEL_TEST_MAIN
#include <ormel/test/execution_monitor.hpp>
#include <ormel/test/unit_test.hpp>

#include "../faults.hpp"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>

// The library's readings of the processor clock advance by 15 ms each, so that testing times
// are the same on every run; time limits are wall time and do not read this clock.
extern "C" std::clock_t clock() noexcept {
  static std::clock_t now = 0;
  return now += 15 * (CLOCKS_PER_SEC / 1000);
}

namespace {

// With FIXTURE_FAULT=yes in the environment, the global fixture's constructor writes through a
// null pointer.
struct fixture {
  fixture() {
    const char* fault = std::getenv("FIXTURE_FAULT");
    if (fault && std::string(fault) == "yes")
      e2e_faults::null_write();
  }
};

// A value that cannot be printed.
struct unprintable {
  int value;
  bool operator==(const unprintable& other) const { return value == other.value; }
};
[[maybe_unused]] std::ostream& operator<<(std::ostream& out, const unprintable& u) {
  out << "unprintable " << u.value;
  throw std::runtime_error("no text for this value");
}

} // namespace

ORMEL_GLOBAL_FIXTURE(fixture);

ORMEL_AUTO_TEST_CASE(before) { ORMEL_CHECK(true); }

ORMEL_AUTO_TEST_CASE(null_write) {
  ORMEL_TEST_CHECKPOINT("writing through a null pointer");
  e2e_faults::null_write();
}
ORMEL_AUTO_TEST_CASE(read_only_write) { e2e_faults::read_only_write(); }
ORMEL_AUTO_TEST_CASE(bus_error) { e2e_faults::bus_error(); }
ORMEL_AUTO_TEST_CASE(illegal_instruction) { e2e_faults::illegal_instruction(); }
ORMEL_AUTO_TEST_CASE(integer_division) { e2e_faults::integer_division(); }
// Infinity, unless --detect_fp_exceptions=yes makes the division trap.
ORMEL_AUTO_TEST_CASE(fp_division) {
  const double quotient = e2e_faults::fp_division();
  ORMEL_CHECK(std::isinf(quotient));
}
ORMEL_AUTO_TEST_CASE(stack_overflow) { e2e_faults::stack_overflow(); }
ORMEL_AUTO_TEST_CASE_TIMEOUT(infinite_loop, 1) { e2e_faults::infinite_loop(); }
// Limited by --test_timeout only.
ORMEL_AUTO_TEST_CASE(endless) { e2e_faults::infinite_loop(); }
ORMEL_AUTO_TEST_CASE(abort_called) { e2e_faults::abort_called(); }
ORMEL_AUTO_TEST_CASE(assert_failed) { e2e_faults::assert_failed(); }
ORMEL_AUTO_TEST_CASE(noexcept_throw) { e2e_faults::noexcept_throw(); }
ORMEL_AUTO_TEST_CASE(double_free) { e2e_faults::double_free(); }
ORMEL_AUTO_TEST_CASE(sigterm_raised) {
  ORMEL_CHECK(true);
  e2e_faults::sigterm_raised();
}
ORMEL_AUTO_TEST_CASE(exit_called) {
  ORMEL_CHECK(true);
  e2e_faults::exit_called();
}

// A fault on another thread is not the test case's: the process ends as it would without us.
ORMEL_AUTO_TEST_CASE(other_thread) {
  std::thread([] { e2e_faults::null_write(); }).join();
}

// A monitor inside a test case catches its own faults and time limits; the case goes on.
ORMEL_AUTO_TEST_CASE(nested_monitor) {
  ormel::execution_monitor inner;
  try {
    inner.execute(ormel::unit_test::callback0<int>([] {
      e2e_faults::null_write();
      return 0;
    }));
    ORMEL_ERROR("the fault was not caught");
  } catch (const ormel::execution_exception& e) {
    ORMEL_CHECK_EQUAL(e.code(), ormel::execution_exception::system_error);
    ORMEL_TEST_MESSAGE("inner monitor: " << e.what());
  }
  inner.timeout = 1;
  try {
    inner.execute(ormel::unit_test::callback0<int>([] {
      e2e_faults::infinite_loop();
      return 0;
    }));
  } catch (const ormel::execution_exception& e) {
    ORMEL_CHECK_EQUAL(e.code(), ormel::execution_exception::timeout_error);
    ORMEL_TEST_MESSAGE("inner monitor: " << e.what());
  }
  e2e_faults::illegal_instruction();
}

ORMEL_AUTO_TEST_CASE(unprintable_value) {
  ORMEL_CHECK_EQUAL(unprintable{1}, unprintable{2});
  ORMEL_CHECK(true);
}

ORMEL_AUTO_TEST_CASE(after) { ORMEL_CHECK(true); }
