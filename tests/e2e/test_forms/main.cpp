// A test program of the registration forms beyond plain cases: data-driven and template cases,
// cases that skip themselves, disabled cases and suites, context messages, and an exception
// thrown before a case's first check. Built with the strict warning flags as errors.
#line 5 "main.cpp" // log positions name the file alone, wherever it is built
#define ORMEL_TEST_MAIN
#define ORMEL_TEST_MODULE test_forms
#include <ormel/test/unit_test.hpp>

#include <ctime>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

// The processor clock advances by 15 ms a reading, so testing times are the same on every run.
extern "C" std::clock_t clock() noexcept {
  static std::clock_t now = 0;
  return now += 15 * (CLOCKS_PER_SEC / 1000);
}

namespace {
const std::vector<std::string> words{"one", "three", "seventeen"};
} // namespace

// Rows 1 and 2 fail: the failures name the row and show its value.
ORMEL_DATA_TEST_CASE(squares, (std::vector<int>{1, 2, 3}), n) { ORMEL_CHECK_LT(n * n, 2); }
ORMEL_DATA_TEST_CASE(short_words, words, word) { ORMEL_CHECK_LE(word.size(), 5u); }

// One case per type; the long one fails.
ORMEL_AUTO_TEST_CASE_TEMPLATE(size_of, T, std::tuple<char, short, long>) {
  ORMEL_CHECK_LE(sizeof(T), 2u);
}

ORMEL_AUTO_TEST_SUITE(skips)
ORMEL_AUTO_TEST_CASE(no_device) {
  ORMEL_CHECK(true);
  ORMEL_TEST_SKIP("no device " << 7 << " here");
  ORMEL_CHECK(false); // never reached
}
ORMEL_AUTO_TEST_CASE_DISABLED(slow) { ORMEL_CHECK_MESSAGE(false, "slow ran"); }
ORMEL_AUTO_TEST_CASE(quick) { ORMEL_CHECK(true); }
ORMEL_AUTO_TEST_SUITE_END()

ORMEL_AUTO_TEST_SUITE(context)
ORMEL_AUTO_TEST_CASE(messages) {
  ORMEL_TEST_INFO("input <a & b>");
  for (int i = 0; i < 3; ++i)
    ORMEL_TEST_CONTEXT("round " << i) { ORMEL_CHECK_NE(i, 1); }
  ORMEL_WARN_MESSAGE(false, "a warning carries it too");
  ORMEL_CHECK(true);
}
// A checkpoint of the case before must not be reported for an exception before the first check.
ORMEL_AUTO_TEST_CASE(throws_first) { throw std::runtime_error("thrown before any check"); }
ORMEL_AUTO_TEST_SUITE_END()

// A hand-built disabled suite, run only when named.
static void calibrate() { ORMEL_CHECK_MESSAGE(false, "manual ran"); }
static bool add_manual() {
  auto* manual = new ormel::unit_test::test_suite("manual");
  manual->add(ORMEL_TEST_CASE(&calibrate));
  ormel::unit_test::framework::master_test_suite().add(manual, 0, 0,
                                                       ormel::unit_test::run_state::disabled);
  return true;
}
static const bool manual_added = add_manual();
