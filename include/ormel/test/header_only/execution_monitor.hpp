// The execution monitor and the debugger support compiled into the program that includes this,
// in place of the part of probelib and runwatch they make up. Include it, or one of the
// header_only headers that include it, in exactly one source file of a program.
#ifndef ORMEL_TEST_HEADER_ONLY_EXECUTION_MONITOR_HPP
#define ORMEL_TEST_HEADER_ONLY_EXECUTION_MONITOR_HPP

#include <ormel/test/impl/debug.ipp>
#include <ormel/test/impl/execution_monitor.ipp>

#endif
