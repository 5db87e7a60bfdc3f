// A monitored program that links no library: this file carries runwatch and main(), program.cpp
// the program's cpp_main.
#define ORMEL_PRG_MON_MAIN
#include <ormel/test/header_only/prg_exec_monitor.hpp>
