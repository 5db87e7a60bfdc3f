// A test program with its own main and initialisation function: checks used before the
// framework is initialised, a tree built by hand, and expected failures.
#line 3 "main.cpp" // log positions name the file alone, wherever it is built
#include <ormel/test/unit_test.hpp>

#include <cstring>
#include <ctime>
#include <iostream>
#include <stdexcept>

// The processor clock advances by 15 ms a reading, so testing times are the same on every run.
extern "C" std::clock_t clock() noexcept {
  static std::clock_t now = 0;
  return now += 15 * (CLOCKS_PER_SEC / 1000);
}

namespace ut = ormel::unit_test;

namespace {

int one = 1;
int two = 2;

void first_by_hand() { ORMEL_CHECK_EQUAL(one, 1); }
void second_by_hand() {
  ORMEL_TEST_MESSAGE("argc left to the program: " << ut::framework::master_test_suite().argc);
  ORMEL_CHECK_LT(two, one);
}

bool init_tree() {
  ut::test_suite* suite = ORMEL_TEST_SUITE("by_hand");
  suite->add(ORMEL_TEST_CASE(&first_by_hand));
  suite->add(ORMEL_TEST_CASE(second_by_hand), 1);
  ut::framework::master_test_suite().add(suite);
  ut::framework::master_test_suite().name = "own_main";
  return true;
}

// Each kind of check before the framework is initialised: an exception, and nothing logged.
template <typename Check> void before_init(const char* what, Check check) {
  try {
    check();
    std::cout << what << ": no exception\n";
  } catch (const std::runtime_error& e) {
    std::cout << what << ": " << e.what() << '\n';
  }
}

} // namespace

ORMEL_AUTO_TEST_SUITE(expected)
ORMEL_AUTO_TEST_CASE_EXPECTED_FAILURES(met, 2) {
  ORMEL_CHECK(one == two);
  ORMEL_CHECK_EQUAL(one, two);
}
ORMEL_AUTO_TEST_CASE_EXPECTED_FAILURES(exceeded, 1) {
  ORMEL_CHECK(one == two);
  ORMEL_CHECK_EQUAL(one, two);
}
ORMEL_AUTO_TEST_CASE_EXPECTED_FAILURES(not_reached, 2) { ORMEL_CHECK(one == two); }
ORMEL_AUTO_TEST_SUITE_END()

int main(int argc, char* argv[]) {
  if (argc > 1 && std::strcmp(argv[1], "before_init") == 0) {
    before_init("passing check", [] { ORMEL_CHECK(one == 1); });
    before_init("failing warn", [] { ORMEL_WARN(one == two); });
    before_init("failing require", [] { ORMEL_REQUIRE_EQUAL(one, two); });
    before_init("error", [] { ORMEL_ERROR("error"); });
    return 3;
  }
  return ut::unit_test_main(&init_tree, argc, argv);
}
