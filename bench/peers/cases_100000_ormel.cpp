// A program of many test cases of one passing check each (100,000 unless ORMEL_BENCH_CASES says
// otherwise), registered at run time so that the count costs no compile time.
#include <ormel/test/unit_test.hpp>

#include <cstdlib>
#include <string>

namespace {

volatile int bench_value = 0;

void one_check() { ORMEL_CHECK(bench_value == 0); }

bool register_cases() {
  const char* const count = std::getenv("ORMEL_BENCH_CASES");
  const long cases = count ? std::atol(count) : 100000;
  auto& master = ormel::unit_test::framework::master_test_suite();
  for (long n = 0; n < cases; ++n)
    master.add(ormel::unit_test::make_test_case(ormel::unit_test::callback0<>(&one_check),
                                                "case_" + std::to_string(n)));
  return true;
}

} // namespace

int main(int argc, char* argv[]) {
  return ormel::unit_test::unit_test_main(&register_cases, argc, argv);
}
