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
  explicit loop_timer(const char* name) : name_(name), start_(clock::now()) {}
  ~loop_timer() {
    const std::chrono::duration<double, std::nano> elapsed = clock::now() - start_;
    std::fprintf(stderr, "%s %.3f\n", name_, elapsed.count() / loop_count);
  }
  loop_timer(const loop_timer&) = delete;
  loop_timer& operator=(const loop_timer&) = delete;

private:
  using clock = std::chrono::steady_clock;
  const char* name_;
  clock::time_point start_;
};

} // namespace bench

#endif
