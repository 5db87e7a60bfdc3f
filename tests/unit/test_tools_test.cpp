// Tests of the assertion engine and the check macros: the pieces of every entry, the levels and
// their accounting, the value printers, the comparison helpers and the closeness rule.
#include <ormel/test/framework.hpp>
#include <ormel/test/results_collector.hpp>
#include <ormel/test/test_tools.hpp>
#include <ormel/test/unit_test_log.hpp>
#include <ormel/test/unit_test_log_formatter.hpp>
#include <ormel/test/unit_test_suite.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <iomanip>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

// A value type without an output operator, compared by checks that do not print it.
struct opaque {
  // Has equality but no output operator, so it compiles in a check only through the macro below.
  int v;
  bool operator==(const opaque& o) const { return v == o.v; }
};
// Values of this type print as empty text, which gives the "[|| != ||]" of the unprinted values
// row. It also makes has_printer_v true for the type.
ORMEL_TEST_DONT_PRINT_LOG_VALUE(opaque)

namespace ut = ormel::unit_test;
namespace tt = ormel::test_tools;
namespace tt_detail = ormel::test_tools::tt_detail;

namespace {

// Records each entry as its kind and its pieces joined with '|'.
class recording_formatter : public ut::unit_test_log_formatter {
public:
  // Keeps a reference, not a copy, so the tests can read and clear the vector between checks. The
  // vector has to outlive the formatter's use.
  explicit recording_formatter(std::vector<std::string>& entries) : entries_(entries) {}

  // The empty overrides keep run, unit and exception events out of the record, so the vector holds
  // check and message entries alone.
  void log_start(std::ostream&, unsigned long) override {}
  void log_finish(std::ostream&) override {}
  void log_build_info(std::ostream&) override {}
  void test_unit_start(std::ostream&, const ut::test_unit&) override {}
  void test_unit_finish(std::ostream&, const ut::test_unit&, unsigned long) override {}
  void test_unit_skipped(std::ostream&, const ut::test_unit&) override {}
  void log_exception(std::ostream&, const ut::log_checkpoint_data&, ut::const_string) override {}
  // Opens a new string that the following values extend. The names are indexed by kind, so their
  // order must match the values of log_entry_types.
  void log_entry_start(std::ostream&, const ut::log_entry_data&, log_entry_types kind) override {
    static const char* const names[] = {"info", "message", "warning", "error", "fatal"};
    entries_.push_back(std::string(names[kind]) + ":");
    first_ = true;
  }
  // The first piece follows the colon directly and later ones get a bar in front, so the pieces
  // "check ", "one == two" and " failed" become "error:check |one == two| failed". An empty piece
  // shows as two adjacent bars. A value needs an entry started before it, since it is added to the
  // last string.
  void log_entry_value(std::ostream&, ut::const_string value) override {
    entries_.back() += (first_ ? "" : "|") + value.str();
    first_ = false;
  }
  void log_entry_finish(std::ostream&) override {}

private:
  std::vector<std::string>& entries_;
  bool first_ = true;
};

// Sees the accounting as any registered observer would, apart from the results collector.
class assertion_counter : public ut::test_observer {
public:
  // The conditional yields the chosen member itself, so the increment reaches that counter.
  void assertion_result(bool passed) override { ++(passed ? passed_count : failed_count); }
  void test_unit_aborted(const ut::test_unit&) override { ++aborted_count; }
  int passed_count = 0;
  int failed_count = 0;
  int aborted_count = 0;
};

// Initialisation function for the framework; it registers no tests and reports success.
bool accept_all() { return true; }

// Guarded because the fixture and the passing_path test both call it, in whichever order the tests
// run, and the framework is to be initialised once. The argument array is writable and ends in a
// null pointer, as that of main does.
void test_tools_init() {
  if (!ut::framework::is_initialized()) {
    char arg0[] = "test_tools_test";
    char* argv[] = {arg0, nullptr};
    ut::framework::init(&accept_all, 1, argv);
  }
}

// A framework initialised once; each test gets a recording log, a counter and a current test
// case.
class test_tools : public ::testing::Test {
protected:
  static void SetUpTestSuite() { test_tools_init(); }

  void SetUp() override {
    ut::unit_test_log.set_stream(log_stream_);
    ut::unit_test_log.set_formatter(new recording_formatter(entries_));
    // The lowest threshold used here: passing checks are written too, as info entries.
    ut::unit_test_log.set_threshold_level(ut::log_successes);
    ut::framework::register_observer(counter_);
    // The suite is given the case and the fixture does not delete it.
    ut::framework::master_test_suite().add(tc_);
    scope_ = std::make_unique<ut::ut_detail::current_test_case_scope>(*tc_);
  }
  // Takes back what refers to members of this fixture, which are about to be destroyed: the
  // current case, the observer and the log's stream.
  void TearDown() override {
    scope_.reset();
    ut::framework::deregister_observer(counter_);
    ut::unit_test_log.set_stream(std::cout);
  }

  std::ostringstream log_stream_;
  std::vector<std::string> entries_;
  assertion_counter counter_;
  ut::test_case* tc_ = new ut::test_case("case", ut::callback0<>([] {}));
  // Held by pointer so that the case can become current late in SetUp and stop being so early in
  // TearDown.
  std::unique_ptr<ut::ut_detail::current_test_case_scope> scope_;
};

// A check to run and the single entry it must write; the title only names the row in a failure
// message.
struct entry_case {
  const char* title;
  std::function<void()> check;
  const char* entry;
};

// Values used by the table below; not constants, so that the checks are evaluated at run time.
int one = 1;
int two = 2;
// Checks must also accept volatile operands and print their value.
volatile int volatile_one = 1;
double a = 1.0;
double b = 1.1;
std::vector<int> v123{1, 2, 3};
std::vector<int> v13{1, 3};
bool greater(int x, int y) { return x > y; }

TEST_F(test_tools, every_check_type_writes_its_pieces) {
  // Rows cover both outcomes of a check where the text differs. For closeness, 1 and 1.1 differ by
  // 10% of the first and about 9.1% of the second, so a tolerance of 1 fails and 11 passes. Bit
  // and element positions count from zero: 5 and 7 first differ at bit 1, and {1, 2, 3} and {1, 3}
  // at element 1. The value 0xffffffff for '\xff' is a signed char widened to int.
  const entry_case cases[] = {
      {"pred failing", [] { ORMEL_CHECK(one == two); }, "error:check |one == two| failed"},
      {"pred passing", [] { ORMEL_REQUIRE(one != two); }, "info:check |one != two| passed"},
      {"msg failing", [] { ORMEL_CHECK_MESSAGE(one > 1, "one is " << one); }, "error:one is 1"},
      {"msg passing", [] { ORMEL_CHECK_MESSAGE(one, "one"); }, "info:check |'|one|'| passed"},
      {"equal", [] { ORMEL_CHECK_EQUAL(one, two); },
       "error:check |one| == |two| failed| [|1| != |2|]"},
      {"equal passing", [] { ORMEL_WARN_EQUAL(one, 1); }, "info:check |one| == |1| passed"},
      {"volatile", [] { ORMEL_CHECK_EQUAL(volatile_one, 2); },
       "error:check |volatile_one| == |2| failed| [|1| != |2|]"},
      {"volatile close", [] { ORMEL_CHECK_CLOSE(volatile_one, 2, 1); },
       "error:difference between |volatile_one|{|1|}| and |2|{|2|}| exceeds |1|%"},
      {"ne", [] { ORMEL_CHECK_NE(one, 1); }, "error:check |one| != |1| failed| [|1| == |1|]"},
      {"lt", [] { ORMEL_CHECK_LT(two, one); }, "error:check |two| < |one| failed| [|2| >= |1|]"},
      {"le", [] { ORMEL_CHECK_LE(two, one); }, "error:check |two| <= |one| failed| [|2| > |1|]"},
      {"gt", [] { ORMEL_CHECK_GT(one, two); }, "error:check |one| > |two| failed| [|1| <= |2|]"},
      {"ge", [] { ORMEL_CHECK_GE(one, two); }, "error:check |one| >= |two| failed| [|1| < |2|]"},
      {"close", [] { ORMEL_CHECK_CLOSE(a, b, 1); },
       "error:difference between |a|{|1|}| and |b|{|1.1000000000000001|}| exceeds |1|%"},
      {"close passing", [] { ORMEL_CHECK_CLOSE(a, b, 11); },
       "info:difference between |a|{|1|}| and |b|{|1.1000000000000001|}| doesn't exceed |11|%"},
      {"close fraction", [] { ORMEL_CHECK_CLOSE_FRACTION(a, b, 0.5f); },
       "info:difference between |a|{|1|}| and |b|{|1.1000000000000001|}| doesn't exceed |0.5"},
      {"small", [] { ORMEL_CHECK_SMALL(b, 1); },
       "error:absolute value of |b|{|1.1000000000000001|}| exceeds |1"},
      {"bitwise", [] { ORMEL_CHECK_BITWISE_EQUAL(5, 7); },
       "error:check |5| =.= |7| failed|. |\nMismatch at position 1"},
      {"bitwise widths", [] { ORMEL_CHECK_BITWISE_EQUAL(char(5), 5); },
       "error:check |char(5)| =.= |5| failed|. |\nOperands bit sizes mismatch: 8 != 32"},
      {"predicate", [] { ORMEL_CHECK_PREDICATE(greater, one, two); },
       "error:check |greater|( |one|, |two| )| failed| for ( |1|, |2| )"},
      {"predicate passing", [] { ORMEL_CHECK_PREDICATE(greater, two, one); },
       "info:check |greater|( |two|, |one| )| passed"},
      {"collections",
       [] { ORMEL_CHECK_EQUAL_COLLECTIONS(v123.begin(), v123.end(), v13.begin(), v13.end()); },
       "error:check |{ |v123.begin()|, |v123.end()| } == { |v13.begin()|, |v13.end()| }| failed|. "
       "|\nMismatch at position 1: 2 != 3\nCollections size mismatch: 3 != 2"},
      {"throw missing",
       [] {
         // An expression that throws nothing, so the check has to report the missing exception.
         int n = 0;
         ORMEL_CHECK_THROW(n++, std::runtime_error);
       },
       "error:exception std::runtime_error is expected"},
      {"throw caught", [] { ORMEL_CHECK_THROW(throw std::runtime_error("x"), std::exception); },
       "info:check |'|exception std::exception is caught|'| passed"},
      {"exception rejected",
       [] {
         // The type matches but the predicate rejects it, as the text starts with 'x' and not 'y'.
         // The entry names the type alone.
         ORMEL_CHECK_EXCEPTION(throw std::runtime_error("x"), std::runtime_error,
                               [](const std::runtime_error& e) { return e.what()[0] == 'y'; });
       },
       "error:incorrect exception std::runtime_error is caught"},
      {"no throw", [] { ORMEL_CHECK_NO_THROW(throw 1); }, "error:exception thrown by throw 1"},
      {"error", [] { ORMEL_ERROR("bad " << 3); }, "error:bad 3"},
      {"warn", [] { ORMEL_WARN(one == two); }, "warning:condition |one == two| is not satisfied"},
      {"message", [] { ORMEL_TEST_MESSAGE("note " << two); }, "message:note 2"},
      {"c strings", [] { ORMEL_CHECK_EQUAL(static_cast<const char*>(nullptr), "x"); },
       "error:check |static_cast<const char*>(nullptr)| == |\"x\"| failed| [|null string| != |x|]"},
      {"unprinted values", [] { ORMEL_CHECK_EQUAL(opaque{1}, opaque{2}); },
       "error:check |opaque{1}| == |opaque{2}| failed| [|| != ||]"},
      {"characters", [] { ORMEL_CHECK_EQUAL('A', '\xff'); },
       "error:check |'A'| == |'\\xff'| failed| [|'A'| != |0xffffffff|]"},
  };
  // Comparing with a one-element vector also proves that each check writes exactly one entry.
  // Clearing first keeps the rows independent.
  for (const entry_case& c : cases) {
    entries_.clear();
    c.check();
    EXPECT_EQ(entries_, std::vector<std::string>{c.entry}) << c.title;
  }
}

// The services the framework registered in init are the objects the program sees, and a passed
// check needs only the collector's count while no observer but them is registered.
TEST_F(test_tools, library_and_program_share_the_services) {
  // Bound by reference, so each expectation below reads the flag as it stands after the latest
  // change of observers.
  const bool& collector_only = ut::ut_detail::s_frk_hot.collector_only;
  EXPECT_FALSE(collector_only); // the counter is registered
  ut::framework::deregister_observer(counter_);
  EXPECT_TRUE(collector_only);
  ut::framework::register_observer(ut::unit_test_log); // already registered: the same object
  EXPECT_TRUE(collector_only);
  // The flag needs the collector itself to be registered, not merely the absence of other
  // observers.
  ut::framework::deregister_observer(ut::results_collector);
  EXPECT_FALSE(collector_only);
  ut::framework::register_observer(ut::results_collector);
  EXPECT_TRUE(collector_only);
  // Puts back what the fixture set up, so that TearDown finds the counter registered.
  ut::framework::register_observer(counter_);
}

TEST_F(test_tools, levels_decide_entry_kind_accounting_and_stop) {
  // A failed warning returns false and writes its entry, but is not counted as a failed assertion.
  EXPECT_FALSE(tt_detail::check_impl(false, ut::lazy_ostream::instance() << "p", "f.cpp", 7,
                                     tt_detail::warn, tt_detail::check_pred, 0));
  EXPECT_EQ(counter_.failed_count, 0);
  EXPECT_FALSE(tt_detail::check_impl(false, ut::lazy_ostream::instance() << "p", "f.cpp", 7,
                                     tt_detail::check, tt_detail::check_pred, 0));
  EXPECT_EQ(counter_.failed_count, 1);
  // A failed requirement is logged and counted before it stops the case by throwing, hence one
  // more failure and one abort.
  EXPECT_THROW(ORMEL_REQUIRE_EQUAL(one, two), ormel::execution_aborted);
  EXPECT_EQ(counter_.failed_count, 2);
  EXPECT_EQ(counter_.aborted_count, 1);
  EXPECT_TRUE(tt_detail::check_impl(true, ut::lazy_ostream::instance() << "p", "f.cpp", 7,
                                    tt_detail::require, tt_detail::check_pred, 0));
  EXPECT_EQ(counter_.passed_count, 1);
  // Unknown levels and check types: nothing written, and unknown levels are not accounted.
  EXPECT_TRUE(tt_detail::check_impl(false, ut::lazy_ostream::instance(), "f.cpp", 7,
                                    static_cast<tt_detail::tool_level>(7), tt_detail::check_pred,
                                    0));
  // An unknown check type writes no entry, but its level is a known one, so the failure is still
  // counted.
  EXPECT_FALSE(tt_detail::check_impl(false, ut::lazy_ostream::instance(), "f.cpp", 7,
                                     tt_detail::check, static_cast<tt_detail::check_type>(14), 0));
  EXPECT_EQ(entries_, (std::vector<std::string>{"warning:condition |p| is not satisfied",
                                                "error:check |p| failed",
                                                "fatal:critical check |one| == |two| failed| [|1| "
                                                "!= |2|]",
                                                "info:check |p| passed"}));
  // The three are the failed check, the requirement and the unknown check type. The warning and
  // the unknown level add nothing.
  EXPECT_EQ(counter_.failed_count, 3);
}

TEST_F(test_tools, a_requested_but_empty_message_still_adds_its_separator) {
  tt::predicate_result pr(false);
  EXPECT_TRUE(pr.has_empty_message());
  // Asking for the message is enough to make it count as present, even if nothing is written to
  // it.
  pr.message();
  EXPECT_FALSE(pr.has_empty_message());
  // The copy must carry over that the message was requested, and reading its text must not undo
  // this. The entry shows it by ending in the separator with nothing after it.
  const tt::predicate_result copy = pr;
  copy.message_text();
  ORMEL_CHECK(copy);
  EXPECT_EQ(entries_, std::vector<std::string>{"error:check |copy| failed|. "});
}

// The fast path of a passing check must have the effects of the full one.
TEST_F(test_tools, a_passing_check_hidden_by_the_threshold_is_counted_and_resets_the_stream) {
  // Passing checks are now below the threshold, so they must write nothing yet still be counted.
  ut::unit_test_log.set_threshold_level(ut::log_messages);
  // A leftover that the next check has to clear: the number base must be decimal again afterwards,
  // although nothing was written.
  log_stream_ << std::hex;
  ORMEL_CHECK_EQUAL(one, 1);
  ORMEL_CHECK(two);
  EXPECT_EQ(counter_.passed_count, 2);
  EXPECT_TRUE(entries_.empty());
  EXPECT_EQ(log_stream_.flags() & std::ios_base::basefield, std::ios_base::dec);
  // A failing check is above the threshold and still writes its entry.
  ORMEL_CHECK(!two);
  EXPECT_EQ(entries_, std::vector<std::string>{"error:check |!two| failed"});
}

// Counts evaluations, not outcomes, so it does not matter that some of these checks fail; at this
// level a failure does not throw. The total is 1 + 2 + 3 + 2 + 2 = 10. The message argument is
// included because passing checks are logged at the fixture's threshold.
TEST_F(test_tools, every_argument_is_evaluated_once) {
  int calls = 0;
  auto next = [&calls] { return ++calls; };
  ORMEL_CHECK(next());
  ORMEL_CHECK_EQUAL(next(), next());
  ORMEL_CHECK_CLOSE(next() * 1.0, next() * 1.0, next() * 1.0);
  ORMEL_CHECK_PREDICATE(greater, next(), next());
  ORMEL_CHECK_MESSAGE(next(), "message " << next());
  EXPECT_EQ(calls, 10);
}

// The operand throws before the check has a result, and the exception leaves the macro. The
// checkpoint must already name this check by then, so it has to be recorded before the condition
// is evaluated.
TEST_F(test_tools, checks_record_their_position_as_checkpoint) {
  // The check must stay on the line directly after this one; anything put between them makes the
  // expected line number wrong.
  const int line = __LINE__ + 1;
  EXPECT_THROW(ORMEL_CHECK(one == (throw std::runtime_error("x"), 1)), std::runtime_error);
  const ut::ut_detail::source_position* const at = ut::ut_detail::s_log_hot.checkpoint;
  // Stops the test here on a null pointer, because the next lines dereference it.
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(at->file_name().str(), __FILE__);
  EXPECT_EQ(at->line, static_cast<unsigned>(line));
}

// Records each entry as its position, kind and pieces, and marks its end.
class positioned_formatter : public recording_formatter {
public:
  // The base class keeps its reference private, so this class holds its own to the same vector.
  explicit positioned_formatter(std::vector<std::string>& entries)
      : recording_formatter(entries), entries_(entries) {}
  // The base has to run first, since it adds the string that the position is then put in front of:
  // "info:" becomes "site.cpp:42:info:".
  void log_entry_start(std::ostream& os, const ut::log_entry_data& entry,
                       log_entry_types kind) override {
    recording_formatter::log_entry_start(os, entry, kind);
    entries_.back().insert(0, entry.file_name + ":" + std::to_string(entry.line_num) + ":");
  }
  // Makes a finished entry distinguishable from one still open, which the base class does not
  // show.
  void log_entry_finish(std::ostream&) override { entries_.back() += "|end"; }

private:
  std::vector<std::string>& entries_;
};

// With only the library's own observers, a passing check takes the inline path unless a pass
// blocker holds; it must leave what the library's path leaves: the count, the log stream's format
// of when it became the log stream, and the open entry at the check's site and log_successes.
TEST(passing_path, inline_and_library_paths_leave_the_same) {
  // This test does not use the fixture: its counter would be a further observer and keep the
  // inline path from being taken.
  test_tools_init();
  std::ostringstream stream;
  std::vector<std::string> entries;
  ut::unit_test_log.set_stream(stream);
  ut::unit_test_log.set_formatter(new positioned_formatter(entries));
  // Hides passing checks, so neither path writes an entry of its own.
  ut::unit_test_log.set_threshold_level(ut::log_messages);
  ut::test_case* const tc = new ut::test_case("case", ut::callback0<>([] {}));
  ut::framework::master_test_suite().add(tc);
  const ut::ut_detail::current_test_case_scope scope(*tc);
  // Sent to the collector alone, so that the passes are charged to a started case without the log
  // hearing of it.
  ut::results_collector.test_unit_start(*tc);
  static constexpr tt_detail::check_site site("site.cpp", 8, 42);
  // Taken before the loop disturbs the stream; both paths must bring the flags back to this.
  const std::ios_base::fmtflags flags = stream.flags();

  for (const bool inline_path : {true, false}) {
    SCOPED_TRACE(inline_path ? "inline" : "library");
    // Disturbs base, precision and width together. The expectations below want the stream's
    // initial values back: precision 6 and width 0.
    stream << std::hex << std::setprecision(3) << std::setw(5);
    // The count is compared with its value before the pass, since the second round starts with the
    // first one's pass already in it.
    const std::uint32_t passed = ut::results_collector.results(tc->id).assertions_passed;
    // The inline function returns true when it has dealt with the check itself and false when the
    // library's path is needed.
    EXPECT_TRUE(inline_path ? tt_detail::pass_inline(site, true)
                            : tt_detail::check_passed(site.file_name(), site.line));
    EXPECT_EQ(ut::results_collector.results(tc->id).assertions_passed, passed + 1);
    EXPECT_EQ(stream.flags(), flags);
    EXPECT_EQ(stream.precision(), 6);
    EXPECT_EQ(stream.width(), 0);
    // Makes the hidden open entry visible: with the threshold lowered, one value is streamed
    // without a new begin. It must appear under the position and level the check left, as
    // "site.cpp:42:info:more". The threshold is then raised again for the next round.
    ut::unit_test_log.set_threshold_level(ut::log_successes);
    ut::unit_test_log << ut::const_string("more") << ut::log::end();
    ut::unit_test_log.set_threshold_level(ut::log_messages);
    EXPECT_EQ(entries.back(), "site.cpp:42:info:more|end");
  }

  // An entry in progress blocks the inline path, and a passing check finishes it.
  ut::unit_test_log << ut::log::begin("open.cpp", 1) << ut::log_errors << ut::const_string("open");
  EXPECT_FALSE(tt_detail::pass_inline(site, true));
  // The condition is evaluated while the entry is still open, so it sees the text without its end
  // mark. The pass that follows then finishes the entry, as the next line confirms.
  ORMEL_CHECK(entries.back() == "open.cpp:1:error:open");
  EXPECT_EQ(entries.back(), "open.cpp:1:error:open|end");
  // One entry from each round of the loop and the one opened here; the passing check added none.
  EXPECT_EQ(entries.size(), 3u);

  // Closes the record started by hand above.
  ut::results_collector.test_unit_finish(*tc, 0);
  // Formatter and stream both refer to locals of this test, so the log is moved off them before
  // they go out of scope.
  ut::unit_test_log.set_format(ut::HRF);
  ut::unit_test_log.set_stream(std::cout);
}

// Two null pointers are equal, but a null pointer differs from an empty string.
TEST(equal_impl, c_strings_and_views) {
  const char* const null_text = nullptr;
  const wchar_t* const null_wide = nullptr;
  EXPECT_TRUE(tt_detail::equal_impl(null_text, null_text).p_predicate_value);
  EXPECT_FALSE(tt_detail::equal_impl(null_text, "").p_predicate_value);
  // The second operand is a separate buffer, so only a comparison of the characters can succeed.
  EXPECT_TRUE(tt_detail::equal_impl("ab", std::string("ab").c_str()).p_predicate_value);
  EXPECT_FALSE(tt_detail::equal_impl(L"ab", L"ac").p_predicate_value);
  EXPECT_TRUE(tt_detail::equal_impl(null_wide, null_wide).p_predicate_value);
  // Same first two characters but different lengths: a common prefix is not equality.
  EXPECT_FALSE(
      tt_detail::equal_impl(ut::const_string("ab"), ut::const_string("abc")).p_predicate_value);
  EXPECT_TRUE(
      tt_detail::equal_impl(ut::const_string("ab"), ut::const_string("ab")).p_predicate_value);
  // Character arrays and pointers compare their text, not their addresses.
  char buffer[] = "ab";
  EXPECT_TRUE(tt_detail::equal_impl_frwd()(buffer, "ab").p_predicate_value);
  EXPECT_FALSE(tt_detail::equal_impl_frwd()(null_text, "").p_predicate_value);
}

#define ORMEL_TEST_SYMBOL_DEFINED 1
#define ORMEL_TEST_SYMBOL_EMPTY
// The second argument is "=" followed by what the macro expands to. A name that is not a macro
// expands to itself, so "= X" for X means undefined, while an empty expansion still counts as
// defined. By this rule a macro defined as its own name would be reported as undefined.
TEST(is_defined_impl, compares_the_expansion_with_the_name) {
  EXPECT_FALSE(tt_detail::is_defined_impl("X", "= X"));
  EXPECT_TRUE(tt_detail::is_defined_impl("X", "= 1"));
  EXPECT_TRUE(tt_detail::is_defined_impl("X", "="));
  EXPECT_TRUE(ORMEL_IS_DEFINED(ORMEL_TEST_SYMBOL_DEFINED));
  EXPECT_TRUE(ORMEL_IS_DEFINED(ORMEL_TEST_SYMBOL_EMPTY));
  EXPECT_FALSE(ORMEL_IS_DEFINED(ORMEL_TEST_SYMBOL_UNDEFINED));
}

// The number written afterwards exposes format settings a printer leaves behind: after a leaked
// hex it would read "a" and not "10".
template <typename T> std::string printed(const T& value) {
  std::ostringstream out;
  tt::print_log_value<T>()(out, value);
  out << ' ' << 10;
  return out.str();
}

TEST(print_log_value, special_types) {
  EXPECT_EQ(printed(static_cast<const char*>(nullptr)), "null string 10");
  EXPECT_EQ(printed(static_cast<const wchar_t*>(nullptr)), "null string 10");
  EXPECT_EQ(printed(static_cast<const wchar_t*>(L"wide")), "wide 10");
  EXPECT_EQ(printed('A'), "'A' 10");
  // A character that cannot be shown prints as its code in hexadecimal.
  EXPECT_EQ(printed('\n'), "0xa 10");
  EXPECT_EQ(printed(static_cast<unsigned char>(255)), "0xff 10");
  EXPECT_EQ(printed(4294967295u), "4294967295 10");
  // Seventeen significant digits are enough to tell any two doubles apart, at the price of the
  // trailing digits shown here.
  EXPECT_EQ(printed(0.1), "0.10000000000000001 10");
}

// Without an output operator, a scoped enumeration prints its underlying number.
enum class colour { red = 1, green = 2 };
// The operator below takes precedence over the number.
enum class named_colour { red, green };
std::ostream& operator<<(std::ostream& out, named_colour c) {
  return out << (c == named_colour::red ? "red" : "green");
}
// The underlying type is char, yet the value must print as the number 65 and not as the letter
// 'A'.
enum plain_small : char { plain_a = 65 };

// A type whose namespace cannot take an operator, printed by a specialization.
struct foreign {
  int id;
};

} // namespace

// A specialization has to be declared in a namespace that encloses the template, so the unnamed
// namespace is closed before it and reopened after.
template <> struct ormel::test_tools::print_log_value<foreign> {
  void operator()(std::ostream& out, const foreign& f) const { out << "foreign#" << f.id; }
};

namespace {

// Each row holds the expected text and a function that prints one value, so values of unrelated
// types fit one table. Strings are quoted inside containers, tuples and variants, but bare at the
// top level.
TEST(print_log_value, standard_and_user_types) {
  const std::pair<std::string, std::function<std::string()>> cases[] = {
      {"{1, 2, 3}",
       [] {
         return printed(std::vector<int>{1, 2, 3});
       }},
      {"{}", [] { return printed(std::vector<int>{}); }},
      {"{\"a\", \"b,c\"}",
       [] {
         // The quotes keep the comma in the second string from reading as a separator between
         // elements.
         return printed(std::vector<std::string>{"a", "b,c"});
       }},
      {"{{1}, {}, {2, 3}}",
       [] {
         // Elements are printed by the same rules, so containers nest and an empty one gives "{}".
         return printed(std::vector<std::vector<int>>{{1}, {}, {2, 3}});
       }},
      {"{(1, \"x\")}",
       [] {
         // The elements of a map are pairs, which print like tuples.
         return printed(std::map<int, std::string>{{1, "x"}});
       }},
      {"{1, 2}",
       [] {
         return printed(std::list<short>{1, 2});
       }},
      {"{'a', 'b'}",
       [] {
         return printed(std::array<char, 2>{'a', 'b'});
       }},
      {"(1, 2.5, \"s\")", [] { return printed(std::make_tuple(1, 2.5, std::string("s"))); }},
      {"()", [] { return printed(std::tuple<>()); }},
      {"7", [] { return printed(std::optional<int>(7)); }},
      {"nullopt", [] { return printed(std::optional<int>()); }},
      {"{nullopt, 2}",
       [] {
         // An empty optional must print its word inside a container as well as on its own.
         return printed(std::vector<std::optional<int>>{std::nullopt, 2});
       }},
      {"\"v\"", [] { return printed(std::variant<int, std::string>("v")); }},
      {"3", [] { return printed(std::variant<int, std::string>(3)); }},
      {"1", [] { return printed(colour::red); }},
      {"green", [] { return printed(named_colour::green); }},
      {"65", [] { return printed(plain_a); }},
      {"nullptr", [] { return printed(nullptr); }},
      {"view", [] { return printed(std::string_view("view")); }},
      {"wide", [] { return printed(std::wstring(L"wide")); }},
      {"a\\x0b", [] { return printed(std::wstring(L"a\0b", 3)); }},
      {"-5", [] { return printed(static_cast<std::int8_t>(-5)); }},
      {"0x41", [] { return printed(static_cast<std::uint8_t>(65)); }},
      {"'w'", [] { return printed(L'w'); }},
      {"0x1f600", [] { return printed(U'\U0001F600'); }},
      {"0x7", [] { return printed(u'\a'); }},
      {"foreign#4", [] { return printed(foreign{4}); }},
      {"{foreign#1, foreign#2}",
       [] {
         return printed(std::vector<foreign>{{1}, {2}});
       }},
  };
  // The added " 10" is what printed writes after each value.
  for (const auto& [expected, print] : cases)
    EXPECT_EQ(print(), expected + " 10");
  // A type is printable only if its elements are: an iterator has no printer, so neither has a
  // vector of iterators.
  static_assert(!tt_detail::has_printer_v<std::vector<int>::iterator>);
  static_assert(!tt_detail::has_printer_v<std::vector<std::vector<int>::iterator>>);
  static_assert(tt_detail::has_printer_v<opaque>);
}

// The built-in operators would convert -1 to unsigned first, making it 4294967295, so that -1 < 1u
// is false and -1 == 0xFFFFFFFFu is true. The helpers must give the mathematical answer instead.
TEST(comparisons, integers_of_mixed_signs_compare_by_value) {
  EXPECT_TRUE(tt_detail::lt_impl()(-1, 1u));
  EXPECT_FALSE(tt_detail::gt_impl()(-1, 1u));
  EXPECT_TRUE(tt_detail::ge_impl()(1u, -1));
  EXPECT_FALSE(tt_detail::equal_impl(-1, 0xFFFFFFFFu));
  EXPECT_TRUE(tt_detail::ne_impl()(static_cast<long long>(-1), ~0ull));
  EXPECT_TRUE(tt_detail::equal_impl(static_cast<std::size_t>(3), 3));
  EXPECT_TRUE(tt_detail::le_impl()(std::numeric_limits<long long>::max(), ~0ull));
  EXPECT_TRUE(tt_detail::lt_impl()(static_cast<signed char>(-1), static_cast<unsigned char>(0)));
  EXPECT_TRUE(tt_detail::equal_coll_impl(v123.begin(), v123.end(), v123.begin(), v123.end()));
  // The two elements would be equal under the built-in comparison, so this shows that collections
  // use the comparison by value for each element.
  const unsigned big[] = {0xFFFFFFFFu};
  const int minus_one[] = {-1};
  EXPECT_FALSE(tt_detail::equal_coll_impl(big, big + 1, minus_one, minus_one + 1));
}

// The tolerance here is a fraction, not a percentage, and the limit itself is allowed: 100 and 101
// differ by 0.01 of the smaller. A zero is close only to another zero, NaN is not close even to
// itself, and equal infinities are close although their difference is NaN. For -1 and 1 the
// difference is twice either value, over the limit of 1.
TEST(close_at_tolerance, is_strong_and_safe) {
  struct {
    double l, r, fraction;
    bool close;
  } const cases[] = {
      {1.0, 1.0, 0.0, true},
      {100.0, 101.0, 0.01, true},
      {100.0, 101.0, 0.0099, false}, // relative to 100 it exceeds, relative to 101 it does not
      {0.0, 1e-300, 0.5, false},
      {0.0, 0.0, 0.0, true},
      {std::nan(""), std::nan(""), 1.0, false},
      {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), 0.0, true},
      {-1.0, 1.0, 1.0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tt::is_close(c.l, c.r, c.fraction), c.close) << c.l << " " << c.r;
  // Operands of different types are accepted: 0.005 is 0.5% of 1 and within 1%.
  EXPECT_TRUE(tt::check_is_close(1, 1.005, tt::percent_tolerance(1)));
  // The sign is ignored and the limit is inclusive, so -0.5 passes for 0.5 while -0.6 does not.
  EXPECT_TRUE(tt::check_is_small(-0.5, 0.5));
  EXPECT_FALSE(tt::check_is_small(-0.6, 0.5));
}

} // namespace
