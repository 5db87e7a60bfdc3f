// Tests of the execution monitor: results, the translation table, pass-through, the buffer and
// the signal layer.
#include <ormel/test/execution_monitor.hpp>

#include <cerrno>
#include <cfenv>
#include <cfloat>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <ios>
#include <memory>
#include <new>
#include <pthread.h>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unistd.h>
#include <utility>

using ormel::execution_exception;
using ormel::execution_monitor;
namespace ut = ormel::unit_test;

namespace {

// This type and the next two have no row of their own in the expected texts; they show that a
// derived exception is reported under its nearest listed base, so user_out_of_range appears as
// std::out_of_range and not as std::logic_error.
struct user_runtime_error : std::runtime_error {
  user_runtime_error() : std::runtime_error("user runtime") {}
};
struct user_exception : std::exception {
  const char* what() const noexcept override { return "user exception"; }
};
struct user_out_of_range : std::out_of_range {
  user_out_of_range() : std::out_of_range("user range") {}
};
// Has no standard base class, so without a registered translator it is reported as "unknown type".
struct unrelated {};

// Runs a throwing callable through a fresh monitor and returns the exception it raised.
execution_exception translate(const std::function<void()>& thrower) {
  // The monitor is gone when the caller reads the returned exception. Its text stays readable
  // because the message buffer outlives the monitor, but only until the next report overwrites it.
  execution_monitor monitor;
  try {
    monitor.execute(ut::callback0<int>([&] {
      thrower();
      return 0;
    }));
  } catch (const execution_exception& e) {
    return e;
  }
  ADD_FAILURE() << "nothing was raised";
  // ADD_FAILURE records the failure without leaving the function, so a value must still be
  // returned.
  return execution_exception(execution_exception::no_error, "");
}

const char* const c_string = "plain";
// The declared type matters: throwing a bare nullptr would throw std::nullptr_t, which is not a C
// string.
const char* const null_c_string = nullptr;

} // namespace

TEST(execution_monitor, returns_the_callable_result) {
  execution_monitor monitor;
  // Non-zero and negative results are plain values to the monitor and raise nothing.
  for (int r : {0, 7, -1, 200})
    EXPECT_EQ(monitor.execute(ut::callback0<int>([r] { return r; })), r);
}

TEST(execution_monitor, defaults) {
  // Nothing is executed here, so these are the values set by construction; a call made under a
  // tracer can turn catch_system_errors off.
  execution_monitor monitor;
  EXPECT_TRUE(monitor.catch_system_errors);
  EXPECT_FALSE(monitor.auto_start_dbg);
  EXPECT_EQ(monitor.timeout, 0);
  EXPECT_TRUE(monitor.use_alt_stack);
  EXPECT_FALSE(monitor.detect_fp_exceptions);
}

TEST(execution_monitor, translates_every_row_of_its_table) {
  struct row {
    const char* name;
    std::function<void()> thrower;
    std::string expected;
  };
  // The standard leaves the what() text of these types to the library, so the expected strings are
  // taken from live objects instead of being written out.
  const std::bad_alloc bad_alloc;
  const std::bad_cast bad_cast;
  const std::bad_typeid bad_typeid;
  const std::bad_exception bad_exception;
  const std::ios_base::failure io_failure("io");
  // Several rows depend on inheritance. bad_array_new_length derives from bad_alloc and is
  // reported under that name, and ios_base::failure reaches the table through std::runtime_error.
  const row rows[] = {
      {"C string", [] { throw c_string; }, "C string: plain"},
      {"null C string", [] { throw null_c_string; }, "C string: (null)"},
      {"std::string", [] { throw std::string("text"); }, "std::string: text"},
      {"bad_alloc", [] { throw std::bad_alloc(); },
       std::string("std::bad_alloc: ") + bad_alloc.what()},
      {"bad_array_new_length", [] { throw std::bad_array_new_length(); },
       std::string("std::bad_alloc: ") + std::bad_array_new_length().what()},
      {"bad_cast", [] { throw std::bad_cast(); }, std::string("std::bad_cast: ") + bad_cast.what()},
      {"bad_typeid", [] { throw std::bad_typeid(); },
       std::string("std::bad_typeid: ") + bad_typeid.what()},
      {"bad_exception", [] { throw std::bad_exception(); },
       std::string("std::bad_exception: ") + bad_exception.what()},
      {"domain_error", [] { throw std::domain_error("d"); }, "std::domain_error: d"},
      {"invalid_argument", [] { throw std::invalid_argument("i"); }, "std::invalid_argument: i"},
      {"length_error", [] { throw std::length_error("l"); }, "std::length_error: l"},
      {"out_of_range", [] { throw std::out_of_range("o"); }, "std::out_of_range: o"},
      {"range_error", [] { throw std::range_error("r"); }, "std::range_error: r"},
      {"overflow_error", [] { throw std::overflow_error("ov"); }, "std::overflow_error: ov"},
      {"underflow_error", [] { throw std::underflow_error("u"); }, "std::underflow_error: u"},
      {"logic_error", [] { throw std::logic_error("lo"); }, "std::logic_error: lo"},
      {"runtime_error", [] { throw std::runtime_error("bad"); }, "std::runtime_error: bad"},
      {"exception", [] { throw std::exception(); }, "std::exception: std::exception"},
      {"user runtime_error", [] { throw user_runtime_error(); },
       "std::runtime_error: user runtime"},
      {"user out_of_range", [] { throw user_out_of_range(); }, "std::out_of_range: user range"},
      {"user exception", [] { throw user_exception(); }, "std::exception: user exception"},
      {"ios failure", [] { throw std::ios_base::failure("io"); },
       std::string("std::runtime_error: ") + io_failure.what()},
      {"int", [] { throw 42; }, "unknown type"},
      {"unrelated class", [] { throw unrelated(); }, "unknown type"},
      {"system_error",
       [] {
         // errno has to be set right before the exception is built, since the expected text ends
         // with the message for ENOENT.
         errno = ENOENT;
         throw ormel::system_error("fopen(name)");
       },
       std::string("system_error produced by: fopen(name): ") + std::strerror(ENOENT)},
  };
  for (const row& r : rows) {
    // Each report reuses the same message buffer, so the text must be checked before the next row
    // is translated.
    const execution_exception e = translate(r.thrower);
    EXPECT_EQ(e.code(), execution_exception::cpp_exception_error) << r.name;
    EXPECT_EQ(e.what(), r.expected) << r.name;
  }
}

TEST(execution_monitor, absorbs_aborts_and_passes_its_own_exception_unchanged) {
  execution_monitor monitor;
  // An absorbed exception gives the result 0, which the caller cannot tell from a callable that
  // returned 0.
  EXPECT_EQ(monitor.execute(ut::callback0<int>([]() -> int { throw ormel::execution_aborted(); })),
            0);
  EXPECT_EQ(monitor.execute(ut::callback0<int>(
                []() -> int { throw ormel::detail::system_signal_exception(); })),
            0);

  // Static, so that the text is still there after the lambda has been left. The check on begin()
  // compares addresses: a ready-made execution_exception keeps its own text and is not copied into
  // the buffer.
  static const char text[] = "fatal text";
  try {
    monitor.execute(ut::callback0<int>(
        []() -> int { throw execution_exception(execution_exception::user_fatal_error, text); }));
    FAIL() << "nothing was raised";
  } catch (const execution_exception& e) {
    EXPECT_EQ(e.code(), execution_exception::user_fatal_error);
    EXPECT_EQ(e.what().begin(), text);
    EXPECT_EQ(e.what(), "fatal text");
  }
}

TEST(execution_monitor, cuts_long_messages_to_the_buffer) {
  const std::string long_text(2000, 'x');
  const execution_exception e = translate([&] { throw std::runtime_error(long_text); });
  // The prefix "std::runtime_error: " takes 20 characters, so 491 of the 2000 x's fit into the
  // 511.
  EXPECT_EQ(e.what().size(), 511u);
  // Reads one past the end of the message on purpose: the terminator must be there even when the
  // text has been cut.
  EXPECT_EQ(e.what().end()[0], '\0');
  EXPECT_EQ(e.what(), ("std::runtime_error: " + long_text).substr(0, 511));
}

TEST(execution_monitor, the_next_report_overwrites_the_message) {
  const execution_exception first = translate([] { throw std::string("first"); });
  // Taken before the second report, which reuses the storage. From then on the first exception
  // shows the second's text, so code that keeps a message must copy it.
  const char* const where = first.what().begin();
  const execution_exception second = translate([] { throw std::string("second"); });
  EXPECT_EQ(second.what().begin(), where);
}

TEST(execution_monitor, error_codes_are_fixed) {
  EXPECT_EQ(execution_exception::no_error, 0);
  EXPECT_EQ(execution_exception::cpp_exception_error, 205);
  EXPECT_EQ(execution_exception::system_error, 210);
  EXPECT_EQ(execution_exception::timeout_error, 215);
  EXPECT_EQ(execution_exception::user_fatal_error, 220);
  EXPECT_EQ(execution_exception::system_fatal_error, 225);
  EXPECT_EQ(sizeof(execution_exception::error_code), 4u);
  // The exception owns no storage: copying it copies only a reference to its text, and destroying
  // it releases nothing.
  EXPECT_TRUE(std::is_trivially_copyable<execution_exception>::value);
  EXPECT_TRUE(std::is_trivially_destructible<execution_exception>::value);
}

TEST(execution_monitor, a_translator_chain_runs_the_callable) {
  execution_monitor monitor;
  std::string seen;
  // This translator returns normally, which counts as handling the exception: execute then gives
  // 0. The next one throws a string instead, and that string goes on to the built-in table.
  monitor.register_exception_translator<unrelated>([&](const unrelated&) { seen += "inner;"; });
  monitor.register_exception_translator<std::runtime_error>([&](const std::runtime_error& e) {
    seen += e.what();
    throw std::string("translated");
  });
  // Without an exception the chain passes the callable's result through unchanged.
  EXPECT_EQ(monitor.execute(ut::callback0<int>([] { return 9; })), 9);

  EXPECT_EQ(monitor.execute(ut::callback0<int>([]() -> int { throw unrelated(); })), 0);
  EXPECT_EQ(seen, "inner;");

  try {
    monitor.execute(ut::callback0<int>([]() -> int { throw std::runtime_error("boom"); }));
    FAIL() << "nothing was raised";
  } catch (const execution_exception& e) {
    EXPECT_EQ(e.what(), "std::string: translated");
  }
  EXPECT_EQ(seen, "inner;boom");
}

// The monitor owns its chain: a move hands it over whole, a move assignment destroys the chain
// it replaces, and the moved-from monitor runs the callable without translators.
TEST(execution_monitor, a_moved_monitor_takes_its_translator_chain) {
  // Each translator holds the only owner of a token, which expires when its node is destroyed.
  const auto what_unrelated_gives = [](execution_monitor& monitor) -> std::string {
    try {
      monitor.execute(ut::callback0<int>([]() -> int { throw unrelated(); }));
    } catch (const execution_exception& e) {
      // str() makes a copy, because the next call overwrites the buffer behind what().
      return e.what().str();
    }
    // Reached also when a translator handles the exception by returning.
    return "nothing raised";
  };
  auto inner = std::make_shared<int>(1);
  auto outer = std::make_shared<int>(2);
  auto replaced = std::make_shared<int>(3);
  // The weak pointers must be taken before the tokens are moved into the translators below;
  // afterwards the shared pointers here are empty.
  const std::weak_ptr<int> inner_alive = inner, outer_alive = outer, replaced_alive = replaced;

  execution_monitor first;
  first.timeout = 7;
  // The node registered first is nearer the callable, so it translates first.
  first.register_exception_translator<unrelated>(
      [token = std::move(inner)](const unrelated&) { throw std::string("inner"); });
  // Matches the same type as the node before it but does not get to run: the inner node has
  // already turned the exception into a string.
  first.register_exception_translator<unrelated>(
      [token = std::move(outer)](const unrelated&) { throw std::string("outer"); });
  execution_monitor second(std::move(first));
  EXPECT_EQ(second.timeout, 7);
  EXPECT_EQ(what_unrelated_gives(second), "std::string: inner");
  // NOLINTNEXTLINE(bugprone-use-after-move): a moved-from monitor stays usable
  EXPECT_EQ(what_unrelated_gives(first), "unknown type");

  execution_monitor third;
  third.register_exception_translator<unrelated>(
      [token = std::move(replaced)](const unrelated&) {});
  // The old chain of third is destroyed, so its token expires, while the two tokens that came with
  // second stay alive.
  third = std::move(second);
  EXPECT_TRUE(replaced_alive.expired());
  EXPECT_FALSE(inner_alive.expired() || outer_alive.expired());
  EXPECT_EQ(third.timeout, 7);
  EXPECT_EQ(what_unrelated_gives(third), "std::string: inner");
  // Assigning a monitor without translators destroys the chain, which shows through both tokens.
  third = execution_monitor();
  EXPECT_TRUE(inner_alive.expired() && outer_alive.expired());
  EXPECT_EQ(what_unrelated_gives(third), "unknown type");
}

// ---------------------------------------------------------------------------------------------
// The signal layer.

namespace {

// The pointer itself is volatile, so the compiler must load it at run time and cannot work out in
// advance that the write goes to null.
int* volatile null_pointer = nullptr;
// The volatile zeros keep the divisions from being folded while compiling, and the volatile
// results keep them from being dropped as unused.
volatile int int_zero = 0;
volatile double double_zero = 0.0;
volatile double double_result = 0.0;
volatile int int_result = 0;

// Called with 0, so the stopping test does not hold before the stack runs out. Each frame holds
// 512 bytes, and the read of buffer[0] after the inner call keeps the recursion from becoming a
// loop.
int recurse(int depth) {
  volatile char buffer[512];
  buffer[0] = static_cast<char>(depth);
  return depth < 0 ? 0 : recurse(depth + 1) + buffer[0];
}

// What a monitored call may change and must put back.
struct process_state {
  // Indexed by signal number, so entry 0 stays unused.
  void* actions[NSIG];
  sigset_t mask;
  stack_t alt_stack;
  int fp_traps;
  int rounding;

  static process_state now() {
    process_state s{};
    for (int sig = 1; sig < NSIG; ++sig) {
      // Zeroed first, so a signal number that sigaction rejects leaves a null entry in both
      // snapshots and compares equal.
      struct sigaction sa {};
      sigaction(sig, nullptr, &sa);
      s.actions[sig] = reinterpret_cast<void*>(sa.sa_sigaction);
    }
    // A null new mask only reads the current one, as the null arguments of sigaction and
    // sigaltstack do, so taking a snapshot changes nothing.
    pthread_sigmask(SIG_SETMASK, nullptr, &s.mask);
    sigaltstack(nullptr, &s.alt_stack);
    s.fp_traps = fegetexcept();
    s.rounding = fegetround();
    return s;
  }
  // What differs from o, or empty.
  std::string difference(const process_state& o) const {
    // Stops at the first difference, so the text names one item even when several have changed.
    for (int sig = 1; sig < NSIG; ++sig) {
      if (actions[sig] != o.actions[sig])
        return "action of signal " + std::to_string(sig);
      if (sigismember(&mask, sig) != sigismember(&o.mask, sig))
        return "mask of signal " + std::to_string(sig);
    }
    // A disabled alternate stack has no address to compare.
    if (alt_stack.ss_flags != o.alt_stack.ss_flags ||
        (!(alt_stack.ss_flags & SS_DISABLE) && alt_stack.ss_sp != o.alt_stack.ss_sp))
      return "alternate stack";
    if (fp_traps != o.fp_traps)
      return "floating-point traps";
    return rounding != o.rounding ? "rounding" : "";
  }
};

// Runs body through monitor and returns the code and text it raised (no_error when none).
std::pair<execution_exception::error_code, std::string> outcome(execution_monitor& monitor,
                                                                std::function<void()> body) {
  // The text is copied into the result, so outcomes of nested or repeated calls can be kept side
  // by side, unlike the exceptions themselves.
  try {
    monitor.execute(ut::callback0<int>([&] {
      body();
      return 0;
    }));
  } catch (const execution_exception& e) {
    return {e.code(), e.what().str()};
  }
  return {execution_exception::no_error, ""};
}

// Does nothing; it gives SIGUSR1 an action other than the default, so a lost handler shows up in a
// snapshot.
void on_user_signal(int) {}

} // namespace

TEST(signal_layer, faults_become_execution_exceptions) {
  using ex = execution_exception;
  const struct {
    const char* name;
    std::function<void()> fault;
    bool detect_fp;
    ex::error_code code;
    // Addresses in the messages vary from run to run, so only the beginning and the end are
    // compared; an empty string matches any text.
    std::string begins, ends;
  } rows[] = {
      {"null write", [] { *null_pointer = 1; }, false, ex::system_error,
       "memory access violation (SIGSEGV) at address 0x0000000000000000: no mapping at the "
       "address",
       ""},
      {"illegal instruction", [] { __builtin_trap(); }, false, ex::system_error,
       "illegal instruction (SIGILL) at address 0x", ": illegal operand"},
      {"integer division", [] { int_result = 7 / int_zero; }, false, ex::system_error,
       "arithmetic error (SIGFPE) at address 0x", ": integer division by zero"},
      {"stack overflow", [] { int_result = recurse(int_zero); }, false, ex::system_error,
       "memory access violation (SIGSEGV) at address 0x", ": stack overflow"},
      {"floating-point division", [] { double_result = 1.0 / double_zero; }, true, ex::system_error,
       "arithmetic error (SIGFPE) at address 0x", ": floating-point division by zero"},
      {"invalid operation", [] { double_result = double_zero / double_zero; }, true,
       ex::system_error, "arithmetic error (SIGFPE)", ": invalid floating-point operation"},
      {"overflow", [] { double_result = DBL_MAX * (2.0 + double_zero); }, true, ex::system_error,
       "arithmetic error (SIGFPE)", ": floating-point overflow"},
      {"raised SIGSEGV", [] { raise(SIGSEGV); }, false, ex::system_error,
       "memory access violation (SIGSEGV): sent by the program itself (raise)", ""},
      {"SIGBUS from kill", [] { kill(getpid(), SIGBUS); }, false, ex::system_error,
       "bus error (SIGBUS): sent by kill", ""},
      {"abort", [] { std::abort(); }, false, ex::system_fatal_error,
       "abort requested (SIGABRT): raised by the program itself", ""},
      {"untrapped division", [] { double_result = 1.0 / double_zero; }, false, ex::no_error, "",
       ""},
  };
  for (const auto& r : rows) {
    // A new monitor for each row keeps the floating-point setting of one row out of the next. The
    // last row repeats the division by zero with detection off and must raise nothing.
    execution_monitor monitor;
    monitor.detect_fp_exceptions = r.detect_fp;
    const auto [code, text] = outcome(monitor, r.fault);
    EXPECT_EQ(code, r.code) << r.name;
    EXPECT_EQ(text.substr(0, r.begins.size()), r.begins) << r.name << ": " << text;
    // The length is tested first, because the subtraction would wrap around for a text shorter
    // than the expected ending.
    EXPECT_TRUE(text.size() >= r.ends.size() &&
                text.compare(text.size() - r.ends.size(), r.ends.size(), r.ends) == 0)
        << r.name << ": " << text;
  }
}

TEST(signal_layer, every_way_out_restores_what_it_changed) {
  // A handler, a blocked signal and a rounding mode of the caller's own must survive.
  struct sigaction own {};
  own.sa_handler = on_user_signal;
  sigaction(SIGUSR1, &own, nullptr);
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR2);
  pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
  // Not the default rounding mode, so a monitor that merely reset the mode, instead of restoring
  // it, would be noticed.
  fesetround(FE_UPWARD);

  const struct {
    const char* name;
    std::function<void()> body;
  } ways[] = {
      {"return", [] {}},
      {"exception", [] { throw std::runtime_error("out"); }},
      {"fault", [] { *null_pointer = 1; }},
      {"abort", [] { std::abort(); }},
      {"trapped division", [] { double_result = 1.0 / double_zero; }},
      {"time limit",
       [] {
         // Only the time limit of one second ends this loop. The volatile access is a side effect
         // that the compiler has to keep.
         for (;;)
           int_result = int_result + 1;
       }},
  };
  for (const auto& w : ways) {
    // Taken anew for each way and after the caller's own settings are in place, so these are part
    // of what must come back.
    const process_state before = process_state::now();
    execution_monitor monitor;
    // Set for every way, so that even the plain return has floating-point traps to undo.
    monitor.detect_fp_exceptions = true;
    monitor.timeout = 1;
    // The result is ignored, since other tests check the codes; here only the state left behind
    // counts.
    outcome(monitor, w.body);
    EXPECT_EQ(process_state::now().difference(before), "") << w.name;
  }
  // Undoes this test's own settings, which would otherwise stay in force for later tests in the
  // same process.
  fesetround(FE_TONEAREST);
  pthread_sigmask(SIG_UNBLOCK, &blocked, nullptr);
  signal(SIGUSR1, SIG_DFL);
}

TEST(signal_layer, nothing_is_installed_without_catch_system_errors) {
  execution_monitor monitor;
  monitor.catch_system_errors = false;
  const process_state before = process_state::now();
  std::string inside;
  // The snapshot is taken during the call. One taken afterwards could not tell a layer that was
  // never installed from one that was removed again.
  outcome(monitor, [&] { inside = process_state::now().difference(before); });
  EXPECT_EQ(inside, "");
}

TEST(signal_layer, a_scope_installs_once_for_the_monitors_within_it) {
  const auto handler = [] {
    struct sigaction sa {};
    sigaction(SIGSEGV, nullptr, &sa);
    return reinterpret_cast<void*>(sa.sa_sigaction);
  };
  const process_state before = process_state::now();
  {
    ormel::detail::signal_layer_scope scope(true);
    void* const installed = handler();
    EXPECT_NE(installed, reinterpret_cast<void*>(SIG_DFL));
    execution_monitor monitor;
    // Repeating the fault also shows that the signal is not left blocked after the first recovery:
    // a real fault on a blocked SIGSEGV would kill the process.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(outcome(monitor, [] { *null_pointer = 1; }).first,
                execution_exception::system_error);
      EXPECT_EQ(handler(), installed); // left in place between the calls
    }
  }
  EXPECT_EQ(process_state::now().difference(before), "");
}

TEST(signal_layer, nested_monitors_keep_their_own_faults_and_limits) {
  execution_monitor outer, inner;
  // The inner monitor reports its fault; the outer call goes on and returns.
  std::string inner_text;
  EXPECT_EQ(outcome(outer,
                    [&] {
                      // The fault ends only the inner call, so the statement after it runs and the
                      // outer call returns with no_error.
                      inner_text = outcome(inner, [] { *null_pointer = 1; }).second;
                      int_result = 5;
                    })
                .first,
            execution_exception::no_error);
  // The compared prefix is 24 characters long, its trailing space included.
  EXPECT_EQ(inner_text.substr(0, 24), "memory access violation ");

  // The outer limit passes while the inner call, which has none, loops: the outer call ends.
  outer.timeout = 1;
  // Stays false because the outer limit abandons the whole outer body, including the statement
  // that follows the inner call.
  bool inner_returned = false;
  const auto [code, text] = outcome(outer, [&] {
    outcome(inner, [] {
      for (;;)
        int_result = int_result + 1;
    });
    inner_returned = true;
  });
  EXPECT_EQ(code, execution_exception::timeout_error);
  EXPECT_EQ(text, "time limit exceeded: more than 1 second of wall time");
  EXPECT_FALSE(inner_returned);
  // Both monitors work afterwards.
  EXPECT_EQ(outcome(inner, [] { raise(SIGILL); }).first, execution_exception::system_error);
}

TEST(signal_layer, an_interrupt_is_reported_then_takes_its_previous_action) {
  // Installed before the death test, so that the child process has it too, and writes to stderr
  // because that is the output EXPECT_EXIT matches.
  ormel::detail::set_interrupt_reporter(
      [](const char* what) { std::fprintf(stderr, "reported: %s\n", what); });
  // The statement runs in a child process, so SIGTERM ends the child and not the test program. The
  // expected ending by that signal shows that the report does not swallow it.
  EXPECT_EXIT(
      {
        execution_monitor monitor;
        outcome(monitor, [] { raise(SIGTERM); });
      },
      testing::KilledBySignal(SIGTERM), "reported: SIGTERM \\(termination request\\)");
  // An ignored SIGHUP (nohup) stays ignored inside the call.
  signal(SIGHUP, SIG_IGN);
  // This part runs in the test process itself, after SIGHUP has been set to be ignored; the action
  // is read inside the call, where a replaced one would show.
  execution_monitor monitor;
  void* seen = nullptr;
  outcome(monitor, [&seen] {
    struct sigaction sa {};
    sigaction(SIGHUP, nullptr, &sa);
    seen = reinterpret_cast<void*>(sa.sa_handler);
  });
  EXPECT_EQ(seen, reinterpret_cast<void*>(SIG_IGN));
  signal(SIGHUP, SIG_DFL);
  ormel::detail::set_interrupt_reporter(nullptr);
}
