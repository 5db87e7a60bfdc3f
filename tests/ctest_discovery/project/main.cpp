// Test cases for CTest discovery: one passes, one fails, one has a blank in its name, one has
// characters CMake and the shell treat specially, one is disabled.
#include <ormel/test/unit_test.hpp>

namespace ut = ormel::unit_test;

ORMEL_AUTO_TEST_SUITE(math)
ORMEL_AUTO_TEST_CASE(passes) { ORMEL_CHECK_EQUAL(2 + 2, 4); }
ORMEL_AUTO_TEST_CASE(fails) { ORMEL_CHECK_EQUAL(2 + 2, 5); }
ORMEL_AUTO_TEST_CASE(off) { ORMEL_CHECK(false); }
ORMEL_AUTO_TEST_SUITE_END()

namespace {

void spaced() { ORMEL_CHECK(true); }
void odd() { ORMEL_CHECK(true); }

bool init() {
  ut::master_test_suite_t& master = ut::framework::master_test_suite();
  ut::test_suite& math = ut::framework::get<ut::test_suite>(master.get("math"));
  ut::framework::get<ut::test_case>(math.get("off")).enabled = false;
  math.add(ut::make_test_case(ut::callback0<>(&spaced), "with space"));
  master.add(ut::make_test_case(ut::callback0<>(&odd), "odd;[name]$\"x\\y"));
  return true;
}

} // namespace

int main(int argc, char* argv[]) { return ut::unit_test_main(&init, argc, argv); }
