// runwatch compiled into the program that includes this, so that it links no library. Include it
// in exactly one source file of a program (the others include <ormel/test/prg_exec_monitor.hpp>);
// with ORMEL_PRG_MON_MAIN defined before it, that file also gets main() for cpp_main.
#ifndef ORMEL_TEST_HEADER_ONLY_PRG_EXEC_MONITOR_HPP
#define ORMEL_TEST_HEADER_ONLY_PRG_EXEC_MONITOR_HPP

#include <ormel/test/header_only/execution_monitor.hpp>
#include <ormel/test/impl/cpp_main.ipp>
#include <ormel/test/prg_exec_monitor.hpp>

#endif
