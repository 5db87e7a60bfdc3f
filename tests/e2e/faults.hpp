// The faults of the signal-layer scenarios, shared by the monitored program and the test program:
// each function ends the way its name says instead of returning.
#ifndef ORMEL_TESTS_E2E_FAULTS_HPP
#define ORMEL_TESTS_E2E_FAULTS_HPP

// assert must stay active in every build type.
#undef NDEBUG
#include <cassert>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

namespace e2e_faults {

// Kept in volatile objects so that the compiler can neither see the faults nor drop them.
inline int* volatile null_pointer = nullptr;
inline volatile int zero = 0;
inline volatile double zero_double = 0.0;
inline void (*volatile thrower)() = [] { throw std::runtime_error("thrown through noexcept"); };

inline void null_write() { *null_pointer = 1; }

inline void read_only_write() {
  static const char text[] = "read-only";
  char* volatile p = const_cast<char*>(text);
  p[0] = 'R';
}

// A shared mapping of an empty memory file has no page behind it.
inline void bus_error() {
  const int fd = memfd_create("empty", 0);
  void* const page = mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0);
  static_cast<volatile char*>(page)[0];
}

inline void illegal_instruction() { __builtin_trap(); }

inline volatile int int_result = 0;
inline void integer_division() { int_result = 7 / zero; }

// Infinity, unless floating-point exceptions trap.
inline double fp_division() { return 1.0 / zero_double; }
inline volatile double double_result = 0.0;

// Each level keeps a buffer that the next call cannot reuse.
inline int recurse(int depth) {
  volatile char buffer[512];
  buffer[0] = static_cast<char>(depth);
  return depth < 0 ? 0 : recurse(depth + 1) + buffer[0];
}
inline void stack_overflow() { recurse(zero); }

inline void infinite_loop() {
  for (volatile unsigned long n = 0;; n = n + 1) {
  }
}

inline void abort_called() { std::abort(); }

inline void assert_failed() { assert(zero == 1); }

inline void call_noexcept() noexcept { thrower(); }
inline void noexcept_throw() { call_noexcept(); }

inline void double_free() {
  int* volatile p = new int(1);
  delete p;
  delete p;
}

inline void sigterm_raised() { std::raise(SIGTERM); }

inline void exit_called() { std::exit(3); }

struct fault {
  const char* name;
  void (*run)();
};

inline const fault all[] = {
    {"null_write", null_write},
    {"read_only_write", read_only_write},
    {"bus_error", bus_error},
    {"illegal_instruction", illegal_instruction},
    {"integer_division", integer_division},
    {"fp_division", [] { double_result = fp_division(); }},
    {"stack_overflow", stack_overflow},
    {"infinite_loop", infinite_loop},
    {"abort_called", abort_called},
    {"assert_failed", assert_failed},
    {"noexcept_throw", noexcept_throw},
    {"double_free", double_free},
    {"sigterm_raised", sigterm_raised},
    {"exit_called", exit_called},
};

// The fault called name, or null.
inline const fault* find(const char* name) {
  for (const fault& f : all)
    if (std::strcmp(f.name, name) == 0)
      return &f;
  return nullptr;
}

} // namespace e2e_faults

#endif
