// Which thread a check runs on: the one that runs the tests takes the inline paths, every other
// one a locked way through the library.
#ifndef ORMEL_TEST_DETAIL_THREAD_ROLE_HPP
#define ORMEL_TEST_DETAIL_THREAD_ROLE_HPP

#include <ormel/config.hpp>

namespace ormel {
namespace unit_test {
namespace ut_detail {

// An int, not a character type, so that the compiler knows that the stores of a passing check
// leave it unchanged and reads it once.
enum class thread_role : int { unknown, test, other };

// The calling thread's role, decided on its first check after the framework was initialised.
// Initial-exec, so that the library reads it with one load, without a call to find its thread's
// block: the library and the programs that check are loaded at start, not opened later.
ORMEL_SYMBOL_EXPORT inline thread_local thread_role t_thread_role
    __attribute__((tls_model("initial-exec"))) = thread_role::unknown;

// Decides the calling thread's role. Before the framework is initialised every thread counts as
// the test thread, and nothing is decided yet.
ORMEL_TEST_DECL bool classify_thread() noexcept;

// A read of a thread-local variable: no lock and no atomic operation on the passing path.
inline bool on_test_thread() noexcept {
  const thread_role role = t_thread_role;
  return role == thread_role::test || (role == thread_role::unknown && classify_thread());
}

// The checks made on other threads, charged to the running test case when its body ends.
ORMEL_TEST_DECL void foreign_assertion_result(bool passed) noexcept;
// A failed require on another thread: the running test case is reported aborted.
ORMEL_TEST_DECL void foreign_test_case_aborted() noexcept;

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
