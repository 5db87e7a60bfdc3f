// Tests of the unit test monitor: error levels, the notifications of a failing body and the
// settings copied in before every test case.
#include <ormel/test/execution_monitor.hpp>
#include <ormel/test/framework.hpp>
#include <ormel/test/unit_test_monitor.hpp>

#include "test_tree_helpers.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace ut = ormel::unit_test;
namespace fw = ormel::unit_test::framework;
using ormel::execution_exception;
using ormel_test::fresh_framework;
using ormel_test::make_case;
using ormel_test::recording_observer;
using strings = std::vector<std::string>;
using monitor = ut::unit_test_monitor_t;

namespace {

using unit_test_monitor = fresh_framework;

// Runs body as the current test case "tc" and returns the level.
monitor::error_level run_case(std::function<void()> body, unsigned timeout = 0) {
  ut::test_case* tc = make_case("tc", std::move(body));
  tc->timeout = timeout;
  // The scope must still be open while execute_and_translate runs; it closes when the function
  // returns, and also when an exception leaves it.
  ut::ut_detail::current_test_case_scope running(*tc);
  return ut::unit_test_monitor.execute_and_translate(*tc);
}

// Returns a body that throws only when the test case runs, so building the table below throws
// nothing.
std::function<void()> raise(execution_exception::error_code code) {
  return [code] { throw execution_exception(code, "raised"); };
}

} // namespace

TEST_F(unit_test_monitor, translates_the_outcome_and_tells_the_observers) {
  // Each row gives a body, the level it must return and the notifications it must cause. A body
  // that returns or throws execution_aborted leaves the journal empty. The no_error row shows that
  // level and journal are independent: the level is level_ok, yet the observer still hears
  // "caught:0" and "aborted:tc".
  struct {
    const char* what;
    std::function<void()> body;
    monitor::error_level level;
    strings journal;
  } const cases[] = {
      {"returns", [] {}, monitor::level_ok, {}},
      {"aborts itself", [] { throw ormel::execution_aborted(); }, monitor::level_ok, {}},
      {"runtime_error",
       [] { throw std::runtime_error("boom"); },
       monitor::level_exception,
       {"caught:205", "aborted:tc"}},
      {"int", [] { throw 3; }, monitor::level_exception, {"caught:205", "aborted:tc"}},
      {"no_error",
       raise(execution_exception::no_error),
       monitor::level_ok,
       {"caught:0", "aborted:tc"}},
      {"system_error",
       raise(execution_exception::system_error),
       monitor::level_system_error,
       {"caught:210", "aborted:tc"}},
      {"timeout_error",
       raise(execution_exception::timeout_error),
       monitor::level_timeout,
       {"caught:215", "aborted:tc"}},
      {"user_fatal_error",
       raise(execution_exception::user_fatal_error),
       monitor::level_fatal,
       {"caught:220", "aborted:tc"}},
      {"system_fatal_error",
       raise(execution_exception::system_fatal_error),
       monitor::level_fatal,
       {"caught:225", "aborted:tc"}},
  };
  for (const auto& c : cases) {
    strings journal;
    recording_observer observer(journal);
    fw::register_observer(observer);
    EXPECT_EQ(run_case(c.body), c.level) << c.what;
    EXPECT_EQ(journal, c.journal) << c.what;
    // The observer lives for one pass of the loop, so it is deregistered before its storage goes.
    // The checks above are EXPECT, not ASSERT, so a mismatch still reaches this line.
    fw::deregister_observer(observer);
  }
}

TEST_F(unit_test_monitor, settings_are_copied_in_before_every_test_case) {
  struct seen {
    int timeout;
    bool catch_system_errors, auto_start_dbg, use_alt_stack, detect_fp_exceptions;
    bool operator==(const seen& o) const {
      return timeout == o.timeout && catch_system_errors == o.catch_system_errors &&
             auto_start_dbg == o.auto_start_dbg && use_alt_stack == o.use_alt_stack &&
             detect_fp_exceptions == o.detect_fp_exceptions;
    }
  };
  seen s{};
  // Runs as the test body, because the settings have to be read while the case executes. The copy
  // in s outlives the run and is compared afterwards.
  auto record = [&s] {
    monitor& m = ut::unit_test_monitor;
    s = {m.timeout, m.catch_system_errors, m.auto_start_dbg, m.use_alt_stack,
         m.detect_fp_exceptions};
  };

  // All four switches are set opposite to the values expected after configure({}) below, so a
  // setting that is not copied shows up.
  configure({"--catch_system_errors=no", "--use_alt_stack=no", "--detect_fp_exceptions=yes",
             "--auto_start_dbg=yes"});
  EXPECT_EQ(run_case(record, 5), monitor::level_ok);
  EXPECT_TRUE((s == seen{5, false, true, false, true}));

  configure({});
  // A leftover value that the next run must overwrite: the body has to see 0, not 99.
  ut::unit_test_monitor.timeout = 99;
  run_case(record, 0);
  EXPECT_TRUE((s == seen{0, true, false, true, false}));

  // --test_timeout is the limit of the cases without one of their own.
  configure({"--test_timeout=7"});
  // A case timeout of 0 means none of its own, so the configured 7 applies; the 5 in the next run
  // wins over it.
  run_case(record, 0);
  EXPECT_EQ(s.timeout, 7);
  run_case(record, 5);
  EXPECT_EQ(s.timeout, 5);
}

namespace {

struct throwing_observer : ut::test_observer {
  void exception_caught(const execution_exception&) override { throw std::logic_error("observer"); }
};

} // namespace

TEST_F(unit_test_monitor, an_observer_failure_passes_through) {
  throwing_observer observer;
  fw::register_observer(observer);
  // The logic_error from the observer must reach the caller instead of becoming an error level. It
  // is unrelated to the runtime_error of the body, so the check cannot confuse the two.
  EXPECT_THROW(run_case([] { throw std::runtime_error("boom"); }), std::logic_error);
}
