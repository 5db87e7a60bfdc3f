// Tests of the progress bar: its scale and the marks each event draws, for runs of several sizes,
// a skipped suite and a run cut short.
#include <ormel/test/progress_monitor.hpp>

#include "log_script_helpers.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace ut = ormel::unit_test;
using ormel_test::make_case;

namespace {

const char scale[] = "\n0%   10   20   30   40   50   60   70   80   90   100%\n"
                     "|----|----|----|----|----|----|----|----|----|----|\n";

class progress_bar : public ormel_test::fresh_framework {
protected:
  void SetUp() override {
    fresh_framework::SetUp();
    tc_ = make_case("c");
    ut::progress_monitor.set_stream(out_);
  }
  void TearDown() override {
    // The bar drawing into out goes with the next run's.
    static std::ostringstream sink;
    ut::progress_monitor.set_stream(sink);
    ut::progress_monitor.test_start(0);
    ut::progress_monitor.set_stream(std::cout);
    fresh_framework::TearDown();
  }

  void start(unsigned long cases) {
    out_.str("");
    ut::progress_monitor.test_start(cases);
    EXPECT_EQ(out_.str(), scale);
    drawn_ = out_.str().size();
  }
  // What the last event drew.
  std::string step() {
    const std::string text = out_.str().substr(drawn_);
    drawn_ = out_.str().size();
    return text;
  }
  // The marks drawn by n test cases finishing one by one, one string per case.
  std::vector<std::string> finish_cases(unsigned n) {
    std::vector<std::string> steps;
    for (unsigned i = 0; i < n; ++i) {
      ut::progress_monitor.test_unit_finish(*tc_, 1);
      steps.push_back(step());
    }
    return steps;
  }

  std::ostringstream out_;
  std::size_t drawn_ = 0;
  ut::test_case* tc_ = nullptr;
};

std::string marks(std::size_t n) { return std::string(n, '*'); }

TEST_F(progress_bar, runs_of_0_1_3_and_10_cases) {
  start(0);
  EXPECT_EQ(step(), "");

  start(1);
  EXPECT_EQ(finish_cases(1), std::vector<std::string>{marks(51) + "\n"});

  start(3);
  EXPECT_EQ(finish_cases(3), (std::vector<std::string>{marks(16), marks(17), marks(18) + "\n"}));

  start(10);
  std::vector<std::string> ten(9, marks(5));
  ten.push_back(marks(6) + "\n");
  EXPECT_EQ(finish_cases(10), ten);
}

// With 200 cases a mark stands for 4 of them: the first case draws one mark at once, then every
// fourth case one more, and the last one the 51st without a closing extra mark. The next mark
// count after 29 marks is 29 / 50 * 200 in binary floating point, just below 116: truncated, it
// makes case 115 draw in place of case 116.
TEST_F(progress_bar, run_of_200_cases) {
  start(200);
  const std::vector<std::string> steps = finish_cases(200);
  for (unsigned k = 1; k <= 200; ++k) {
    const bool draws = k == 1 || k == 115 || (k % 4 == 0 && k != 116);
    const std::string expected = draws ? "*" : "";
    EXPECT_EQ(steps[k - 1], k == 200 ? "*\n" : expected) << "case " << k;
  }
}

TEST_F(progress_bar, suites_and_skipped_units) {
  ut::test_suite* suite = new ut::test_suite("s");
  for (const char* name : {"a", "b", "c", "d"})
    suite->add(make_case(name));
  ut::test_case* off = make_case("off");
  off->enabled = false;
  suite->add(off);

  start(10);
  ut::progress_monitor.test_unit_finish(*suite, 0);
  EXPECT_EQ(step(), "");
  finish_cases(1);
  ut::progress_monitor.test_unit_skipped(*suite); // 4 enabled cases at once
  EXPECT_EQ(step(), marks(20));
  ut::progress_monitor.test_unit_skipped(*off); // adds 0, count has reached the next mark
  EXPECT_EQ(step(), "*");
  EXPECT_EQ(finish_cases(5),
            (std::vector<std::string>{"****", marks(5), marks(5), marks(5), marks(6) + "\n"}));
  // A finished bar draws nothing more.
  ut::progress_monitor.test_unit_skipped(*off);
  EXPECT_EQ(step(), "");
}

// Cut short in the third of 10 cases: the abort completes the bar and ends its line, and the
// aborted case's own finish adds nothing after it.
TEST_F(progress_bar, aborted_run_ends_the_bar) {
  start(10);
  finish_cases(2);
  ut::progress_monitor.test_aborted();
  EXPECT_EQ(step(), marks(41) + "\n");
  EXPECT_EQ(finish_cases(1), std::vector<std::string>{""});
  const std::string bar = out_.str();
  EXPECT_EQ(std::count(bar.begin(), bar.end(), '*'), 51);
}

// On a stream shared with the log, the bar of a run cut short ends its line before the log
// reports the abort.
TEST_F(progress_bar, aborted_run_beside_the_log) {
  ut::framework::register_observer(ut::progress_monitor);
  ut::framework::register_observer(ut::unit_test_log);
  ut::unit_test_log.set_stream(out_);
  ut::unit_test_log.set_threshold_level(ut::log_messages);
  ut::test_case* second = make_case("second");

  auto notify = [](auto f) {
    f(static_cast<ut::test_observer&>(ut::progress_monitor));
    f(static_cast<ut::test_observer&>(ut::unit_test_log));
  };
  notify([](ut::test_observer& o) { o.test_start(4); });
  notify([&](ut::test_observer& o) { o.test_unit_finish(*tc_, 1); });
  {
    ut::ut_detail::current_test_case_scope running(*second);
    ut::framework::exception_caught(
        ormel::execution_exception(ormel::execution_exception::user_fatal_error, "fatal"));
    notify([](ut::test_observer& o) { o.test_aborted(); });
  }
  notify([&](ut::test_observer& o) { o.test_unit_finish(*second, 1); });
  notify([](ut::test_observer& o) { o.test_finish(); });

  ut::unit_test_log.set_stream(std::cout);
  ut::unit_test_log.set_threshold_level(ut::log_errors);
  EXPECT_EQ(out_.str(), scale + std::string("Running 4 test cases...\n") + marks(12) +
                            "unknown location(0): fatal error in \"second\": fatal\n" + marks(39) +
                            "\nTest is aborted\n");
}

TEST_F(progress_bar, a_new_run_draws_a_fresh_scale_on_the_current_stream) {
  start(2);
  finish_cases(1);
  std::ostringstream other;
  ut::progress_monitor.set_stream(other);
  finish_cases(1); // the running bar keeps its stream
  EXPECT_EQ(out_.str(), scale + marks(25) + marks(26) + "\n");
  ut::progress_monitor.test_start(1);
  EXPECT_EQ(other.str(), scale);
}

} // namespace
