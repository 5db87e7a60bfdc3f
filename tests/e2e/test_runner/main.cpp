// A test program with a hand-built tree, chosen by its first own argument, run by unit_test_main.
#include <ormel/test/execution_monitor.hpp>
#include <ormel/test/framework.hpp>
#include <ormel/test/unit_test_log.hpp>
#include <ormel/test/unit_test_main.hpp>
#include <ormel/test/unit_test_suite.hpp>

#include <ctime>
#include <functional>
#include <stdexcept>
#include <string>

namespace ut = ormel::unit_test;

// The library's readings of the processor clock advance by 15 ms each and the calendar time
// stands still, so testing times and a seed taken from the clock are the same on every run.
extern "C" std::clock_t clock() noexcept {
  static std::clock_t now = 0;
  return now += 15 * (CLOCKS_PER_SEC / 1000);
}
extern "C" std::time_t time(std::time_t* result) noexcept {
  const std::time_t now = 1234567890;
  if (result)
    *result = now;
  return now;
}

namespace {

// What a check does: it records where it is, logs its outcome and tells the observers.
void check(bool passed, const char* expression, unsigned line) {
  ut::unit_test_log.set_checkpoint("main.cpp", line);
  ut::unit_test_log << ut::log::begin("main.cpp", line)
                    << (passed ? ut::log_successes : ut::log_errors) << ut::const_string("check ")
                    << ut::const_string(expression)
                    << ut::const_string(passed ? " passed" : " failed") << ut::log::end();
  ut::framework::assertion_result(passed);
}

#define RUNNER_CHECK(expression) check((expression), #expression, __LINE__)

ut::test_case* make_case(const char* name, std::function<void()> body) {
  return new ut::test_case(name, ut::callback0<ut::ut_detail::unused>(std::move(body)));
}

ut::test_case* passing_case(const char* name) {
  return make_case(name, [] { RUNNER_CHECK(2 + 2 == 4); });
}

ut::test_suite* make_suite(const char* name, std::initializer_list<ut::test_unit*> members) {
  auto* suite = new ut::test_suite(name);
  for (ut::test_unit* unit : members)
    suite->add(unit);
  return suite;
}

void build_passing(ut::master_test_suite_t& master) {
  master.add(
      make_suite("arith", {make_case("add", [] { RUNNER_CHECK(1 + 1 == 2); }), make_case("mul", [] {
                             RUNNER_CHECK(2 * 3 == 6);
                             RUNNER_CHECK(0 * 3 == 0);
                           })}));
  master.add(passing_case("strings"));
}

void build_mixed(ut::master_test_suite_t& master) {
  auto* arith = make_suite("arith", {make_case("add", [] {
                             RUNNER_CHECK(1 + 1 == 2);
                             RUNNER_CHECK(1 + 0 == 1);
                           })});
  arith->add(make_case("sub",
                       [] {
                         RUNNER_CHECK(3 - 1 == 2);
                         RUNNER_CHECK(1 - 3 == 2);
                       }),
             1);
  arith->add(make_case("div", [] {
    RUNNER_CHECK(6 / 3 == 2);
    RUNNER_CHECK(6 / 4 == 1.5);
    RUNNER_CHECK(1 / 2 == 0.5);
  }));
  master.add(arith);
  master.add(make_suite("io", {make_case("read",
                                         [] {
                                           ut::unit_test_log.set_checkpoint("main.cpp", 7,
                                                                            "opening <data>");
                                           throw std::runtime_error("disk \"d1\" gone");
                                         }),
                               passing_case("write")}));
  master.add(make_case("idle", [] {}));
}

// The second of three steps ends the whole run; the case after the suite never starts.
void build_fatal(ut::master_test_suite_t& master) {
  master.add(make_suite("steps", {passing_case("first"),
                                  make_case("second",
                                            [] {
                                              RUNNER_CHECK(1 < 2);
                                              throw ormel::execution_exception(
                                                  ormel::execution_exception::user_fatal_error,
                                                  "cannot go on");
                                            }),
                                  passing_case("third")}));
  master.add(passing_case("later"));
}

void build_dependencies(ut::master_test_suite_t& master) {
  ut::test_case* connect = make_case("connect", [] { RUNNER_CHECK(1 == 2); });
  ut::test_case* late = passing_case("late");
  ut::test_case* query = passing_case("query");
  query->depends_on(connect);
  ut::test_suite* reports = make_suite("reports", {passing_case("daily"), passing_case("weekly")});
  reports->depends_on(connect);
  ut::test_case* early = passing_case("early");
  early->depends_on(late); // not run yet when early is reached
  ut::test_case* after = passing_case("after");
  after->depends_on(late);
  master.add(make_suite("db", {connect, query}));
  master.add(reports);
  master.add(early);
  master.add(late);
  master.add(after);
}

// Names for the run_test paths. "off" is disabled before any filter runs.
void build_filter_tree(ut::master_test_suite_t& master) {
  master.add(passing_case("t0"));
  ut::test_case* off = passing_case("off");
  off->enabled = false;
  master.add(
      make_suite("s1", {passing_case("t1"), passing_case("t2"), passing_case("t1_fast"), off}));
  master.add(make_suite("s2", {passing_case("x_fast"), passing_case("y_slow"),
                               make_suite("inner", {passing_case("deep_fast")})}));
  master.add(passing_case("a*b"));
  master.add(passing_case("ab"));
  master.add(passing_case(" t2"));
}

bool init_tree() {
  ut::master_test_suite_t& master = ut::framework::master_test_suite();
  const std::string tree = master.argc > 1 ? master.argv[1] : "";
  if (tree == "pass")
    build_passing(master);
  else if (tree == "mixed")
    build_mixed(master);
  else if (tree == "fatal")
    build_fatal(master);
  else if (tree == "depends")
    build_dependencies(master);
  else if (tree == "filter")
    build_filter_tree(master);
  else if (tree == "dangling") {
    // The master suite keeps the id of a deleted case, which the run cannot fetch.
    ut::test_case* gone = passing_case("gone");
    master.add(gone);
    delete gone;
  } else if (tree == "init_throws")
    throw std::logic_error("no configuration");
  else if (tree != "empty")
    return false;
  return true;
}

} // namespace

int main(int argc, char* argv[]) { return ut::unit_test_main(&init_tree, argc, argv); }
