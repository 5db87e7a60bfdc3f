// A test program built with ORMEL_TEST_MAIN: every check macro failing at each level, passing
// checks, fixtures and checkpoints; each case runs one suite of it.
#line 4 "main.cpp" // log positions name the file alone, wherever it is built
#define ORMEL_TEST_MAIN
// Both macros have to stand before the include, since the header sees only what is defined above
// it.
#define ORMEL_TEST_MODULE check_tools
#include <ormel/test/unit_test.hpp>

#include <ctime>
#include <iostream>
#include <list>
#include <stdexcept>
#include <vector>

// The processor clock advances by 15 ms a reading, so testing times are the same on every run.
extern "C" std::clock_t clock() noexcept {
  static std::clock_t now = 0;
  // With the POSIX value of 1000000 for CLOCKS_PER_SEC a reading adds 15 * 1000 = 15000 ticks, and
  // the first one returns 15000, not 0. The division is integral, so a value below 1000 would stop
  // the clock.
  return now += 15 * (CLOCKS_PER_SEC / 1000);
}

namespace {

int one = 1;
int two = 2;
// The gap between x and y is 0.25, which is 25% of x and 20% of y: too wide for a tolerance of 10%
// whichever is the base, and just within 25%.
double x = 1.0;
double y = 1.25;
// v and l agree in the first element, differ in the second (2 and 5) and have different lengths,
// so one comparison meets both kinds of mismatch.
std::vector<int> v{1, 2, 3};
std::list<int> l{1, 5};

bool less(int a, int b) { return a < b; }
// Only the first character counts: "oops" from do_throw is refused, "x" is accepted, and an empty
// text gives the terminating zero and is refused.
bool has_text(const std::runtime_error& e) { return e.what()[0] == 'x'; }
void do_throw() { throw std::runtime_error("oops"); }
void do_nothing() {}

} // namespace

ORMEL_AUTO_TEST_SUITE(warn)
ORMEL_AUTO_TEST_CASE(every_tool) {
  ORMEL_WARN(one == two);
  ORMEL_WARN_MESSAGE(one > two, "one is " << one << ", two is " << two);
  ORMEL_WARN_EQUAL(one, two);
  ORMEL_WARN_NE(one, 1);
  ORMEL_WARN_LT(two, one);
  ORMEL_WARN_LE(two, one);
  ORMEL_WARN_GT(one, two);
  ORMEL_WARN_GE(one, two);
  // This tolerance is in percent, the next one is a fraction: 10 and 0.1 set the same limit.
  ORMEL_WARN_CLOSE(x, y, 10);
  ORMEL_WARN_CLOSE_FRACTION(x, y, 0.1);
  ORMEL_WARN_SMALL(y, 0.5);
  ORMEL_WARN_BITWISE_EQUAL(one, two);
  ORMEL_WARN_PREDICATE(less, two, one);
  ORMEL_WARN_EQUAL_COLLECTIONS(v.begin(), v.end(), l.begin(), l.end());
  // The statement returns normally, so the check fails for want of an exception.
  ORMEL_WARN_THROW(do_nothing(), std::runtime_error);
  ORMEL_WARN_NO_THROW(do_throw());
  // The exception has the expected type here; it is has_text that turns it down.
  ORMEL_WARN_EXCEPTION(do_throw(), std::runtime_error, has_text);
}
ORMEL_AUTO_TEST_SUITE_END()

ORMEL_AUTO_TEST_SUITE(check)
ORMEL_AUTO_TEST_CASE(every_tool) {
  ORMEL_CHECK(one == two);
  ORMEL_CHECK_MESSAGE(one > two, "one is " << one << ", two is " << two);
  ORMEL_CHECK_EQUAL(one, two);
  ORMEL_CHECK_NE(one, 1);
  ORMEL_CHECK_LT(two, one);
  ORMEL_CHECK_LE(two, one);
  ORMEL_CHECK_GT(one, two);
  ORMEL_CHECK_GE(one, two);
  ORMEL_CHECK_CLOSE(x, y, 10);
  ORMEL_CHECK_CLOSE_FRACTION(x, y, 0.1);
  ORMEL_CHECK_SMALL(y, 0.5);
  ORMEL_CHECK_BITWISE_EQUAL(one, two);
  ORMEL_CHECK_PREDICATE(less, two, one);
  ORMEL_CHECK_EQUAL_COLLECTIONS(v.begin(), v.end(), l.begin(), l.end());
  ORMEL_CHECK_THROW(do_nothing(), std::runtime_error);
  ORMEL_CHECK_NO_THROW(do_throw());
  ORMEL_CHECK_EXCEPTION(do_throw(), std::runtime_error, has_text);
  ORMEL_ERROR("an error of the test itself");
  // One operand is a null C string, so comparing and printing must both cope without reading
  // through it.
  ORMEL_CHECK_EQUAL("text", static_cast<const char*>(nullptr));
  // Written raw, the second operand would break the line of the log.
  ORMEL_CHECK_EQUAL('a', '\n');
}
ORMEL_AUTO_TEST_SUITE_END()

// Each case stops at its first check: the error after it is never reached.
#define NOT_REACHED ORMEL_ERROR("not reached")
ORMEL_AUTO_TEST_SUITE(require)
ORMEL_AUTO_TEST_CASE(pred) {
  // The require checks need a case apiece, because a failing one ends its case and would hide
  // those after it.
  ORMEL_REQUIRE(one == two);
  NOT_REACHED;
}
ORMEL_AUTO_TEST_CASE(message) {
  ORMEL_REQUIRE_MESSAGE(one > two, "one is " << one);
  NOT_REACHED;
}
ORMEL_AUTO_TEST_CASE(equal) {
  ORMEL_REQUIRE_EQUAL(one, two);
  NOT_REACHED;
}
ORMEL_AUTO_TEST_CASE(ne) {
  ORMEL_REQUIRE_NE(one, 1);
  NOT_REACHED;
}
ORMEL_AUTO_TEST_CASE(lt) {
  ORMEL_REQUIRE_LT(two, one);
  NOT_REACHED;
}
ORMEL_AUTO_TEST_CASE(le) {
  ORMEL_REQUIRE_LE(two, one);
  NOT_REACHED;
}
ORMEL_AUTO_TEST_CASE(gt) {
  ORMEL_REQUIRE_GT(one, two);
  NOT_REACHED;
}
ORMEL_AUTO_TEST_CASE(ge) {
  ORMEL_REQUIRE_GE(one, two);
  NOT_REACHED;
}
ORMEL_AUTO_TEST_CASE(close) {
  ORMEL_REQUIRE_CLOSE(x, y, 10);
  NOT_REACHED;
}
ORMEL_AUTO_TEST_CASE(close_fraction) {
  ORMEL_REQUIRE_CLOSE_FRACTION(x, y, 0.1);
  NOT_REACHED;
}
ORMEL_AUTO_TEST_CASE(small) {
  ORMEL_REQUIRE_SMALL(y, 0.5);
  NOT_REACHED;
}
ORMEL_AUTO_TEST_CASE(bitwise_equal) {
  ORMEL_REQUIRE_BITWISE_EQUAL(one, two);
  NOT_REACHED;
}
ORMEL_AUTO_TEST_CASE(predicate) {
  ORMEL_REQUIRE_PREDICATE(less, two, one);
  NOT_REACHED;
}
ORMEL_AUTO_TEST_CASE(collections) {
  ORMEL_REQUIRE_EQUAL_COLLECTIONS(v.begin(), v.end(), l.begin(), l.end());
  NOT_REACHED;
}
// The trailing underscore is needed because throw is a keyword.
ORMEL_AUTO_TEST_CASE(throw_) {
  ORMEL_REQUIRE_THROW(do_nothing(), std::runtime_error);
  NOT_REACHED;
}
ORMEL_AUTO_TEST_CASE(no_throw) {
  ORMEL_REQUIRE_NO_THROW(do_throw());
  NOT_REACHED;
}
ORMEL_AUTO_TEST_CASE(exception) {
  ORMEL_REQUIRE_EXCEPTION(do_throw(), std::runtime_error, has_text);
  NOT_REACHED;
}
ORMEL_AUTO_TEST_CASE(fail) {
  ORMEL_FAIL("giving up");
  NOT_REACHED;
}
// A require inside a statement checked for exceptions still stops the case.
ORMEL_AUTO_TEST_CASE(inside_no_throw) {
  // If the outer check took the stop of the inner one for an ordinary exception, execution would
  // go on to the error below.
  ORMEL_CHECK_NO_THROW(ORMEL_REQUIRE(one == two));
  NOT_REACHED;
}
ORMEL_AUTO_TEST_SUITE_END()

ORMEL_AUTO_TEST_SUITE(passing)
ORMEL_AUTO_TEST_CASE(every_tool) {
  ORMEL_CHECK(one != two);
  ORMEL_WARN_MESSAGE(one < two, "one is " << one);
  ORMEL_REQUIRE_EQUAL(one, 1);
  ORMEL_CHECK_NE(one, two);
  ORMEL_CHECK_LT(one, two);
  ORMEL_CHECK_LE(one, 1);
  ORMEL_CHECK_GT(two, one);
  ORMEL_CHECK_GE(two, 2);
  // The tolerance sits exactly on the gap relative to x, 0.25 / 1.0, so a smaller value could make
  // this check fail.
  ORMEL_CHECK_CLOSE(x, y, 25);
  ORMEL_CHECK_CLOSE_FRACTION(x, y, 0.25);
  ORMEL_CHECK_SMALL(x - 1, 1e-9);
  ORMEL_CHECK_BITWISE_EQUAL(two, 2);
  ORMEL_CHECK_PREDICATE(less, one, two);
  // Both ranges hold just the leading 1. List iterators have no operator+, hence std::next.
  ORMEL_CHECK_EQUAL_COLLECTIONS(v.begin(), v.begin() + 1, l.begin(), std::next(l.begin()));
  // A base class is enough: do_throw throws std::runtime_error, which derives from std::exception.
  ORMEL_CHECK_THROW(do_throw(), std::exception);
  ORMEL_CHECK_NO_THROW(do_nothing());
  // Throws its own text, since the "oops" of do_throw would not satisfy has_text.
  ORMEL_CHECK_EXCEPTION(throw std::runtime_error("x"), std::runtime_error, has_text);
  ORMEL_CHECK(ORMEL_IS_DEFINED(ORMEL_TEST_MAIN));
  ORMEL_CHECK(!ORMEL_IS_DEFINED(ORMEL_NOT_DEFINED));
  // The 19 is written by hand and counts the checks above, the warn and the require included;
  // change it when adding or removing one.
  ORMEL_TEST_MESSAGE("all " << 19 << " checks done");
}
ORMEL_AUTO_TEST_SUITE_END()

namespace {

// Says when it is set up and torn down, and holds a value for the test cases.
struct counter_fixture {
  counter_fixture() : count(10) { std::cout << "set up counter_fixture\n"; }
  ~counter_fixture() { std::cout << "tear down counter_fixture\n"; }
  int count;
};

struct run_fixture {
  run_fixture() { std::cout << "global set up\n"; }
  ~run_fixture() { std::cout << "global tear down\n"; }
};

} // namespace

// Registered at file scope, outside the suites, whereas counter_fixture is named by the suite or
// case that uses it.
ORMEL_GLOBAL_FIXTURE(run_fixture);

ORMEL_FIXTURE_TEST_SUITE(fixtures, counter_fixture)
ORMEL_AUTO_TEST_CASE(uses_the_fixture) {
  // The fixture's member is in scope by its bare name; it starts at 10, so the check sees 11.
  ++count;
  ORMEL_CHECK_EQUAL(count, 11);
}
// Fails on purpose: the increment in the case before does not carry over, so count is 10 again.
ORMEL_AUTO_TEST_CASE(gets_a_fresh_fixture) { ORMEL_CHECK_EQUAL(count, 11); }
ORMEL_AUTO_TEST_CASE(throws_after_a_checkpoint) {
  // The message is streamed with the current value, so it reads "about to throw with count 10".
  ORMEL_TEST_CHECKPOINT("about to throw with count " << count);
  do_throw();
}
ORMEL_AUTO_TEST_CASE(throws_after_a_check) {
  // This check passes, and it is the last position passed before the throw, with no named
  // checkpoint.
  ORMEL_CHECK(count == 10);
  do_throw();
}
ORMEL_AUTO_TEST_SUITE_END()

ORMEL_AUTO_TEST_SUITE(plain)
ORMEL_FIXTURE_TEST_CASE(explicit_fixture, counter_fixture) { ORMEL_CHECK_GT(count, 5); }
ORMEL_AUTO_TEST_CASE(no_fixture_here) {
  // Unlike the checkpoint above, a passpoint carries no text and marks only the place.
  ORMEL_TEST_PASSPOINT();
  do_throw();
}
ORMEL_AUTO_TEST_SUITE_END()
