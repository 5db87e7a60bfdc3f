// Tests of the unit test log's own rules, seen through a formatter that records its calls: lazy
// entry start, thresholds, checkpoints, guarded setters, formatter ownership and stream state.
#include <ormel/test/framework.hpp>
#include <ormel/test/test_observer.hpp>
#include <ormel/test/unit_test_log.hpp>
#include <ormel/test/unit_test_log_formatter.hpp>

#include "log_script_helpers.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace ut = ormel::unit_test;
using strings = std::vector<std::string>;

namespace {

// Records every call as one string; sets *deleted when destroyed.
class recording_formatter : public ut::unit_test_log_formatter {
public:
  recording_formatter(strings& calls, bool* deleted = nullptr) : calls_(calls), deleted_(deleted) {}
  ~recording_formatter() override {
    if (deleted_)
      *deleted_ = true;
  }

  void log_start(std::ostream&, unsigned long n) override {
    note("log_start " + std::to_string(n));
  }
  void log_finish(std::ostream&) override { note("log_finish"); }
  void log_build_info(std::ostream&) override { note("build_info"); }
  void test_unit_start(std::ostream&, const ut::test_unit& u) override {
    note("unit_start " + u.name.get());
  }
  void test_unit_finish(std::ostream&, const ut::test_unit& u, unsigned long elapsed) override {
    note("unit_finish " + u.name.get() + " " + std::to_string(elapsed));
  }
  void test_unit_skipped(std::ostream&, const ut::test_unit& u) override {
    note("skipped " + u.name.get());
  }
  void log_exception(std::ostream&, const ut::log_checkpoint_data& cp,
                     ut::const_string text) override {
    note("exception " + cp.file_name.str() + ":" + std::to_string(cp.line_num) + ":" + cp.message +
         ":" + text.str());
  }
  void log_entry_start(std::ostream&, const ut::log_entry_data& e, log_entry_types kind) override {
    note("entry " + std::to_string(kind) + " " + e.file_name + ":" + std::to_string(e.line_num));
  }
  void log_entry_value(std::ostream&, ut::const_string value) override {
    note("value " + value.str());
  }
  void log_entry_finish(std::ostream&) override { note("finish"); }

private:
  void note(std::string s) { calls_.push_back(std::move(s)); }
  strings& calls_;
  bool* deleted_;
};

class unit_test_log : public ormel_test::log_and_results {
protected:
  void SetUp() override {
    log_and_results::SetUp();
    ut::unit_test_log.set_formatter(new recording_formatter(calls_));
  }
  // The calls since the last look.
  strings seen() { return std::exchange(calls_, {}); }

  strings calls_;
};

// Prints half of itself, then throws.
struct throwing_printer {};
std::ostream& operator<<(std::ostream& out, const throwing_printer&) {
  out << "half";
  throw std::runtime_error("no text");
}

void entry(ut::log_level level, const char* value, const char* file = "f.cpp", unsigned line = 1) {
  ut::unit_test_log << ut::log::begin(file, line) << level << value << ut::log::end();
}

TEST_F(unit_test_log, entries_start_at_their_first_shown_value) {
  entry(ut::log_successes, "passed"); // below the default threshold
  EXPECT_EQ(seen(), strings{});

  ut::unit_test_log << ut::log::begin("dir\\sub\\e.cpp", 7) << ut::log_errors << ""
                    << "a" << (ut::lazy_ostream::instance() << 'b' << 2) << ut::log::end();
  EXPECT_EQ(seen(), (strings{"entry 3 dir/sub/e.cpp:7", "value a", "value b2", "finish"}));

  // Only empty values: not even the entry's start.
  ut::unit_test_log << ut::log::begin("f.cpp", 1) << ut::log_errors << ""
                    << ut::lazy_ostream::instance() << ut::log::end();
  EXPECT_EQ(seen(), strings{});

  // A begin before the end finishes the started entry.
  ut::unit_test_log << ut::log::begin("a.cpp", 1) << ut::log_errors << "x";
  ut::unit_test_log << ut::log::begin("b.cpp", 2) << ut::log_fatal_errors << "y" << ut::log::end();
  EXPECT_EQ(seen(), (strings{"entry 3 a.cpp:1", "value x", "finish", "entry 4 b.cpp:2", "value y",
                             "finish"}));
}

TEST_F(unit_test_log, entry_kinds_by_level) {
  ut::unit_test_log.set_threshold_level(ut::log_successes);
  struct {
    ut::log_level level;
    const char* start;
  } const kinds[] = {{ut::log_successes, "entry 0 f.cpp:1"},
                     {ut::log_messages, "entry 1 f.cpp:1"},
                     {ut::log_warnings, "entry 2 f.cpp:1"},
                     {ut::log_errors, "entry 3 f.cpp:1"},
                     {ut::log_cpp_exceptions, "entry 3 f.cpp:1"},
                     {ut::log_system_errors, "entry 3 f.cpp:1"},
                     {ut::log_fatal_errors, "entry 4 f.cpp:1"},
                     {ut::log_test_units, nullptr},
                     {ut::log_nothing, nullptr},
                     {ut::invalid_log_level, nullptr}};
  for (const auto& k : kinds) {
    entry(k.level, "v");
    EXPECT_EQ(seen(), (k.start ? strings{k.start, "value v", "finish"} : strings{})) << k.level;
  }
  // The collector form closes the entry when it dies, once even when copied.
  ut::unit_test_log << ut::log::begin("c.cpp", 3);
  {
    const ut::ut_detail::entry_value_collector first = ut::unit_test_log(ut::log_errors);
    first << "v";
    const ut::ut_detail::entry_value_collector copy(first);
    copy << "w";
  }
  ut::unit_test_log << ut::log::end();
  EXPECT_EQ(seen(), (strings{"entry 3 c.cpp:3", "value v", "value w", "finish"}));
}

TEST_F(unit_test_log, run_and_unit_events_by_threshold) {
  ut::test_suite* s = new ut::test_suite("s");
  struct counting_buf : std::stringbuf {
    int syncs = 0;
    int sync() override { return ++syncs, 0; }
  } buf;
  std::ostream counted(&buf);
  ut::unit_test_log.set_stream(counted);

  ut::unit_test_log.set_threshold_level(ut::log_nothing);
  ut::unit_test_log.test_start(3);
  ut::unit_test_log.test_unit_start(*s);
  ut::unit_test_log.test_finish();
  EXPECT_EQ(seen(), strings{});
  EXPECT_EQ(buf.syncs, 0);

  configure({"--build_info=yes"});
  ut::unit_test_log.set_threshold_level(ut::log_test_units);
  ut::unit_test_log.test_start(3);
  ut::unit_test_log.test_unit_start(*s);
  ut::unit_test_log.set_checkpoint("cp.cpp", 9, "kept?");
  ut::unit_test_log.test_unit_skipped(*s);
  ut::unit_test_log.test_unit_finish(*s, 0); // clears the checkpoint
  ut::unit_test_log.exception_caught(
      ormel::execution_exception(ormel::execution_exception::cpp_exception_error, "e"));
  ut::unit_test_log.test_finish();
  EXPECT_EQ(seen(), (strings{"log_start 3", "build_info", "unit_start s", "skipped s",
                             "unit_finish s 0", "exception :0::e", "log_finish"}));
  // Flushed after the exception and at the finish; the events of suites are held until then.
  EXPECT_EQ(buf.syncs, 2);

  // At log_messages unit events are not shown and the checkpoint carries over their finish, but
  // not a unit's start: an exception before the first check is not reported at an earlier one.
  ut::unit_test_log.set_threshold_level(ut::log_messages);
  ut::unit_test_log.set_checkpoint("earlier.cpp", 3);
  ut::unit_test_log.test_unit_start(*s);
  ut::unit_test_log.set_checkpoint("dir\\cp.cpp", 9, "kept");
  ut::unit_test_log.test_unit_finish(*s, 0);
  ut::unit_test_log.test_aborted();
  ut::unit_test_log.exception_caught(
      ormel::execution_exception(ormel::execution_exception::cpp_exception_error, "e"));
  const strings calls = seen();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].rfind("entry 1 ormel/test/impl/unit_test_log.ipp:", 0), 0u) << calls[0];
  EXPECT_EQ(strings(calls.begin() + 1, calls.end()),
            (strings{"value Test is aborted", "finish", "exception dir\\cp.cpp:9:kept:e"}));
  ut::unit_test_log.set_stream(std::cout);
}

// What is on record when a process ends without warning: warnings and errors are flushed at
// once, and everything is written out before a test case body runs, whatever the threshold.
TEST_F(unit_test_log, warnings_and_test_case_starts_are_flushed) {
  struct counting_buf : std::stringbuf {
    int syncs = 0;
    int sync() override { return ++syncs, 0; }
  } buf;
  std::ostream counted(&buf);
  ut::unit_test_log.set_stream(counted);
  ut::test_case* tc = ormel_test::make_case("tc", [] {});
  ut::test_suite* s = new ut::test_suite("s");

  const struct {
    ut::log_level threshold;
    std::function<void()> event;
    int syncs;
  } cases[] = {
      {ut::log_successes, [] { entry(ut::log_successes, "info"); }, 0},
      {ut::log_successes, [] { entry(ut::log_messages, "message"); }, 0},
      {ut::log_successes, [] { entry(ut::log_warnings, "warning"); }, 1},
      {ut::log_successes, [] { entry(ut::log_errors, "error"); }, 1},
      {ut::log_errors, [tc] { ut::unit_test_log.test_unit_start(*tc); }, 1},
      {ut::log_errors, [s] { ut::unit_test_log.test_unit_start(*s); }, 0},
      {ut::log_test_units, [tc] { ut::unit_test_log.test_unit_start(*tc); }, 1},
      {ut::log_nothing, [tc] { ut::unit_test_log.test_unit_start(*tc); }, 0},
  };
  for (const auto& c : cases) {
    ut::unit_test_log.set_threshold_level(c.threshold);
    buf.syncs = 0;
    c.event();
    EXPECT_EQ(buf.syncs, c.syncs) << &c - cases;
  }
  seen();
  ut::unit_test_log.set_stream(std::cout);
}

// A value whose operator<< throws ends its entry with a placeholder; the stream stays usable.
TEST_F(unit_test_log, a_value_that_cannot_be_printed_gives_a_placeholder) {
  ut::test_case* tc = ormel_test::make_case("tc", [] {});
  ut::ut_detail::current_test_case_scope running(*tc);
  std::ostringstream out;
  ut::unit_test_log.set_stream(out);
  ut::unit_test_log.set_format(ut::HRF);
  ut::unit_test_log << ut::log::begin("f.cpp", 3) << ut::log_errors << "value "
                    << (ut::lazy_ostream::instance() << throwing_printer()) << ut::log::end();
  entry(ut::log_errors, "next");
  EXPECT_EQ(out.str(), "f.cpp(3): error in \"tc\": value half<the value's operator<< threw: no "
                       "text>\nf.cpp(1): error in \"tc\": next\n");
  ut::unit_test_log.set_stream(std::cout);
}

TEST_F(unit_test_log, exceptions_shown_by_code_and_threshold) {
  using ex = ormel::execution_exception;
  struct {
    ex::error_code code;
    ut::log_level highest_threshold_shown;
  } const codes[] = {{ex::cpp_exception_error, ut::log_cpp_exceptions},
                     {ex::system_error, ut::log_system_errors},
                     {ex::timeout_error, ut::log_system_errors},
                     {ex::user_fatal_error, ut::log_fatal_errors},
                     {ex::system_fatal_error, ut::log_fatal_errors}};
  for (const auto& c : codes)
    for (int t = ut::log_successes; t <= ut::log_nothing; ++t) {
      ut::unit_test_log.set_threshold_level(static_cast<ut::log_level>(t));
      ut::unit_test_log << ut::log::begin("f.cpp", 1) << ut::log_fatal_errors << "open";
      ut::unit_test_log.exception_caught(ex(c.code, "x"));
      ut::unit_test_log << ut::log::end(); // nothing left to finish when the exception showed
      // The exception finishes the open entry first.
      strings expected{"entry 4 f.cpp:1", "value open", "finish"};
      if (t <= c.highest_threshold_shown)
        expected.push_back("exception :0::x");
      if (t == ut::log_nothing)
        expected.clear();
      EXPECT_EQ(seen(), expected) << c.code << " at " << t;
    }
}

TEST_F(unit_test_log, setters_are_dropped_while_an_entry_is_started) {
  std::ostringstream other;
  ut::unit_test_log << ut::log::begin("f.cpp", 1) << ut::log_errors << "v";
  ut::unit_test_log.set_threshold_level(ut::log_successes);
  ut::unit_test_log.set_stream(other);
  bool xml_deleted = false;
  ut::unit_test_log.set_format(ut::XML);
  ut::unit_test_log << ut::log::end();
  entry(ut::log_successes, "still below");
  ut::unit_test_log.set_threshold_level(ut::invalid_log_level);
  entry(ut::log_successes, "still below");
  EXPECT_EQ(seen(), (strings{"entry 3 f.cpp:1", "value v", "finish"}));
  EXPECT_FALSE(ut::unit_test_log_t::shows(ut::log_warnings));
  EXPECT_TRUE(ut::unit_test_log_t::shows(ut::log_errors));

  // Replacing a formatter deletes it; set_formatter is not guarded.
  strings second_calls;
  ut::unit_test_log.set_formatter(new recording_formatter(second_calls, &xml_deleted));
  ut::unit_test_log << ut::log::begin("f.cpp", 1) << ut::log_errors << "v";
  ut::unit_test_log.set_format(ut::XML);
  EXPECT_FALSE(xml_deleted);
  ut::unit_test_log << ut::log::end();
  ut::unit_test_log.set_format(ut::XML);
  EXPECT_TRUE(xml_deleted);
  EXPECT_EQ(other.str(), "");
}

// A formatter that overrides only the text overload receives lazy values rendered.
TEST_F(unit_test_log, lazy_values_reach_a_text_only_formatter_as_text) {
  ut::unit_test_log << ut::log::begin("f.cpp", 1) << ut::log_errors
                    << (ut::lazy_ostream::instance() << "x=" << 1.5) << ut::log::end();
  EXPECT_EQ(seen(), (strings{"entry 3 f.cpp:1", "value x=1.5", "finish"}));
}

// A value that changes the stream's format does not change how the next entry is written.
TEST_F(unit_test_log, each_entry_starts_from_the_saved_stream_state) {
  ut::unit_test_log.set_format(ut::HRF);
  ut::test_case* tc = ormel_test::make_case("t");
  ut::ut_detail::current_test_case_scope running(*tc);
  ut::unit_test_log << ut::log::begin("f.cpp", 10) << ut::log_errors
                    << (ut::lazy_ostream::instance() << std::hex << 255) << ut::log::end();
  ut::unit_test_log << ut::log::begin("f.cpp", 11) << ut::log_errors
                    << (ut::lazy_ostream::instance() << 255) << ut::log::end();
  EXPECT_EQ(log_.str(), "f.cpp(10): error in \"t\": ff\nf.cpp(11): error in \"t\": 255\n");
}

// In a run with only the collector and the log, the text of the test unit events between two
// bodies goes out in one write, and each body finds its "Entering" line written already. With an
// observer of the user's, which may write to the same stream, the log writes at once.
TEST_F(unit_test_log, unit_events_between_bodies_go_out_together_and_before_each_body) {
  struct counting_buf : std::stringbuf {
    int writes = 0;
    std::streamsize xsputn(const char* s, std::streamsize n) override {
      ++writes;
      return std::stringbuf::xsputn(s, n);
    }
  } buf;
  std::ostream counted(&buf);
  ut::unit_test_log.set_stream(counted);
  ut::unit_test_log.set_format(ut::HRF);
  ut::unit_test_log.set_threshold_level(ut::log_test_units);
  strings seen_by_bodies;
  for (const char* name : {"a", "b"})
    ut::framework::master_test_suite().add(ormel_test::make_case(name, [&] {
      const std::string text = buf.str();
      seen_by_bodies.push_back(text.substr(text.rfind("Entering")));
      ut::framework::assertion_result(true);
    }));
  // The log's text without the testing times.
  const auto text = [&buf] {
    return std::regex_replace(buf.str(), std::regex("; testing time: [0-9]+[a-z]+"), "");
  };
  ut::framework::run(&ut::framework::master_test_suite(), false);
  EXPECT_EQ(text(), "Running 2 test cases...\nEntering test suite \"Master Test Suite\"\n"
                    "Entering test case \"a\"\nLeaving test case \"a\"\n"
                    "Entering test case \"b\"\nLeaving test case \"b\"\n"
                    "Leaving test suite \"Master Test Suite\"\n");
  EXPECT_EQ(seen_by_bodies, (strings{"Entering test case \"a\"\n", "Entering test case \"b\"\n"}));
  // Before each body, and the rest at the end.
  EXPECT_EQ(buf.writes, 3);

  // The user's observer writes after the log (priority 2) into the same stream.
  struct writing_observer : ut::test_observer {
    explicit writing_observer(std::ostream& out) : out_(out) {}
    void test_unit_finish(const ut::test_unit& unit, unsigned long) override {
      out_ << "[" << unit.name.get() << " done]\n";
    }
    int priority() override { return 2; }
    std::ostream& out_;
  } observer(counted);
  ut::framework::register_observer(observer);
  buf.str("");
  ut::framework::run(&ut::framework::master_test_suite(), false);
  ut::framework::deregister_observer(observer);
  EXPECT_EQ(text(), "Running 2 test cases...\nEntering test suite \"Master Test Suite\"\n"
                    "Entering test case \"a\"\nLeaving test case \"a\"\n[a done]\n"
                    "Entering test case \"b\"\nLeaving test case \"b\"\n[b done]\n"
                    "Leaving test suite \"Master Test Suite\"\n[Master Test Suite done]\n");
  // The stream is put back before counted dies, whose state the log would restore.
  ut::unit_test_log.set_stream(std::cout);
}

} // namespace
