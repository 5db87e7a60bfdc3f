// Debugger support: is a debugger attached, break into it, start the just-in-time debugger.
#ifndef ORMEL_TEST_DEBUG_HPP
#define ORMEL_TEST_DEBUG_HPP

#include <ormel/config.hpp>
#include <ormel/test/utils/basic_cstring.hpp>
#include <ormel/test/utils/callback.hpp>

#include <string>

namespace ormel {
namespace debug {

// What a debugger starter registered through set_debugger would receive. Nothing creates one
// here: debugger selection is not supported on this platform.
struct dbg_startup_info {
  long pid;
  bool break_or_continue;
  unit_test::const_string binary_path;
  unit_test::const_string display;
  unit_test::const_string init_done_lock;
};

using dbg_starter = unit_test::callback1<const dbg_startup_info&, unit_test::ut_detail::unused>;

// The environment variable holding the just-in-time debugger's command-line template: two
// decimal conversions, filled with this process's id and the descriptor to signal once attached.
constexpr const char jit_debugger_variable[] = "ORMEL_TEST_JIT_DEBUGGER";

// How long attach_debugger waits for the started debugger to signal, in seconds.
constexpr int jit_debugger_wait_seconds = 60;

// True when this process is being traced (a non-zero TracerPid in /proc/self/status).
ORMEL_TEST_DECL bool under_debugger();

// Raises SIGTRAP, which stops the process in an attached debugger.
ORMEL_TEST_DECL void debugger_break();

// Starts the debugger of the jit_debugger_variable template on this process and waits until it
// signals (writes to or closes the descriptor it was given). False when a debugger is already
// attached, the variable is unset or malformed, the debugger cannot be started, or it does not
// signal within jit_debugger_wait_seconds. With break_after, breaks into it once attached.
ORMEL_TEST_DECL bool attach_debugger(bool break_after = true);

// Memory-leak detection and allocation breakpoints: not available here, these do nothing.
ORMEL_TEST_DECL void detect_memory_leaks(bool enable);
ORMEL_TEST_DECL void break_memory_alloc(long alloc_number);

// Debugger selection is not supported here: does nothing and returns an empty string.
ORMEL_TEST_DECL std::string set_debugger(unit_test::const_string debugger_id,
                                         dbg_starter starter = dbg_starter());

} // namespace debug
} // namespace ormel

#endif
