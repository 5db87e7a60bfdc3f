// The monitored function: returns 0, throws, or writes through a null pointer, as its first
// argument says.
#include "../faults.hpp"

#include <stdexcept>
#include <string>

int cpp_main(int argc, char* argv[]) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "throw")
    throw std::runtime_error("no such account");
  if (what == "null_write")
    e2e_faults::null_write();
  return 0;
}
