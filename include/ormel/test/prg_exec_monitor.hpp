// prg_exec_monitor_main: runs a program's real main function under the execution monitor.
#ifndef ORMEL_TEST_PRG_EXEC_MONITOR_HPP
#define ORMEL_TEST_PRG_EXEC_MONITOR_HPP

#include <ormel/config.hpp>

namespace ormel {

// Runs cpp_main(argc, argv) monitored, reports failures on the standard output and a verdict on
// the standard error stream. Returns 0 (cpp_main returned 0), 1 (it returned anything else) or
// 200 (it failed). ORMEL_TEST_CATCH_SYSTEM_ERRORS=no and ORMEL_PRG_MON_CONFIRM=no are read.
ORMEL_TEST_DECL int prg_exec_monitor_main(int (*cpp_main)(int argc, char* argv[]), int argc,
                                          char* argv[]);

} // namespace ormel

// Defined in one source file of a program, makes this header define main() for cpp_main.
#ifdef ORMEL_PRG_MON_MAIN
int cpp_main(int argc, char* argv[]);

int main(int argc, char* argv[]) { return ::ormel::prg_exec_monitor_main(&cpp_main, argc, argv); }
#endif

#endif
