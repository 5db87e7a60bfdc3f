// Fuzz target: the logged-expectations files. The input is the file, replayed against a
// function that makes every kind of interaction; a column that does not convert and a file that
// stops the test case are the documented refusals.
#include <ormel/test/execution_monitor.hpp>
#include <ormel/test/interaction_manager.hpp>
#include <ormel/test/logged_expectations.hpp>
#include <ormel/test/mock_object.hpp>

#include "fuzz_framework.hpp"
#include "fuzz_support.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

unsigned char block[32];

void interact() {
  ORMEL_ITEST_SCOPE(init);
  ORMEL_ITEST_ALLOCATED(block, sizeof block);
  if (ORMEL_ITEST_DPOINT()) {
    ORMEL_ITEST_SCOPE(inner);
    ORMEL_ITEST_DATA_FLOW("abc");
  }
  ORMEL_ITEST_DATA_FLOW("");
  ORMEL_ITEST_RETURN(int, 7);
  ORMEL_ITEST_RETURN(std::string, "none");
  ORMEL_ITEST_RETURN(unsigned, 3u);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::inside_test_case inside;
  try {
    ormel::itest::logged_expectations(&interact, fuzz::write_input(data, size), true);
  } catch (const ormel::itest::bad_conversion&) {
  } catch (const ormel::execution_aborted&) {
  }
  return 0;
}
