// Tests of logged expectations: the exact file a recording writes, a replay that passes and
// answers from the file, and replays of changed behaviour and of damaged files.
#include <ormel/test/execution_monitor.hpp>
#include <ormel/test/logged_expectations.hpp>
#include <ormel/test/mock_object.hpp>

#include "interaction_test_helpers.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace itest = ormel::itest;

namespace {

// The tests talk to interact() through these variables, since it takes no arguments: they set
// s_size before a run and read s_decision and s_returned after it.
unsigned s_size = 16;
bool s_decision = false;
int s_returned = 0;
unsigned char s_block[32];

// The function under test of every case.
void interact() {
  ORMEL_ITEST_SCOPE(init);
  ORMEL_ITEST_ALLOCATED(s_block, s_size);
  s_decision = ORMEL_ITEST_DPOINT();
  ORMEL_ITEST_DATA_FLOW("abc");
  s_returned = ORMEL_ITEST_RETURN(int, 7);
}

class logged_expectations : public logged_fixture {
protected:
  void SetUp() override {
    logged_fixture::SetUp();
    // At this threshold passed checks write no text, so a replay that matches gives an empty log
    // and the tests can compare whole logs.
    ut::unit_test_log.set_threshold_level(ut::log_errors);
    // mkstemp writes the final name over the X characters, so this must be a writable array. It
    // also creates the file; only the name is kept, hence the close.
    char name[] = "/tmp/ormel-elog-XXXXXX";
    const int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    close(fd);
    file_ = name;
    // Statics outlive the fixture, so a size set by an earlier test is undone here.
    s_size = 16;
  }
  void TearDown() override {
    std::remove(file_.c_str());
    logged_fixture::TearDown();
  }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before a replay opens it. Earlier content is replaced.
  void write(const std::string& content) { std::ofstream(file_) << content; }
  std::string content() {
    std::ifstream in(file_);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string file_;
};

const char recorded[] = "ELOG|1.0\nSCOPE|init\nALLOC|16\nSWITCH|true\nDATA|abc\nRETURN|7\n";

TEST_F(logged_expectations, records_every_interaction_and_replays_it) {
  itest::logged_expectations(&interact, file_, false);
  EXPECT_EQ(content(), recorded);
  EXPECT_TRUE(s_decision);
  EXPECT_EQ(s_returned, 7) << "recording leaves the mock its default";

  // Drops the checks counted while recording, so that the total below belongs to the replay alone.
  counter_.passed_count = 0;
  itest::logged_expectations(&interact, file_, true);
  EXPECT_EQ(take_log(), "");
  EXPECT_EQ(counter_.failed_count, 0);
  // The eight are two each for SCOPE, ALLOC and DATA (signature and value) and one each for SWITCH
  // and RETURN, whose values are answers to hand back, not expectations to compare.
  EXPECT_EQ(counter_.passed_count, 12) << "2 requires, 2 header columns, 8 interaction columns";
  EXPECT_TRUE(s_decision);
}

TEST_F(logged_expectations, answers_decisions_and_values_from_the_file) {
  write("ELOG|1.0\nSCOPE|init\nALLOC|16\nSWITCH|false\nDATA|abc\nRETURN|42\n");
  itest::logged_expectations(&interact, file_, true);
  EXPECT_FALSE(s_decision);
  EXPECT_EQ(s_returned, 42);
  EXPECT_EQ(counter_.failed_count, 0);

  // The value runs to the end of its line, so the space does not cut it, and it replaces the
  // default "none".
  write("ELOG|1.0\nRETURN|two words\n");
  std::string text;
  itest::logged_expectations([&text] { text = ORMEL_ITEST_RETURN(std::string, "none"); }, file_,
                             true);
  EXPECT_EQ(text, "two words");
}

TEST_F(logged_expectations, changed_behaviour_fails_the_checks_and_goes_on) {
  struct replay_case {
    const char* title;
    std::string file_content;
    unsigned size;
    std::string log;
  };
  // The numbers in the expected logs are source lines of this file; moving a check there changes
  // them.
  const std::string at = "ormel/test/impl/logged_expectations.ipp(";
  // recorded + 8 skips "ELOG|1.0" and keeps the newline after it. A wrong signature does not stop
  // the comparison of its value, so one misplaced line fails twice; columns past the end of the
  // file read as empty.
  const replay_case cases[] = {
      {"a different size", recorded, 32,
       at + "168): error in \"case\": check detail::to_unsigned(*tit) == s failed [16 != 32]\n"},
      {"another version", std::string("ELOG|2.0") + (recorded + 8), 16,
       at + "101): error in \"case\": check *tit == ELOG_VER failed [2.0 != 1.0]\n"},
      {"a scope where data stands",
       "ELOG|1.0\nSCOPE|init\nALLOC|16\nSWITCH|true\nSCOPE|init\nRETURN|7\n", 16,
       at + "188): error in \"case\": check *tit == DATA_SIG failed [SCOPE != DATA]\n" + at +
           "189): error in \"case\": check *tit == d failed [init != abc]\n"},
      {"missing lines", "ELOG|1.0\nSCOPE|init\nALLOC|16\nSWITCH|true\n", 16,
       at + "188): error in \"case\": check *tit == DATA_SIG failed [ != DATA]\n" + at +
           "189): error in \"case\": check *tit == d failed [ != abc]\n" + at +
           "209): error in \"case\": check *tit == RETURN_SIG failed [ != RETURN]\n"},
  };
  for (const replay_case& c : cases) {
    write(c.file_content);
    s_size = c.size;
    itest::logged_expectations(&interact, file_, true);
    EXPECT_EQ(take_log(), c.log) << c.title;
  }
}

TEST_F(logged_expectations, a_column_that_does_not_convert_leaves_the_test) {
  // Text that is no number, or below no bool, throws instead of counting as a failed check.
  write("ELOG|1.0\nSCOPE|init\nALLOC|sixteen\n");
  EXPECT_THROW(itest::logged_expectations(&interact, file_, true), itest::bad_conversion);
  write("ELOG|1.0\nSCOPE|init\nALLOC|16\nSWITCH|maybe\n");
  EXPECT_THROW(itest::logged_expectations(&interact, file_, true), itest::bad_conversion);
  // A fresh recording after two exceptions shows that unwinding left no logger registered.
  EXPECT_NO_THROW(itest::logged_expectations([] {}, file_, false)) << "the logger is gone";
}

TEST_F(logged_expectations, a_file_that_cannot_be_used_stops_the_test_case) {
  EXPECT_THROW(itest::logged_expectations(&interact, "", false), ormel::execution_aborted);
  EXPECT_EQ(take_log(), "ormel/test/impl/logged_expectations.ipp(83): fatal error in \"case\": "
                        "Empty expectations log file name\n");
  EXPECT_THROW(itest::logged_expectations(&interact, "/nonexistent/e.log", true),
               ormel::execution_aborted);
  EXPECT_EQ(take_log(), "ormel/test/impl/logged_expectations.ipp(89): fatal error in \"case\": "
                        "Couldn't open expectations log file /nonexistent/e.log for reading\n");
  EXPECT_NO_THROW(itest::logged_expectations([] {}, file_, false)) << "the logger is gone";
}

} // namespace
