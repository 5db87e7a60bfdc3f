// Tests of the results reporter with its plain and XML formatters: the reports of a scripted run
// byte for byte at every level, and the confirmation texts.
#include <ormel/test/output/plain_report_formatter.hpp>
#include <ormel/test/results_reporter.hpp>

#include "log_script_helpers.hpp"

#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace ut = ormel::unit_test;
namespace rr = ormel::unit_test::results_reporter;
using ormel_test::log_and_results;

namespace {

using results_report = log_and_results;

struct level_case {
  ut::report_level level;
  const char* expected_file;
};

TEST_F(results_report, plain_reports_of_the_scripted_run) {
  ormel_test::scripted_tree tree;
  ormel_test::run_script(tree);
  for (const auto& c : {level_case{ut::confirmation_report, "script_report_confirm.txt"},
                        level_case{ut::short_report, "script_report_short.txt"},
                        level_case{ut::detailed_report, "script_report_detailed.txt"}}) {
    report_.str("");
    rr::make_report(c.level);
    EXPECT_EQ(report_.str(), ormel_test::expected_text(c.expected_file)) << c.expected_file;
  }
  // A report of one unit by id; the configured level is not changed by a level given to a call.
  report_.str("");
  rr::set_level(ut::detailed_report);
  rr::make_report(ut::short_report, tree.thrower->id);
  rr::make_report(ut::invalid_report_level, tree.skipped->id);
  EXPECT_EQ(report_.str(),
            "\nTest case \"thrower\" aborted with:\n  1 assertion out of 1 failed\n\n"
            "\nTest suite \"skipped \"<suite>\"\" skipped due to failed dependancy\n");
}

TEST_F(results_report, xml_reports_of_the_scripted_run) {
  ormel_test::scripted_tree tree;
  ormel_test::run_script(tree);
  rr::set_format(ut::XML);
  for (const auto& c : {level_case{ut::confirmation_report, "script_report_short.xml"},
                        level_case{ut::short_report, "script_report_short.xml"},
                        level_case{ut::detailed_report, "script_report_detailed.xml"}}) {
    report_.str("");
    rr::make_report(c.level);
    EXPECT_EQ(report_.str() + "\n", ormel_test::expected_text(c.expected_file)) << c.level;
    EXPECT_TRUE(ormel_test::well_formed_xml(report_.str())) << report_.str();
  }
}

TEST_F(results_report, no_report_writes_nothing_and_unknown_formats_are_ignored) {
  ormel_test::scripted_tree tree;
  ormel_test::run_script(tree);
  rr::set_level(ut::no_report);
  rr::make_report();
  EXPECT_EQ(report_.str(), "");

  rr::set_level(ut::invalid_report_level); // ignored: stays no_report
  rr::make_report();
  EXPECT_EQ(report_.str(), "");

  rr::set_format(ut::XML);
  rr::set_format(static_cast<ut::output_format>(7));
  rr::set_format(static_cast<rr::format*>(nullptr));
  rr::make_report(ut::confirmation_report, tree.passing->id);
  EXPECT_EQ(report_.str(), "<TestResult><TestCase name=\"passing\" result=\"passed\" "
                           "assertions_passed=\"2\" assertions_failed=\"0\" "
                           "expected_failures=\"0\"></TestCase></TestResult>");
}

// Format changes made on the report stream after it was set do not reach the report, and the
// stream gets its earlier state back when another stream is set.
TEST_F(results_report, report_stream_state_is_put_back) {
  ormel_test::scripted_tree tree;
  ormel_test::run_script(tree);
  report_ << std::hex << std::showbase;
  report_.width(9);
  rr::make_report(ut::short_report, tree.arith->id);
  EXPECT_EQ(report_.str(), ormel_test::expected_text("script_report_arith.txt"));
  report_ << std::hex;
  rr::set_stream(std::cerr);
  EXPECT_FALSE(report_.flags() & std::ios_base::hex);
}

// The report reaches an unbuffered stream (as the standard error stream is) in one write, and
// the text written before a formatter throws is not lost.
TEST_F(results_report, a_report_reaches_an_unbuffered_stream_in_one_write) {
  // Counts the writes of more than one character; every output operation makes one.
  struct counting_buf : std::stringbuf {
    int writes = 0;
    std::streamsize xsputn(const char* s, std::streamsize n) override {
      ++writes;
      return std::stringbuf::xsputn(s, n);
    }
  } buf;
  std::ostream unbuffered(&buf);
  unbuffered << std::unitbuf;
  rr::set_stream(unbuffered);
  ormel_test::scripted_tree tree;
  ormel_test::run_script(tree);
  rr::make_report(ut::detailed_report);
  EXPECT_EQ(buf.str(), ormel_test::expected_text("script_report_detailed.txt"));
  EXPECT_EQ(buf.writes, 1);

  struct throwing_format : rr::format {
    void results_report_start(std::ostream& output) override { output << "start" << std::endl; }
    void results_report_finish(std::ostream&) override {}
    void test_unit_report_start(const ut::test_unit&, std::ostream&) override {
      throw std::runtime_error("formatter");
    }
    void test_unit_report_finish(const ut::test_unit&, std::ostream&) override {}
    void do_confirmation_report(const ut::test_unit&, std::ostream&) override {}
  };
  buf.str("");
  rr::set_format(new throwing_format);
  EXPECT_THROW(rr::make_report(ut::detailed_report), std::runtime_error);
  EXPECT_EQ(buf.str(), "start\n");
}

// Runs the master suite's test cases, each with its own body, then finishes the suite.
template <std::size_t N>
void run_master(ut::test_case* const (&cases)[N], void (*const (&bodies)[N])()) {
  ormel_test::notifier notify;
  ut::test_suite& master = ut::framework::master_test_suite();
  notify([](ut::test_observer& o) { o.test_start(N); });
  notify([&](ut::test_observer& o) { o.test_unit_start(master); });
  for (std::size_t i = 0; i < N; ++i)
    ormel_test::run_case(*cases[i], 0, bodies[i]);
  notify([&](ut::test_observer& o) { o.test_unit_finish(master, 0); });
}

void pass() { ut::framework::assertion_result(true); }
void fail() { ut::framework::assertion_result(false); }
void fail3() {
  fail();
  fail();
  fail();
}
void abort_only() { ut::framework::test_unit_aborted(ut::framework::current_test_case()); }
void fail_and_abort() {
  fail();
  abort_only();
}

TEST_F(results_report, confirmation_texts) {
  ut::unit_test_log.set_threshold_level(ut::log_nothing);
  auto confirm = [&](unsigned long id) {
    report_.str("");
    rr::make_report(ut::confirmation_report, id);
    return report_.str();
  };

  ut::test_case* a = ormel_test::make_case("a");
  ut::framework::master_test_suite().add(a);
  run_master({a}, {pass});
  EXPECT_EQ(confirm(ut::invalid_test_unit_id), "\n*** No errors detected\n");

  ut::test_case* b = ormel_test::make_case("b");
  ut::framework::master_test_suite().add(b, 1);
  run_master({a, b}, {pass, fail3});
  EXPECT_EQ(confirm(ut::invalid_test_unit_id),
            "\n*** 3 failures detected (1 failure expected) in test suite \"Master Test Suite\"\n");
  EXPECT_EQ(confirm(b->id), "\n*** 3 failures detected (1 failure expected) in test case \"b\"\n");

  run_master({a, b}, {fail, abort_only});
  EXPECT_EQ(confirm(a->id), "\n*** 1 failure detected in test case \"a\"\n");
  EXPECT_EQ(confirm(b->id), "\n*** errors detected in test case \"b\"; see standard output for "
                            "details\n");
  // Failed through the aborted b although within the one expected failure: still counted.
  EXPECT_EQ(confirm(ut::invalid_test_unit_id),
            "\n*** 1 failure detected (1 failure expected) in test suite \"Master Test Suite\"\n");
  run_master({a, b}, {pass, fail_and_abort});
  EXPECT_EQ(confirm(b->id), "\n*** 1 failure detected (1 failure expected) in test case \"b\"\n");

  // Units that never ran: skipped, for a failed dependency or (without one) by the abort.
  ut::test_suite* later = new ut::test_suite("later");
  ut::test_case* c = ormel_test::make_case("c");
  ut::framework::master_test_suite().add(later);
  later->add(c);
  EXPECT_EQ(confirm(later->id), "\n*** Test suite skipped due to test aborting\n");
  c->depends_on(b);
  EXPECT_EQ(confirm(c->id), "\n*** Test case skipped due to failed dependancy\n");
}

TEST_F(results_report, a_case_without_assertions_has_a_bare_block) {
  ut::unit_test_log.set_threshold_level(ut::log_nothing);
  ut::test_case* a = ormel_test::make_case("a");
  ut::framework::master_test_suite().add(a);
  run_master({a}, {[] {}});
  rr::make_report(ut::detailed_report);
  EXPECT_EQ(report_.str(), "\nTest suite \"Master Test Suite\" passed with:\n"
                           "  1 test case out of 1 passed\n\n"
                           "  Test case \"a\" passed\n\n");
}

} // namespace
