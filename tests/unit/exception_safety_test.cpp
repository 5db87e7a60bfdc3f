// Tests of the exception-safety tester: the runs it makes for each shape of path, its error
// report, the break into the debugger, and the one-manager rule.
#include <ormel/test/exception_safety.hpp>
#include <ormel/test/framework.hpp>
#include <ormel/test/logged_expectations.hpp>
// This program replaces the global operator new and delete.
#define ORMEL_ITEST_NEW_DELETE
#include <ormel/test/mock_object.hpp>
#include <ormel/test/test_tools.hpp>

#include "interaction_test_helpers.hpp"

#include <csignal>
#include <cstdint>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace itest = ormel::itest;

namespace {

// The function under test is handed over as a plain function pointer without arguments, so its
// body and its notes travel through these two globals.
std::vector<std::string> s_trace;
std::function<void()> s_body;

// F of the tests: runs s_body and notes in s_trace how each run ended.
void traced_body() {
  // An exception of another type, such as execution_aborted or setup_error, leaves through the
  // catch clause below without a note, so s_trace lists only the runs that finished or were made
  // to fail.
  std::string run;
  try {
    s_body();
    run = "done";
  } catch (const itest::exception_safety_tester::unique_exception&) {
    run = "failed";
  }
  s_trace.push_back(run);
  // The failure is noted first and then thrown on, because the tester must still see the run end
  // by its exception.
  if (run == "failed")
    throw itest::exception_safety_tester::unique_exception();
}

class exception_safety : public logged_fixture {
protected:
  std::vector<std::string> run(std::function<void()> body, const char* name = "t") {
    s_trace.clear();
    // Room for every run's note, so that noting one allocates nothing inside the function.
    s_trace.reserve(16);
    // The callable is stored before the tester starts, so any memory it needs is taken outside the
    // function under test.
    s_body = std::move(body);
    itest::exception_safety(&traced_body, name);
    return s_trace;
  }
};

using traces = std::vector<std::string>;

TEST_F(exception_safety, runs_every_combination_of_decisions_and_failure_points) {
  struct path_case {
    const char* title;
    std::function<void()> body;
    traces runs;
  };
  // Collects one letter for each decision reached, over all the runs of a case. With a point
  // before the decision, run 1 fails too early to add a letter, and runs 2 and 3 add T and F.
  std::string taken;
  const path_case cases[] = {
      {"nothing to vary", [] {}, {"done"}},
      {"two exception points",
       [] {
         ORMEL_ITEST_EPOINT("a");
         ORMEL_ITEST_EPOINT("b");
       },
       {"failed", "failed", "done"}},
      {"one decision", [&taken] { taken += ORMEL_ITEST_DPOINT() ? "T" : "F"; }, {"done", "done"}},
      {"a point before a decision",
       [&taken] {
         ORMEL_ITEST_EPOINT("a");
         taken += ORMEL_ITEST_DPOINT() ? "T" : "F";
       },
       {"failed", "done", "done"}},
      {"a point in one branch",
       [&taken] {
         // Run 1 takes the true branch and fails at the point, run 2 takes it again and passes the
         // point, and run 3 takes the false branch. That gives the letters TTF and one failed run
         // out of three.
         if (ORMEL_ITEST_DPOINT()) {
           taken += "T";
           ORMEL_ITEST_EPOINT("in true");
         } else {
           taken += "F";
         }
       },
       {"failed", "done", "done"}},
  };
  // Matched to cases by index, so a new case needs an entry at the same place here.
  const std::string decisions[] = {"", "", "TF", "TF", "TTF"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    taken.clear();
    EXPECT_EQ(run(cases[i].body), cases[i].runs) << cases[i].title;
    EXPECT_EQ(taken, decisions[i]) << cases[i].title;
  }
}

TEST_F(exception_safety, counts_one_assertion_per_evaluated_run_and_says_how_many_ran) {
  ut::unit_test_log.set_format(ut::XML);
  ut::unit_test_log.set_threshold_level(ut::log_messages);
  run([] {});
  ut::unit_test_log.set_format(ut::HRF);
  // The file and line belong to the tester's implementation, not to this test, so moving code in
  // that file changes the expected text.
  EXPECT_EQ(take_log(), "<Message file=\"ormel/test/impl/exception_safety.ipp\" line=\"248\">"
                        "Total tested 1 execution path</Message>");
  EXPECT_EQ(counter_.passed_count, 0) << "a run with an empty path is not evaluated";

  run([] {
    ORMEL_ITEST_EPOINT("a");
    ORMEL_ITEST_EPOINT("b");
  });
  EXPECT_NE(take_log().find("Total tested 3 execution path"), std::string::npos);
  // Three runs give two assertions, one for each forced failure; the last run passes both points
  // and adds none.
  EXPECT_EQ(counter_.passed_count, 2);
  EXPECT_EQ(counter_.failed_count, 0);
}

unsigned char s_block[16];

TEST_F(exception_safety, reports_a_leak_with_its_path) {
  ut::unit_test_log.set_threshold_level(ut::log_errors);
  // Copies the terminator as well. The remaining bytes are zero because the array is static, which
  // gives the dump 61 62 63 followed by five zeros; only the first 8 of the 16 bytes are shown.
  std::memcpy(s_block, "abc", 4);
  run([] {
    ORMEL_ITEST_SCOPE(outer);
    // The block is only declared as allocated and is not on the heap. Nothing declares it freed,
    // so both runs end with a leak.
    ORMEL_ITEST_ALLOCATED(s_block, sizeof(s_block));
    ORMEL_ITEST_EPOINT("");
  });
  std::ostringstream address;
  address << std::hex << std::uppercase << reinterpret_cast<std::uintptr_t>(s_block);
  const std::string log_text = take_log();
  const std::string expected =
      ": error in \"case\": 1 memory leak detected in the execution path 1:\n"
      "> \"outer\"\n"
      "  Allocated memory block 0x" +
      address.str() +
      ", 16 bytes long: <abc.....> 61 62 63 0 0 0 0 0 \n"
      "  Forced failure\n"
      "< \"outer\"\n\n";
  EXPECT_NE(log_text.find(expected), std::string::npos) << log_text;
  EXPECT_EQ(log_text.find("exception_safety_test.cpp("), log_text.find(expected) - 30)
      << "at the forced failure's line";
  EXPECT_NE(log_text.find("1 memory leak detected in the execution path 2:\n"), std::string::npos)
      << "the run that passes the point keeps the block too";
  EXPECT_EQ(counter_.failed_count, 2);
}

TEST_F(exception_safety, sees_plain_new_through_the_replaced_operators) {
  ut::unit_test_log.set_threshold_level(ut::log_errors);
  char* leaked = nullptr;
  run([&leaked] {
    const std::unique_ptr<int> freed(new int(5));
    // The empty brackets zero the array, so the bytes after "abc" have known values in the dump.
    // The int above is freed within the run and must not be reported.
    leaked = new char[16]();
    std::memcpy(leaked, "abc", 3);
  });
  std::ostringstream address;
  address << std::hex << std::uppercase << reinterpret_cast<std::uintptr_t>(leaked);
  EXPECT_EQ(take_log(), "(0): error in \"case\": 1 memory leak detected in the execution path 1:\n"
                        "Allocated memory block 0x" +
                            address.str() + ", 16 bytes long: <abc.....> 61 62 63 0 0 0 0 0 \n\n")
      << "a block from new has no source position";
  // The test releases the block itself, after its address has been used in the expected text.
  delete[] leaked;
}

TEST_F(exception_safety, reports_a_failed_invariant_and_the_leaks_together) {
  ut::unit_test_log.set_threshold_level(ut::log_errors);
  // The log keeps a copy of the first failed check's file name; made here, it is not taken for
  // a block of the function's.
  ORMEL_CHECK(false);
  take_log();
  static unsigned char two[2][4];
  run([] {
    ORMEL_ITEST_ALLOCATED(two[0], 4);
    ORMEL_ITEST_ALLOCATED(two[1], 4);
    // Run 1 decides true and keeps both blocks, which makes 2 leaks. Run 2 decides false and frees
    // the first, which leaves 1.
    if (!ORMEL_ITEST_DPOINT())
      ORMEL_ITEST_FREED(two[0]);
    ORMEL_CHECK(false);
  });
  const std::string log_text = take_log();
  EXPECT_NE(
      log_text.find("Failed invariant and 2 memory leaks detected in the execution path 1:\n"),
      std::string::npos)
      << log_text;
  EXPECT_NE(log_text.find("Failed invariant and 1 memory leak detected in the execution path 2:\n"
                          "Allocated memory block 0x"),
            std::string::npos)
      << log_text;
  // The search starts at the second path's header, so a match in the first report cannot satisfy
  // it.
  EXPECT_NE(log_text.find("Decision made as false\n", log_text.find("path 2:")), std::string::npos)
      << "freed blocks are not shown";
}

TEST_F(exception_safety, replay_that_differs_is_a_fatal_error) {
  ut::unit_test_log.set_threshold_level(ut::log_fatal_errors);
  int calls = 0;
  EXPECT_THROW(run([&calls] {
                 // The two branches look alike but stand on different source lines. Run 1 records
                 // the decision at the first one; the forced failure at "a" brings a second run,
                 // which meets the decision at the other line and so departs from the recorded
                 // path.
                 if (++calls == 1)
                   (void)ORMEL_ITEST_DPOINT();
                 else
                   (void)ORMEL_ITEST_DPOINT();
                 ORMEL_ITEST_EPOINT("a");
               }),
               ormel::execution_aborted);
  EXPECT_EQ(take_log(), "ormel/test/impl/exception_safety.ipp(283): fatal error in \"case\": "
                        "Function under test exibit non-deterministic behavior\n");
  EXPECT_NO_THROW(run([] {})) << "the tester is gone after the abort";
}

// These are written by a signal handler, which may portably store only to objects of such a type.
volatile std::sig_atomic_t s_breaks = 0;
volatile std::sig_atomic_t s_break_run = 0;
extern "C" void on_break(int) {
  ++s_breaks;
  // A run is noted when it ends, so the current run is one past the notes: with one note, the
  // break is in run 2.
  s_break_run = static_cast<std::sig_atomic_t>(s_trace.size() + 1);
}

TEST_F(exception_safety, breaks_into_the_debugger_at_the_named_run_only) {
  // The default action of SIGTRAP would end the test program, so a counting handler stands in
  // until the end of the test.
  const auto old_handler = std::signal(SIGTRAP, &on_break);
  const auto three_runs = [] {
    ORMEL_ITEST_EPOINT("a");
    ORMEL_ITEST_EPOINT("b");
  };
  // The value is a test name and a run number joined by a colon.
  init_with("--break_exec_path=brk:2");
  run(three_runs, "other");
  EXPECT_EQ(s_breaks, 0) << "another test's name";
  run(three_runs, "brk");
  EXPECT_EQ(s_breaks, 1);
  EXPECT_EQ(s_break_run, 2);

  init_with("--break_exec_path=brk:two");
  EXPECT_THROW(run(three_runs, "brk"), itest::bad_conversion);
  init_with();
  EXPECT_NO_THROW(run(three_runs, "brk")) << "a malformed parameter leaves no tester behind";
  std::signal(SIGTRAP, old_handler);
}

TEST_F(exception_safety, one_interaction_test_at_a_time) {
  ut::unit_test_log.set_threshold_level(ut::log_nothing);
  std::string what;
  // The setup error passes through the outer traced_body, which catches only unique_exception, and
  // through the outer tester before it arrives here.
  try {
    run([] { itest::exception_safety(&traced_body, "inner"); });
  } catch (const ut::framework::setup_error& e) {
    what = e.what();
  }
  EXPECT_EQ(what, "Couldn't run two interation based test the same time");
  EXPECT_THROW(run([] { itest::expectations_logger("x", false); }), ut::framework::setup_error);
  EXPECT_NO_THROW(run([] {}));
}

} // namespace
