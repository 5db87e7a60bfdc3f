// The reasons why a passing check takes the library's full path in place of its inline one.
#ifndef ORMEL_TEST_DETAIL_PASS_BLOCKERS_HPP
#define ORMEL_TEST_DETAIL_PASS_BLOCKERS_HPP

#include <ormel/config.hpp>

#include <cstdint>

namespace ormel {
namespace unit_test {
namespace ut_detail {

// One bit per reason, each kept up to date by the component it belongs to, so that a passing
// check tests one word: zero means that the inline path does all that the full one would.
enum pass_blocker : std::uint32_t {
  // The log's threshold shows passed checks.
  blocker_successes_shown = 1u << 0,
  // The framework is not initialised, or an observer other than the library's own is
  // registered (or the results collector is not).
  blocker_observers = 1u << 1,
  // The log has an entry in progress, which the check's entry must finish.
  blocker_entry_in_progress = 1u << 2,
  // The log's state, which holds the stream's format to put back, does not exist.
  blocker_no_log_state = 1u << 3,
  // The results collector has no running test case to charge the check to.
  blocker_no_running_case = 1u << 4
};

// Constant-initialized to the reasons that hold before anything has run.
ORMEL_SYMBOL_EXPORT inline std::uint32_t s_pass_blockers =
    blocker_observers | blocker_no_log_state | blocker_no_running_case;

inline void set_pass_blocker(pass_blocker reason, bool holds) noexcept {
  s_pass_blockers = holds ? s_pass_blockers | reason : s_pass_blockers & ~std::uint32_t{reason};
}

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
