// Tests of the human-readable log: a scripted run byte for byte, and the lines whose wording
// depends on a value.
#include <ormel/test/output/compiler_log_formatter.hpp>

#include "log_script_helpers.hpp"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace ut = ormel::unit_test;
using ormel_test::log_and_results;

namespace {

using compiler_log = log_and_results;

// Runs the same script as the next test, but with build information on and the threshold set to
// log_successes, so each test has its own expected file. A change of wording in the formatter can
// mean editing both.
TEST_F(compiler_log, scripted_run_at_every_level) {
  configure({"--build_info=yes"});
  ut::unit_test_log.set_threshold_level(ut::log_successes);
  ormel_test::scripted_tree tree;
  ormel_test::run_script(tree);
  EXPECT_EQ(log_.str(), ormel_test::expected_text("script_log.txt"));
}

TEST_F(compiler_log, scripted_run_at_the_default_threshold) {
  ormel_test::scripted_tree tree;
  ormel_test::run_script(tree);
  EXPECT_EQ(log_.str(), ormel_test::expected_text("script_log_errors.txt"));
}

TEST(compiler_log_formatter, case_count_and_testing_time_wording) {
  ut::output::compiler_log_formatter f;
  // A fresh stream for each call keeps one result apart from the next, while the formatter f is
  // reused.
  auto start = [&](unsigned long n) {
    std::ostringstream out;
    f.log_start(out, n);
    return out.str();
  };
  EXPECT_EQ(start(0), "");
  EXPECT_EQ(start(1), "Running 1 test case...\n");
  EXPECT_EQ(start(2), "Running 2 test cases...\n");

  ut::test_suite& suite = *new ut::test_suite("s");
  // The elapsed value is in microseconds. Zero leaves the time out, a whole number of thousands is
  // printed as ms (15000 gives 15ms), and anything else stays in mks unrounded, so 1500 is not
  // shown as 1ms.
  struct {
    unsigned long elapsed;
    const char* line;
  } const times[] = {{0, "Leaving test suite \"s\"\n"},
                     {1000, "Leaving test suite \"s\"; testing time: 1ms\n"},
                     {1500, "Leaving test suite \"s\"; testing time: 1500mks\n"},
                     {999, "Leaving test suite \"s\"; testing time: 999mks\n"},
                     {15000, "Leaving test suite \"s\"; testing time: 15ms\n"},
                     {123456789, "Leaving test suite \"s\"; testing time: 123456789mks\n"}};
  for (const auto& t : times) {
    std::ostringstream out;
    f.test_unit_finish(out, suite, t.elapsed);
    EXPECT_EQ(out.str(), t.line) << t.elapsed;
  }
  ut::framework::clear();
}

// A derived formatter changes the position format alone through print_prefix.
TEST_F(compiler_log, print_prefix_writes_every_position) {
  // Only the position text is replaced; the words after it, such as "error in", still come from
  // the base class.
  struct msvc_style : ut::output::compiler_log_formatter {
    void print_prefix(std::ostream& output, ut::const_string file, unsigned line) override {
      output << file << " line " << line << ": ";
    }
  };
  ut::unit_test_log.set_formatter(new msvc_style);
  ut::test_case* tc = ormel_test::make_case("t");
  ut::ut_detail::current_test_case_scope running(*tc);
  ut::unit_test_log.set_checkpoint("cp.cpp", 5, "here");
  ut::unit_test_log << ut::log::begin("a.cpp", 1) << ut::log_errors << "bad" << ut::log::end();
  ut::unit_test_log.exception_caught(
      ormel::execution_exception(ormel::execution_exception::cpp_exception_error, "boom"));
  EXPECT_EQ(log_.str(), "a.cpp line 1: error in \"t\": bad\n"
                        "unknown location line 0: fatal error in \"t\": boom\n"
                        "cp.cpp line 5: last checkpoint: here\n");
}

} // namespace
