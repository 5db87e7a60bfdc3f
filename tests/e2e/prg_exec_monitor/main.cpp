// A monitored program whose cpp_main behaves as its first argument says: one of the faults of
// ../faults.hpp by its name, or one of the ways below.
#define ORMEL_PRG_MON_MAIN
#include <ormel/test/execution_monitor.hpp>
#include <ormel/test/prg_exec_monitor.hpp>

#include "../faults.hpp"

#include <cerrno>
#include <iostream>
#include <stdexcept>
#include <string>

int cpp_main(int argc, char* argv[]) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (const e2e_faults::fault* f = e2e_faults::find(what.c_str()))
    f->run();
  if (what == "print")
    std::cout << "partial line";
  if (what == "print" || what == "runtime_error")
    throw std::runtime_error("bad");
  if (what == "throw_int")
    throw 42;
  if (what == "throw_c_string")
    throw "plain text";
  if (what == "system_error") {
    errno = ENOENT;
    throw ormel::system_error("open(\"config\")");
  }
  if (what == "return")
    return std::stoi(argv[2]);
  if (what == "args") {
    for (int i = 0; i < argc; ++i)
      std::cout << "[" << argv[i] << "]";
    std::cout << std::endl;
  }
  return 0;
}
