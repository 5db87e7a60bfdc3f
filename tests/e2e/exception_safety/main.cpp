// A test program that runs functions under the exception-safety tester along every execution
#line 3 "main.cpp" // log positions name the file alone, wherever it is built
// path: a safe copy, a copy that leaks, a transfer that breaks its invariant, a function that
// behaves differently on replay, and plain new/delete seen through the replaced operators.
#define ORMEL_TEST_MAIN
#define ORMEL_TEST_MODULE exception_safety
#define ORMEL_ITEST_NEW_DELETE
#include <ormel/test/exception_safety.hpp>
#include <ormel/test/mock_object.hpp>
#include <ormel/test/unit_test.hpp>

#include <csignal>
#include <cstring>
#include <ctime>
#include <memory>
#include <sys/mman.h>

namespace itest = ormel::itest;

// The processor clock advances by 15 ms a reading, so testing times are the same on every run.
extern "C" std::clock_t clock() noexcept {
  static std::clock_t now = 0;
  return now += 15 * (CLOCKS_PER_SEC / 1000);
}

namespace {

// A mock allocator whose blocks come from an arena at a fixed address, so that a leaked block
// shows the same address on every run of the program. Each allocation may fail.
class mock_pool {
public:
  void* allocate(std::size_t size, const char* what) {
    ORMEL_ITEST_EPOINT(what);
    void* const p = arena() + used_;
    used_ += (size + 15) / 16 * 16;
    ORMEL_ITEST_ALLOCATED(p, size);
    return p;
  }
  void release(void* p) { ORMEL_ITEST_FREED(p); }

private:
  static unsigned char* arena() {
    static void* const a = mmap(reinterpret_cast<void*>(0x10000000), 1 << 16,
                                PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return static_cast<unsigned char*>(a);
  }
  std::size_t used_ = 0;
};

struct name_copies {
  char* first = nullptr;
  char* second = nullptr;
};

char* copy_name(mock_pool& pool, const char* name, const char* what) {
  char* const p = static_cast<char*>(pool.allocate(16, what));
  std::strncpy(p, name, 16);
  return p;
}

// Long names get a second copy. The careless version loses the first copy when the second one
// cannot be made.
name_copies copy_twice(mock_pool& pool, const char* name, bool careless) {
  ORMEL_ITEST_SCOPE(copy_twice);
  name_copies copies;
  copies.first = copy_name(pool, name, "first copy");
  if (ORMEL_ITEST_DPOINT()) {
    if (careless) {
      copies.second = copy_name(pool, name, "second copy");
    } else {
      try {
        copies.second = copy_name(pool, name, "second copy");
      } catch (...) {
        pool.release(copies.first);
        throw;
      }
    }
  }
  return copies;
}

void use_copies(bool careless) {
  mock_pool pool;
  const name_copies copies = copy_twice(pool, "abc", careless);
  pool.release(copies.first);
  if (copies.second)
    pool.release(copies.second);
}

void copy_carefully() { use_copies(false); }
void copy_carelessly() { use_copies(true); }

// Moves money between two accounts; a failure between the two steps loses it.
struct accounts {
  int checking = 60;
  int savings = 40;
};

void move_money() {
  accounts acc;
  try {
    acc.checking -= 20;
    ORMEL_ITEST_EPOINT("ledger write");
    acc.savings += 20;
  } catch (...) {
    ORMEL_CHECK_EQUAL(acc.checking + acc.savings, 100);
    throw;
  }
}

// Takes its decision only on every other call.
void act_moodily() {
  static int calls = 0;
  if (++calls % 2 == 1)
    (void)ORMEL_ITEST_DPOINT();
  ORMEL_ITEST_EPOINT("moody step");
  ORMEL_ITEST_SCOPE(moody_scope);
}

// Plain new and delete, seen through the replaced global operators.
void fill_buffer() {
  const std::unique_ptr<int[]> buffer(new int[4]());
  ORMEL_ITEST_EPOINT("fill");
  buffer[0] = 1;
}

// A stand-in for a debugger: counts the breaks and notes the run that was going on.
volatile std::sig_atomic_t s_runs = 0;
volatile std::sig_atomic_t s_breaks = 0;
volatile std::sig_atomic_t s_break_run = 0;
extern "C" void on_break(int) {
  ++s_breaks;
  s_break_run = s_runs;
}

void counted_copy() {
  ++s_runs;
  copy_carefully();
}

} // namespace

ORMEL_AUTO_TEST_CASE(safe_copy) {
  std::signal(SIGTRAP, &on_break);
  itest::exception_safety(&counted_copy, "safe_copy");
  ORMEL_TEST_MESSAGE("debugger breaks: " << s_breaks << ", in run " << s_break_run);
}

ORMEL_AUTO_TEST_CASE(careless_copy) { itest::exception_safety(&copy_carelessly, "careless_copy"); }

ORMEL_AUTO_TEST_CASE(transfer) { itest::exception_safety(&move_money, "transfer"); }

ORMEL_AUTO_TEST_CASE(moody) { itest::exception_safety(&act_moodily, "moody"); }

ORMEL_AUTO_TEST_CASE(owned_buffer) { itest::exception_safety(&fill_buffer, "owned_buffer"); }
