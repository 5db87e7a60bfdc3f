// Tests of the results collector: the roll-up of a run over nested suites with expected
// failures, aborted, skipped and never-run cases, the result codes and the dependency check.
#include <ormel/test/results_collector.hpp>

#include "log_script_helpers.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ut = ormel::unit_test;
using ormel_test::caught;
using ormel_test::make_case;
using ormel_test::run_case;

namespace {

using results_collector = ormel_test::log_and_results;

void pass() { ut::framework::assertion_result(true); }
void fail() { ut::framework::assertion_result(false); }
void fail_twice() { fail(), fail(); }
void fail_thrice() { fail(), fail(), fail(); }
// Nothing is thrown here: the exception is reported as already caught in the running case. The o2
// row shows the effect, one failed assertion and the aborted flag.
void throws() {
  caught(ut::framework::current_test_case(), ormel::execution_exception::cpp_exception_error,
         "boom");
}
// Aborts without charging an assertion, so quiet ends aborted with zero passed and zero failed.
void aborts() { ut::framework::test_unit_aborted(ut::framework::current_test_case()); }

// One row of the table below. The rows are filled by position, so the order of these fields must
// stay in step with them.
struct expected_record {
  const char* unit;
  std::uint32_t passed, failed, expected, tc_passed, tc_failed, tc_skipped, tc_aborted;
  bool aborted, skipped;
  int code;
};

// Puts a whole record into one line, so that a mismatch shows every field at once: assertions
// passed, failed and expected to fail, then cases passed, failed, skipped and aborted, then the
// flags and the result code. An untouched record reads "0 0 0 | 0 0 0 0 | skipped 201".
std::string describe(const ut::test_results& r) {
  return std::to_string(r.assertions_passed) + " " + std::to_string(r.assertions_failed) + " " +
         std::to_string(r.expected_failures) + " | " + std::to_string(r.test_cases_passed) + " " +
         std::to_string(r.test_cases_failed) + " " + std::to_string(r.test_cases_skipped) + " " +
         std::to_string(r.test_cases_aborted) + " | " + (r.aborted ? "aborted " : "") +
         (r.skipped ? "skipped " : "") + std::to_string(r.result_code());
}

// Copies the row into a real test_results, so both sides of the comparison share one text layout.
// The code printed is computed from the fields; if the row's own code disagrees, the suffix makes
// the text differ from anything the other overload returns, and the comparison fails.
std::string describe(const expected_record& e) {
  ut::test_results r;
  r.assertions_passed = e.passed;
  r.assertions_failed = e.failed;
  r.expected_failures = e.expected;
  r.test_cases_passed = e.tc_passed;
  r.test_cases_failed = e.tc_failed;
  r.test_cases_skipped = e.tc_skipped;
  r.test_cases_aborted = e.tc_aborted;
  r.aborted = e.aborted;
  r.skipped = e.skipped;
  return describe(r) + (r.result_code() == e.code ? "" : " (code differs)");
}

//   Master Test Suite
//     outer: inner (i1, i2 expecting 2), o1 expecting 2, o2
//     aborts_only: o3 expecting 1, quiet expecting 1
//     skipped_suite: three cases and a disabled one (skipped by the run)
//     never (cut off before it started)
TEST_F(results_collector, roll_up_and_result_codes) {
  // This level lets the advice about expected failures through, so its absence from the log
  // checked below means that none was given.
  ut::unit_test_log.set_threshold_level(ut::log_messages);
  ut::test_suite& master = ut::framework::master_test_suite();
  auto* outer = new ut::test_suite("outer");
  auto* inner = new ut::test_suite("inner");
  auto *i1 = make_case("i1"), *i2 = make_case("i2"), *o1 = make_case("o1"), *o2 = make_case("o2");
  auto* aborts_only = new ut::test_suite("aborts_only");
  auto *o3 = make_case("o3"), *quiet = make_case("quiet");
  auto* skipped_suite = new ut::test_suite("skipped_suite");
  auto *never = make_case("never"), *off = make_case("off");
  master.add(outer);
  outer->add(inner);
  inner->add(i1);
  inner->add(i2, 2);
  outer->add(o1, 2);
  outer->add(o2);
  master.add(aborts_only);
  aborts_only->add(o3, 1);
  aborts_only->add(quiet, 1);
  master.add(skipped_suite);
  for (const char* name : {"s1", "s2", "s3"})
    skipped_suite->add(make_case(name));
  // A disabled case stays out of the skipped count: the suite holds four cases, but its row
  // expects 3.
  off->enabled = false;
  skipped_suite->add(off);
  master.add(never);

  ormel_test::notifier notify;
  auto start = [&](const ut::test_unit& u) {
    notify([&](ut::test_observer& o) { o.test_unit_start(u); });
  };
  auto finish = [&](const ut::test_unit& u) {
    notify([&](ut::test_observer& o) { o.test_unit_finish(u, 0); });
  };
  // The count is echoed in the first line of the log. Eleven is the whole tree, the disabled case
  // included.
  notify([](ut::test_observer& o) { o.test_start(11); });
  start(master);
  start(*outer);
  start(*inner);
  run_case(*i1, 0, [] { pass(), pass(); });
  run_case(*i2, 0, fail_twice);
  finish(*inner);
  run_case(*o1, 0, fail_thrice);
  run_case(*o2, 0, throws);
  finish(*outer);
  start(*aborts_only);
  run_case(*o3, 0, throws);
  run_case(*quiet, 0, aborts);
  finish(*aborts_only);
  // The suite gets this one event instead of a start and a finish, and its three enabled cases
  // must still be counted as skipped. The case named never gets no event at all.
  notify([&](ut::test_observer& o) { o.test_unit_skipped(*skipped_suite); });
  finish(master);

  // Suites sum their members: outer fails 2 + 3 + 1 = 6 assertions and expects 2 + 2 = 4. An
  // aborted case counts as failed too, and the aborted flag stays on the case while suites only
  // count it. The code depends on the excess: o2 has 1 failure over 0 expected and gives
  // test_failure_code, o3 has 1 within 1 and gives exception_failure_code.
  const expected_record table[] = {
      {"i1", 2, 0, 0, 0, 0, 0, 0, false, false, ut::success_code},
      {"i2", 0, 2, 2, 0, 0, 0, 0, false, false, ut::success_code},
      {"inner", 2, 2, 2, 2, 0, 0, 0, false, false, ut::success_code},
      {"o1", 0, 3, 2, 0, 0, 0, 0, false, false, ut::test_failure_code},
      {"o2", 0, 1, 0, 0, 0, 0, 0, true, false, ut::test_failure_code},
      {"outer", 2, 6, 4, 2, 2, 0, 1, false, false, ut::test_failure_code},
      {"o3", 0, 1, 1, 0, 0, 0, 0, true, false, ut::exception_failure_code},
      {"quiet", 0, 0, 1, 0, 0, 0, 0, true, false, ut::exception_failure_code},
      {"aborts_only", 0, 1, 2, 0, 2, 0, 2, false, false, ut::exception_failure_code},
      {"skipped_suite", 0, 0, 0, 0, 0, 3, 0, false, true, ut::test_failure_code},
      {"never", 0, 0, 0, 0, 0, 0, 0, false, true, ut::test_failure_code},
      {"Master Test Suite", 2, 7, 6, 2, 4, 4, 3, false, false, ut::test_failure_code},
  };
  // Paired with the table by index, so both lists need the same order. A row added to the table
  // alone would make the loop read past the end of this array.
  ut::test_unit* units[] = {i1,    i2,          inner,         o1,    o2,     outer, o3,
                            quiet, aborts_only, skipped_suite, never, &master};
  for (std::size_t i = 0; i < std::size(table); ++i)
    EXPECT_EQ(describe(ut::results_collector.results(units[i]->id)), describe(table[i]))
        << table[i].unit;

  // Aborted cases give no advice, whatever their counts.
  EXPECT_EQ(log_.str(), "Running 11 test cases...\n"
                        "unknown location(0): fatal error in \"o2\": boom\n"
                        "unknown location(0): fatal error in \"o3\": boom\n");

  // Dependencies count as met only on units that passed.
  never->depends_on(i1);
  EXPECT_TRUE(never->check_dependencies());
  never->depends_on(o3);
  // One unmet dependency is enough: i1 still counts as met, but o3 was aborted.
  EXPECT_FALSE(never->check_dependencies());
  // A unit without dependencies has nothing to wait for.
  EXPECT_TRUE(i1->check_dependencies());
  o1->depends_on(skipped_suite);
  EXPECT_FALSE(o1->check_dependencies());

  // A new run starts every record over.
  ut::results_collector.test_start(1);
  // The two passes of i1 are gone and it reads like a unit that never ran.
  EXPECT_EQ(describe(ut::results_collector.results(i1->id)), "0 0 0 | 0 0 0 0 | skipped 201");
}

// The case expects two failures. The empty run draws two lines of advice, the run with one failure
// draws one, and the run with exactly two draws none.
TEST_F(results_collector, advisory_messages_of_a_test_case) {
  ut::unit_test_log.set_threshold_level(ut::log_messages);
  auto* tc = make_case("t");
  ut::framework::master_test_suite().add(tc, 2);
  run_case(*tc, 0, [] {});
  run_case(*tc, 0, fail);
  run_case(*tc, 0, fail_twice);
  EXPECT_EQ(log_.str(), "Test case t has fewer failures than expected\n"
                        "Test case t doesn't include any assertions\n"
                        "Test case t has fewer failures than expected\n");
  // With the threshold raised to warnings, the same empty run must leave the log as it was.
  const std::string advice = log_.str();
  ut::unit_test_log.set_threshold_level(ut::log_warnings);
  run_case(*tc, 0, [] {});
  EXPECT_EQ(log_.str(), advice);
}

// Outside a started test case, assertions go to the framework's current test case.
TEST_F(results_collector, assertions_outside_a_started_case_charge_the_current_one) {
  auto* tc = make_case("t");
  ut::ut_detail::current_test_case_scope running(*tc);
  ut::results_collector.assertion_result(true);
  ut::results_collector.exception_caught(
      ormel::execution_exception(ormel::execution_exception::system_error, "x"));
  // The exception counts as one failed assertion. The record still says skipped, because the case
  // was never started.
  EXPECT_EQ(describe(ut::results_collector.results(tc->id)), "1 1 0 | 0 0 0 0 | skipped 201");
}

} // namespace
