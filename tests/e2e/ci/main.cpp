// A test program for CI use: static registration with positions, its own main, and a tree
// with passes, failures, an exception, an expected failure, a dependency and a name with a
// blank. The first own argument "fatal" adds a case whose fatal error ends the run.
#line 4 "main.cpp"
#include <ormel/test/unit_test.hpp>

#include <ctime>
#include <iostream>
#include <stdexcept>
#include <string>

namespace ut = ormel::unit_test;

// The library's readings of the processor clock advance by 15 ms each, so testing times are the
// same on every run.
extern "C" std::clock_t clock() noexcept {
  static std::clock_t now = 0;
  return now += 15 * (CLOCKS_PER_SEC / 1000);
}

ORMEL_AUTO_TEST_SUITE(arith)
ORMEL_AUTO_TEST_CASE(add) { ORMEL_CHECK_EQUAL(1 + 1, 2); }
ORMEL_AUTO_TEST_CASE(sub) { ORMEL_CHECK_EQUAL(1 - 3, 2); }
ORMEL_AUTO_TEST_CASE_EXPECTED_FAILURES(div, 1) { ORMEL_CHECK(1 / 2 == 1); }
ORMEL_AUTO_TEST_SUITE_END()

ORMEL_AUTO_TEST_SUITE(io)
ORMEL_AUTO_TEST_CASE(read) { throw std::runtime_error("disk <d1> & \"d2\" gone"); }
ORMEL_AUTO_TEST_CASE(write) {
  std::cout << "if (a < b)\n";
  ORMEL_TEST_MESSAGE("wrote <" << 3 << "> bytes");
  ORMEL_CHECK(true);
}
// Text no XML document can carry as it is: a control character and a byte that is not UTF-8.
ORMEL_AUTO_TEST_CASE(bytes) { ORMEL_CHECK_MESSAGE(false, "got \x01 and \xff from the device"); }
ORMEL_AUTO_TEST_SUITE_END()

ORMEL_AUTO_TEST_SUITE(db)
ORMEL_AUTO_TEST_CASE(connect) { ORMEL_CHECK_MESSAGE(1 == 2, "no server"); }
ORMEL_AUTO_TEST_CASE(query) { ORMEL_CHECK(true); }
ORMEL_AUTO_TEST_SUITE_END()

namespace {

void spaced() { ORMEL_CHECK(true); }
void stop() {
  throw ormel::execution_exception(ormel::execution_exception::user_fatal_error, "cannot go on");
}

bool init_tree() {
  ut::master_test_suite_t& master = ut::framework::master_test_suite();
  ut::test_suite& db = ut::framework::get<ut::test_suite>(master.get("db"));
  ut::framework::get<ut::test_case>(db.get("query"))
      .depends_on(&ut::framework::get<ut::test_case>(db.get("connect")));
  master.add(ut::make_test_case(ut::callback0<>(&spaced), "with space", "main.cpp", __LINE__));
  if (master.argc > 1 && std::string(master.argv[1]) == "fatal") {
    // First in io, so that the rest of the run is left out.
    ut::test_suite& io = ut::framework::get<ut::test_suite>(master.get("io"));
    io.add(ORMEL_TEST_CASE(&stop));
    io.members.insert(io.members.begin(), io.members.back());
    io.members.pop_back();
  }
  return true;
}

} // namespace

int main(int argc, char* argv[]) { return ut::unit_test_main(&init_tree, argc, argv); }
