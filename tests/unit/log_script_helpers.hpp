// Helpers of the log and results tests: a clean log, collector and reporter per test, a scripted
// run that sends the framework's events to them, expected texts and an XML parser check.
#ifndef ORMEL_TESTS_UNIT_LOG_SCRIPT_HELPERS_HPP
#define ORMEL_TESTS_UNIT_LOG_SCRIPT_HELPERS_HPP

#include <ormel/test/detail/build_info.hpp>
#include <ormel/test/framework.hpp>
#include <ormel/test/results_collector.hpp>
#include <ormel/test/results_reporter.hpp>
#include <ormel/test/unit_test_log.hpp>
#include <ormel/test/unit_test_suite.hpp>

#include "test_tree_helpers.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace ormel_test {

// The log and the reporter write into strings; both are put back to their defaults afterwards.
class log_and_results : public fresh_framework {
protected:
  void SetUp() override {
    fresh_framework::SetUp();
    ut::framework::register_observer(ut::results_collector);
    ut::framework::register_observer(ut::unit_test_log);
    ut::unit_test_log.set_stream(log_);
    ut::results_reporter::set_stream(report_);
  }
  void TearDown() override {
    ut::unit_test_log << ut::log::end();
    ut::unit_test_log.set_stream(std::cout);
    ut::unit_test_log.set_threshold_level(ut::log_errors);
    ut::unit_test_log.set_format(ut::HRF);
    ut::unit_test_log.set_checkpoint(ut::const_string(), 0);
    ut::results_reporter::set_stream(std::cerr);
    ut::results_reporter::set_level(ut::confirmation_report);
    ut::results_reporter::set_format(ut::HRF);
    ut::results_collector.test_start(0);
    fresh_framework::TearDown();
  }

  std::ostringstream log_;
  std::ostringstream report_;
};

// Sends the events that the run itself sends to the observers in framework order: collector
// (priority 0), then log. Assertions, exceptions and aborts go through the framework.
struct notifier {
  template <typename F> void operator()(F f) const {
    f(static_cast<ut::test_observer&>(ut::results_collector));
    f(static_cast<ut::test_observer&>(ut::unit_test_log));
  }
};

// One check as the assertion engine reports it: an entry, then the assertion's result.
inline void check(ut::log_level level, const char* file, unsigned line, const char* text,
                  bool passed) {
  ut::unit_test_log.set_checkpoint(file, line);
  ut::unit_test_log << ut::log::begin(file, line) << level << text << ut::log::end();
  ut::framework::assertion_result(passed);
}

inline void run_case(const ut::test_case& tc, unsigned long elapsed, void (*body)()) {
  notifier notify;
  notify([&](ut::test_observer& o) { o.test_unit_start(tc); });
  {
    ut::ut_detail::current_test_case_scope running(tc);
    body();
  }
  notify([&](ut::test_observer& o) { o.test_unit_finish(tc, elapsed); });
}

inline void caught(const ut::test_case& tc, ormel::execution_exception::error_code code,
                   const char* what) {
  ut::framework::exception_caught(ormel::execution_exception(code, what));
  ut::framework::test_unit_aborted(tc);
}

// The tree of the scripted run:
//   Master Test Suite
//     arith: passing, expected_fail (expects 2 failures), empty, crash
//     thrower
//     skipped "<suite>" (depends on thrower): two cases
//     fatal <&>"'
struct scripted_tree {
  scripted_tree() {
    ut::test_suite& master = ut::framework::master_test_suite();
    master.add(arith);
    arith->add(passing);
    arith->add(expected_fail, 2);
    arith->add(empty);
    arith->add(crash);
    master.add(thrower);
    master.add(skipped);
    skipped->add(make_case("never_a"));
    skipped->add(make_case("never_b"));
    skipped->depends_on(thrower);
    master.add(fatal);
  }

  ut::test_suite* arith = new ut::test_suite("arith");
  ut::test_case* passing = make_case("passing");
  ut::test_case* expected_fail = make_case("expected_fail");
  ut::test_case* empty = make_case("empty");
  ut::test_case* crash = make_case("crash");
  ut::test_case* thrower = make_case("thrower");
  ut::test_suite* skipped = new ut::test_suite("skipped \"<suite>\"");
  ut::test_case* fatal = make_case("fatal <&>\"'");
};

// Every event of a run of the scripted tree, with entries of every kind, exceptions with and
// without checkpoint and message, and an aborting fatal error. The bodies are plain functions,
// so the test cases are found through the framework's current test case.
inline void run_script(const scripted_tree& t) {
  notifier notify;
  const ut::test_suite& master = ut::framework::master_test_suite();
  notify([](ut::test_observer& o) { o.test_start(8); });
  notify([&](ut::test_observer& o) { o.test_unit_start(master); });
  notify([&](ut::test_observer& o) { o.test_unit_start(*t.arith); });

  run_case(*t.passing, 1000, [] {
    check(ut::log_successes, "tests\\arith\\sum.cpp", 10, "check 1 + 1 == 2 passed", true);
    ut::unit_test_log << ut::log::begin("arith.cpp", 11) << ut::log_successes
                      << (ut::lazy_ostream::instance() << "check " << 6 << " * 7 == " << 42)
                      << " passed" << ut::log::end();
    ut::framework::assertion_result(true);
  });
  run_case(*t.expected_fail, 1500,
           [] { check(ut::log_errors, "arith.cpp", 20, "check a == b failed [1 != 2]", false); });
  run_case(*t.empty, 0, [] {});
  run_case(*t.crash, 999, [] {
    caught(ut::framework::current_test_case(), ormel::execution_exception::system_error,
           "memory access violation");
  });
  notify([&](ut::test_observer& o) { o.test_unit_finish(*t.arith, 0); });

  run_case(*t.thrower, 15000, [] {
    ut::unit_test_log << ut::log::begin("thrower.cpp", 41);
    ut::unit_test_log(ut::log_warnings) << "condition x > 0 is not satisfied";
    ut::unit_test_log << ut::log::begin("thrower.cpp", 42) << ut::log_messages << "value is "
                      << "<5> & \"more\"" << ut::log::end();
    ut::unit_test_log.set_checkpoint("thrower.cpp", 43, "about to throw");
    caught(ut::framework::current_test_case(), ormel::execution_exception::cpp_exception_error,
           "std::runtime_error: boom <&>");
  });

  notify([&](ut::test_observer& o) { o.test_unit_skipped(*t.skipped); });

  run_case(*t.fatal, 15001, [] {
    check(ut::log_fatal_errors, "fatal.cpp", 7, "critical check p != 0 failed", false);
    caught(ut::framework::current_test_case(), ormel::execution_exception::user_fatal_error, "");
    notifier()([](ut::test_observer& o) { o.test_aborted(); });
  });

  notify([&](ut::test_observer& o) { o.test_unit_finish(master, 0); });
  ut::framework::test_unit_aborted(master);
  notify([](ut::test_observer& o) { o.test_finish(); });
}

// The expected text in tests/unit/data/name, with the build's identification put in place of
// @COMPILER@ and @STL@.
inline std::string expected_text(const std::string& name) {
  std::ifstream in(std::string(ORMEL_TEST_DATA_DIR) + "/" + name, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_FALSE(text.empty()) << "missing " << name;
  for (auto [key, value] :
       {std::pair<const char*, const char*>{"@COMPILER@", ut::ut_detail::build_compiler},
        {"@STL@", ut::ut_detail::build_stl}}) {
    for (std::size_t pos; (pos = text.find(key)) != std::string::npos;)
      text.replace(pos, std::string(key).size(), value);
  }
  return text;
}

// Whether a real XML parser (xmllint) accepts text as a well-formed document.
inline bool well_formed_xml(const std::string& text) {
  char path[] = "/tmp/ormel_xml_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0)
    return false;
  close(fd);
  { std::ofstream(path, std::ios::binary) << text; }
  const int status = std::system((std::string("xmllint --noout ") + path + " 2>&1").c_str());
  std::remove(path);
  return status == 0;
}

} // namespace ormel_test

#endif
