// What both check loops share: the loop length, a zero the compiler cannot see, and a timer that
// writes "<name> <ns per check>" to the standard error stream.
#ifndef ORMEL_BENCH_VS_GTEST_LOOP_TIMER_HPP
#define ORMEL_BENCH_VS_GTEST_LOOP_TIMER_HPP

#include <chrono>
#include <cstdio>

namespace bench {

constexpr int loop_count = 1000000;

inline volatile int zero_source = 0;
inline int runtime_zero() { return zero_source; }

class loop_timer {
public:
  explicit loop_timer(char const* name) : m_name(name), m_start(clock::now()) {}
  ~loop_timer() {
    std::chrono::duration<double, std::nano> const elapsed = clock::now() - m_start;
    std::fprintf(stderr, "%s %.3f\n", m_name, elapsed.count() / loop_count);
  }
  loop_timer(loop_timer const&) = delete;
  loop_timer& operator=(loop_timer const&) = delete;

private:
  using clock = std::chrono::steady_clock;
  char const* m_name;
  clock::time_point m_start;
};

} // namespace bench

#endif
