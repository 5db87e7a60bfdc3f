// Tests of framework::init and framework::run: the order of notifications, the fatal abort,
// nested runs and the setup errors.
#include <ormel/test/execution_monitor.hpp>
#include <ormel/test/framework.hpp>
#include <ormel/test/unit_test_suite.hpp>

#include "test_tree_helpers.hpp"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace ut = ormel::unit_test;
namespace fw = ormel::unit_test::framework;
using ormel_test::error_of;
using ormel_test::fresh_framework;
using ormel_test::make_case;
using strings = std::vector<std::string>;

namespace {

// Writes every notification into a journal as "event:unit name" or "event:value".
class journal_observer : public ut::test_observer {
public:
  explicit journal_observer(strings& journal) : journal_(journal) {}

  void test_start(unsigned long count) override { note("start", std::to_string(count)); }
  void test_finish() override { note("finish", ""); }
  void test_aborted() override { note("test_aborted", ""); }
  void test_unit_start(const ut::test_unit& tu) override { note("unit_start", tu.name.get()); }
  // The elapsed time is dropped because it varies between runs, and the journal is compared with
  // exact lists.
  void test_unit_finish(const ut::test_unit& tu, unsigned long) override {
    note("unit_finish", tu.name.get());
  }
  void test_unit_skipped(const ut::test_unit& tu) override { note("skipped", tu.name.get()); }
  void test_unit_aborted(const ut::test_unit& tu) override { note("aborted", tu.name.get()); }
  void assertion_result(bool passed) override { note("assertion", passed ? "pass" : "fail"); }
  // Records the numeric code alone, so a fatal error of the kind thrown below reads "caught:220"
  // and a std::runtime_error "caught:205".
  void exception_caught(const ormel::execution_exception& ex) override {
    note("caught", std::to_string(ex.code()));
  }

private:
  // An empty value drops the colon as well: note("start", "4") gives "start:4", while
  // note("finish", "") gives "finish".
  void note(const char* event, const std::string& what) {
    journal_.push_back(what.empty() ? event : std::string(event) + ":" + what);
  }

  // A reference, so the vector must outlive the observer, and a test can read or clear it directly
  // between runs.
  strings& journal_;
};

// An observer whose test_start fails.
class failing_start_observer : public ut::test_observer {
public:
  void test_start(unsigned long) override { throw std::runtime_error("no start"); }
};

class framework_run : public fresh_framework {
protected:
  void SetUp() override {
    fresh_framework::SetUp();
    // The nested-run test calls SetUp() again on the same fixture object; without this the second
    // round would still hold the events of the first.
    journal_.clear();
    fw::register_observer(observer_);
  }

  // Declared before observer_, which keeps a reference to it, so it is constructed first and
  // destroyed last.
  strings journal_;
  journal_observer observer_{journal_};
};

} // namespace

// The start count covers all four cases although "third" and "later" never start. For the fatal
// case "aborted" and "test_aborted" come before its finish; each enclosing suite then finishes
// first and is reported aborted after that, from the innermost outwards. The closing "finish" is
// still sent.
TEST_F(framework_run, a_fatal_error_in_the_second_of_three_cases_unwinds_every_suite) {
  auto* steps = new ut::test_suite("steps");
  steps->add(make_case("first"));
  steps->add(make_case("second", [] {
    // A passing assertion ahead of the throw shows that results reported before the fatal error
    // reach the observers.
    ut::framework::assertion_result(true);
    throw ormel::execution_exception(ormel::execution_exception::user_fatal_error, "stop");
  }));
  steps->add(make_case("third"));
  auto* outer = new ut::test_suite("outer");
  outer->add(steps);
  fw::master_test_suite().add(outer);
  // A sibling of "outer", placed directly under the master suite, shows that the abort also stops
  // the top level and not just the suite that holds the failing case.
  fw::master_test_suite().add(make_case("later"));

  // The invalid id stands for the whole tree: the first unit started is the master suite.
  fw::run(ut::invalid_test_unit_id, true);

  EXPECT_EQ(
      journal_,
      (strings{"start:4", "unit_start:Master Test Suite", "unit_start:outer", "unit_start:steps",
               "unit_start:first", "unit_finish:first", "unit_start:second", "assertion:pass",
               "caught:220", "aborted:second", "test_aborted", "unit_finish:second",
               "unit_finish:steps", "aborted:steps", "unit_finish:outer", "aborted:outer",
               "unit_finish:Master Test Suite", "aborted:Master Test Suite", "finish"}));
}

// Unlike the fatal case, this one leaves no "test_aborted" entry and no aborted suite;
// "aborted:throws" is followed by the normal start of "next".
TEST_F(framework_run, a_failing_case_that_is_not_fatal_lets_the_run_go_on) {
  fw::master_test_suite().add(make_case("throws", [] { throw std::runtime_error("x"); }));
  fw::master_test_suite().add(make_case("next"));

  fw::run(&fw::master_test_suite(), false);

  EXPECT_EQ(journal_,
            (strings{"start:2", "unit_start:Master Test Suite", "unit_start:throws", "caught:205",
                     "aborted:throws", "unit_finish:throws", "unit_start:next", "unit_finish:next",
                     "unit_finish:Master Test Suite", "finish"}));
}

// The processor clock is read for a test case only when a registered observer uses its time.
TEST_F(framework_run, a_case_is_timed_only_for_an_observer_that_needs_the_time) {
  struct timing_observer : ut::test_observer {
    explicit timing_observer(bool needs) : needs_(needs) {}
    // The suites' finish passes 0: the largest time is the test case's.
    void test_unit_finish(const ut::test_unit&, unsigned long elapsed) override {
      elapsed_ = std::max(elapsed_, elapsed);
    }
    bool needs_elapsed() override { return needs_; }
    bool needs_;
    unsigned long elapsed_ = 0;
  };
  // Spends at least 2 ms of processor time, by the processor clock itself.
  fw::master_test_suite().add(make_case("busy", [] {
    // The loop has to burn processor time, since a sleep would barely advance std::clock().
    // Multiplying before dividing keeps the tick count exact: with CLOCKS_PER_SEC at 1000000 the
    // limit is 2000 ticks.
    const std::clock_t start = std::clock();
    while (std::clock() - start < 2 * CLOCKS_PER_SEC / 1000) {
    }
  }));
  // Takes the journal out so that its own answer to needs_elapsed() cannot influence the round
  // with needs == false.
  fw::deregister_observer(observer_);
  for (const bool needs : {false, true}) {
    timing_observer timing(needs);
    fw::register_observer(timing);
    fw::run(&fw::master_test_suite(), false);
    // The observer lives for one round, so it must be deregistered before it is destroyed.
    fw::deregister_observer(timing);
    // The timed round checks a lower bound because the loop may overrun; the untimed round must
    // report exactly 0.
    if (needs)
      EXPECT_GE(timing.elapsed_, 1000u);
    else
      EXPECT_EQ(timing.elapsed_, 0u);
  }
}

// A body that runs another subtree: with continue_test the outer run's start and finish stand
// for both; without it the nested run sends its own. Either way the running case is restored.
TEST_F(framework_run, a_nested_run_sends_start_and_finish_only_without_continue_test) {
  // nested holds the entries expected between "unit_start:outer" and "unit_finish:outer".
  struct row {
    bool continue_test;
    strings nested;
  };
  for (const row& r :
       {row{true, {"unit_start:inner", "unit_start:ic", "unit_finish:ic", "unit_finish:inner"}},
        row{false,
            {"start:1", "unit_start:inner", "unit_start:ic", "unit_finish:ic", "unit_finish:inner",
             "finish"}}}) {
    // Each row needs a fresh tree and journal. GoogleTest also calls SetUp() before the body and
    // TearDown() after it, so both functions must tolerate being called twice in a row.
    SetUp();
    // This suite is not added to the master suite, so the outer run counts one case ("start:1")
    // and "ic" runs solely through the nested call by id.
    auto* inner = new ut::test_suite("inner");
    inner->add(make_case("ic"));
    std::string current_after_nested;
    fw::master_test_suite().add(make_case("outer", [&] {
      fw::run(inner->id, r.continue_test);
      // Read inside the body, after the nested run returns, because no test case is current once
      // the outer run has ended.
      current_after_nested = fw::current_test_case().name.get();
    }));

    fw::run(ut::invalid_test_unit_id, true);

    strings expected{"start:1", "unit_start:Master Test Suite", "unit_start:outer"};
    expected.insert(expected.end(), r.nested.begin(), r.nested.end());
    expected.insert(expected.end(),
                    {"unit_finish:outer", "unit_finish:Master Test Suite", "finish"});
    EXPECT_EQ(journal_, expected) << "continue_test " << r.continue_test;
    EXPECT_EQ(current_after_nested, "outer");
    EXPECT_THROW(fw::current_test_case(), fw::internal_error);
    TearDown();
  }
}

TEST_F(framework_run, nothing_to_run_is_a_setup_error_naming_the_filter_when_one_is_set) {
  EXPECT_EQ(error_of<fw::setup_error>([] { fw::run(ut::invalid_test_unit_id, true); }),
            "test tree is empty");

  // A disabled case counts as nothing to run and gives the same message as an empty tree.
  ut::test_case* off = make_case("off");
  off->enabled = false;
  fw::master_test_suite().add(off);
  EXPECT_EQ(error_of<fw::setup_error>([] { fw::run(ut::invalid_test_unit_id, true); }),
            "test tree is empty");
  // The filter names the disabled case itself, yet the case still does not run; what changes is
  // the message.
  configure({"--run_test=off"});
  EXPECT_EQ(error_of<fw::setup_error>([] { fw::run(ut::invalid_test_unit_id, true); }),
            "no test cases matching filter");
  // None of the three failures sends a notification, not even a start.
  EXPECT_TRUE(journal_.empty());
}

// The failing observer has priority 0 and the journal 5, so the journal gets no test_start.
// The run is over afterwards: the next run(id, true) starts and finishes its own notifications.
TEST_F(framework_run, a_failing_test_start_is_a_setup_error_and_ends_the_run) {
  fw::deregister_observer(observer_);
  struct late_journal : journal_observer {
    using journal_observer::journal_observer;
    // Puts the journal after the failing observer; called first, it would record "start:1" and the
    // check for an empty journal would fail.
    int priority() override { return 5; }
  } late(journal_);
  failing_start_observer failing;
  fw::register_observer(failing);
  fw::register_observer(late);
  fw::master_test_suite().add(make_case("c"));

  EXPECT_EQ(error_of<fw::setup_error>([] { fw::run(ut::invalid_test_unit_id, true); }),
            "std::runtime_error: no start");
  EXPECT_TRUE(journal_.empty());

  // Left registered, this observer would make the second run fail in the same way.
  fw::deregister_observer(failing);
  // With continue_test true, a run still thought to be in progress would suppress start and
  // finish, so seeing both proves that the failed run was closed.
  fw::run(ut::invalid_test_unit_id, true);
  // ASSERT rather than EXPECT, because front() and back() on an empty vector are undefined.
  ASSERT_FALSE(journal_.empty());
  EXPECT_EQ(journal_.front(), "start:1");
  EXPECT_EQ(journal_.back(), "finish");
}

TEST_F(framework_run, init_stores_the_remaining_command_line_and_reports_a_failing_init) {
  // Static, so that the lambda passed to init can read it without a capture and stay convertible
  // to a plain function pointer.
  static bool init_result;
  struct row {
    bool result;
    std::string error;
  };
  for (const row& r : {row{false, "std::runtime_error: test module initialization failed"},
                       row{true, "nothing thrown"}}) {
    init_result = r.result;
    char prog[] = "prog", level[] = "--log_level=nothing", own[] = "own";
    char* argv[] = {prog, level, own, nullptr};
    EXPECT_EQ(error_of<fw::setup_error>([&] { fw::init([] { return init_result; }, 3, argv); }),
              r.error);
    // Of the three arguments the framework takes out "--log_level=nothing", leaving "prog" and
    // "own" with the null terminator moved up to index 2. This holds in both rows, so the command
    // line is stored even when initialisation fails.
    EXPECT_EQ(fw::master_test_suite().argc, 2);
    EXPECT_EQ(fw::master_test_suite().argv[1], std::string("own"));
    EXPECT_EQ(fw::master_test_suite().argv[2], nullptr);
  }
}

// What a failing init and then a completed one leave in is_initialized(). A program without an
// initialisation function (null) has nothing to initialise.
namespace {
// Ends the process itself, so it has to run as the body of a death test. The result goes to
// std::cerr because that is the stream a death test matches.
void report_initialized_after_two_inits() {
  char prog[] = "prog", level[] = "--log_level=nothing";
  char* argv[] = {prog, level, nullptr};
  std::string out = error_of<fw::setup_error>([&] { fw::init([] { return false; }, 2, argv); });
  out += fw::is_initialized() ? " initialized" : " not initialized";
  fw::init(nullptr, 2, argv);
  out += fw::is_initialized() ? ", then initialized" : ", then not initialized";
  std::cerr << out << std::endl;
  std::exit(0);
}
} // namespace

// In a fresh process, where nothing has initialised the framework yet.
TEST(framework_init_fresh, only_a_completed_init_marks_the_framework_initialized) {
  // The threadsafe style starts the test program anew for the child process; a plain fork would
  // inherit a framework that earlier tests had already initialised.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      report_initialized_after_two_inits(), ::testing::ExitedWithCode(0),
      "std::runtime_error: test module initialization failed not initialized, then initialized");
}
