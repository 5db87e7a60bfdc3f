// The execution monitor: running a callable and translating what escapes it.
#ifndef ORMEL_TEST_IMPL_EXECUTION_MONITOR_IPP
#define ORMEL_TEST_IMPL_EXECUTION_MONITOR_IPP

#include "ormel/test/execution_monitor.hpp"

#include <ormel/test/debug.hpp>

#include <algorithm>
#include <cerrno>
#include <cfenv>
#include <chrono>
#include <cinttypes>
#include <csetjmp>
#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <new>
#include <pthread.h>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <ucontext.h>
#include <unistd.h>
#include <utility>

namespace ormel {

namespace {

// Set in the child of a fork, which may be traced at once and so asks for itself. A fork
// handler in place of asking for the process id on every call: that is a system call.
bool s_forked = false;
void note_fork() { s_forked = true; }

// debug::under_debugger(), asked at most every 100 ms by one process. On Linux the question
// reads /proc/self/status, about 10 us, more than a whole small test case; a debugger attached
// during a run is still noticed within 100 ms. The answer belongs to the process that asked: a
// child made by fork asks again at once.
bool debugger_attached() {
  static std::chrono::nanoseconds next_question{0};
  static bool fork_noted = false;
  static bool attached = false;
  // The coarse monotonic clock is read from what the kernel keeps in memory, without the clock
  // source that a precise reading asks (slow in a virtual machine); its resolution of a few
  // milliseconds is enough here.
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  const std::chrono::nanoseconds now =
      std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
  if (s_forked || now >= next_question) {
    if (!fork_noted)
      fork_noted = ::pthread_atfork(nullptr, nullptr, note_fork) == 0;
    attached = debug::under_debugger();
    s_forked = false;
    next_question = now + std::chrono::milliseconds(100);
  }
  return attached;
}

// Every message this library's monitor reports lives here until the next report.
char s_message_buffer[512];

// Shown for a thrown null C string, which has no text to print.
const char null_c_string_text[] = "(null)";

[[noreturn]] __attribute__((format(printf, 2, 3))) void
report_failure(execution_exception::error_code ec, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // vsnprintf truncates to the buffer and always writes the terminating NUL.
  std::vsnprintf(s_message_buffer, sizeof s_message_buffer, format, args);
  va_end(args);
  throw execution_exception(ec, unit_test::const_string(s_message_buffer));
}

[[noreturn]] void report_cpp(const char* kind, const char* what) {
  report_failure(execution_exception::cpp_exception_error, "%s: %s", kind, what);
}

} // namespace

system_error::system_error(const char* expression)
    : error_number(errno), failed_expression(expression) {}

// ---------------------------------------------------------------------------------------------
// The signal layer. Installing it (handlers, alternate stack) costs system calls, so it is
// installed once for a scope (a whole test run) or a standalone monitored call, and a monitored
// call under it only pushes a frame: one sigsetjmp that saves no signal mask. The mask is put
// back from the installation's record after a caught signal instead.

namespace {

constexpr int fault_signals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGSYS, SIGABRT};
constexpr int interrupt_signals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int timer_signal = SIGALRM;

// At least this much alternate stack, so that a handler that starts the debugger fits.
constexpr std::size_t min_alt_stack_size = std::size_t{64} * 1024;

// One monitored call on the layer's thread, innermost first.
struct signal_frame {
  sigjmp_buf jump;
  signal_frame* outer;
  // False for a monitor with catch_system_errors off under an installed layer: its faults are
  // not ours.
  bool catching;
  bool start_debugger;
  // The layer's installation depth to return to when a signal lands here.
  int depth;
  int timeout;
  // The time limit as an absolute monotonic time; tv_sec 0: none.
  timespec deadline;
  // The deadline the timer was armed for when the call began, put back when it ends.
  timespec outer_armed;
  // Saved when detect_fp_exceptions enables traps.
  bool fp_saved;
  fenv_t fp_env;
  // What the handler recorded before jumping here.
  int signal_number;
  int si_code;
  const void* address;
  std::uintptr_t stack_pointer;
  bool timed_out;
};

struct signal_layer {
  // Installations in force (scopes and standalone calls); only the first one installs.
  int depth = 0;
  pthread_t owner{};
  signal_frame* volatile innermost = nullptr;
  sigset_t mask{};
  bool handled[NSIG] = {};
  struct sigaction previous[NSIG] = {};
  std::unique_ptr<char[]> alt_stack;
  bool alt_stack_set = false;
  stack_t previous_alt_stack{};
  bool on_alt_stack = false;
  bool timer_created = false;
  timer_t timer{};
  timespec armed{};
  detail::interrupt_reporter reporter = nullptr;
};

signal_layer s_layer;

bool is_set(const timespec& t) noexcept { return t.tv_sec != 0 || t.tv_nsec != 0; }

bool earlier(const timespec& a, const timespec& b) noexcept {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// The action in force before the layer: the signal is not ours (another thread's, or a
// monitor's that does not catch it). A fault raised by the kernel happens again when the handler
// returns; any other signal is raised again and delivered then.
void pass_on(int sig, const siginfo_t* info) noexcept {
  ::sigaction(sig, &s_layer.previous[sig], nullptr);
  s_layer.handled[sig] = false;
  const bool kernel_fault = sig != SIGABRT && sig != timer_signal && info && info->si_code > 0;
  if (!kernel_fault)
    ::raise(sig);
}

std::uintptr_t stack_pointer_of(const void* context) noexcept {
  const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
  return static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]);
#elif defined(__aarch64__)
  return static_cast<std::uintptr_t>(uc->uc_mcontext.sp);
#else
  (void)uc;
  return 0;
#endif
}

[[noreturn]] void land(signal_frame* frame) noexcept {
  if (frame->start_debugger && debug::attach_debugger(false) && debug::under_debugger())
    debug::debugger_break();
  siglongjmp(frame->jump, 1);
}

extern "C" void on_fault(int sig, siginfo_t* info, void* context) {
  signal_frame* const frame = s_layer.innermost;
  if (!frame || !frame->catching || !pthread_equal(pthread_self(), s_layer.owner)) {
    pass_on(sig, info);
    return;
  }
  frame->signal_number = sig;
  frame->si_code = info->si_code;
  frame->address = info->si_addr;
  frame->stack_pointer = stack_pointer_of(context);
  frame->timed_out = false;
  land(frame);
}

extern "C" void on_timer(int sig, siginfo_t* info, void*) {
  if (info->si_code != SI_TIMER || info->si_value.sival_ptr != &s_layer) {
    pass_on(sig, info);
    return;
  }
  timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  // The outermost call whose limit passed: the calls inside it end with it.
  signal_frame* expired = nullptr;
  for (signal_frame* f = s_layer.innermost; f; f = f->outer)
    if (is_set(f->deadline) && !earlier(now, f->deadline))
      expired = f;
  if (!expired)
    return; // a late signal of a limit already left behind
  expired->timed_out = true;
  land(expired);
}

extern "C" void on_interrupt(int sig, siginfo_t* info, void*) {
  if (s_layer.reporter) {
    const char* description = sig == SIGTERM  ? "SIGTERM (termination request)"
                              : sig == SIGINT ? "SIGINT (interrupt from the terminal)"
                                              : "SIGHUP (hangup)";
    s_layer.reporter(description);
  }
  pass_on(sig, info);
}

struct sigaction action_of(void (*handler)(int, siginfo_t*, void*)) {
  struct sigaction sa {};
  sa.sa_sigaction = handler;
  sa.sa_flags = SA_SIGINFO | SA_RESTART | (s_layer.on_alt_stack ? SA_ONSTACK : 0);
  // The timer and the interrupts wait while a handler runs.
  sigemptyset(&sa.sa_mask);
  sigaddset(&sa.sa_mask, timer_signal);
  for (int sig : interrupt_signals)
    sigaddset(&sa.sa_mask, sig);
  return sa;
}

void take_signal(int sig, void (*handler)(int, siginfo_t*, void*)) {
  const struct sigaction sa = action_of(handler);
  if (::sigaction(sig, &sa, &s_layer.previous[sig]) != 0)
    throw system_error("sigaction");
  s_layer.handled[sig] = true;
}

void uninstall() noexcept {
  signal_layer& l = s_layer;
  if (l.timer_created) {
    // Deleting the timer also drops a signal of it still pending.
    ::timer_delete(l.timer);
    l.timer_created = false;
    l.armed = timespec{};
  }
  for (int sig = 1; sig < NSIG; ++sig)
    if (l.handled[sig]) {
      ::sigaction(sig, &l.previous[sig], nullptr);
      l.handled[sig] = false;
    }
  if (l.alt_stack_set) {
    ::sigaltstack(&l.previous_alt_stack, nullptr);
    l.alt_stack_set = false;
  }
  l.alt_stack.reset();
  l.on_alt_stack = false;
  l.innermost = nullptr;
}

// Throws system_error when a handler cannot be installed; then nothing stays installed.
void install(bool use_alt_stack) {
  signal_layer& l = s_layer;
  l.owner = pthread_self();
  ::pthread_sigmask(SIG_SETMASK, nullptr, &l.mask);
  try {
    if (use_alt_stack) {
      const long system_size = ::sysconf(_SC_SIGSTKSZ);
      const std::size_t size =
          std::max(min_alt_stack_size, system_size > 0 ? static_cast<std::size_t>(system_size) : 0);
      l.alt_stack = std::make_unique<char[]>(size);
      stack_t ss{};
      ss.ss_sp = l.alt_stack.get();
      ss.ss_size = size;
      if (::sigaltstack(&ss, &l.previous_alt_stack) != 0)
        throw system_error("sigaltstack");
      l.alt_stack_set = l.on_alt_stack = true;
    }
    for (int sig : fault_signals)
      take_signal(sig, on_fault);
    for (int sig : interrupt_signals) {
      struct sigaction current {};
      ::sigaction(sig, nullptr, &current);
      // An ignored interrupt (nohup) stays ignored.
      if (current.sa_handler != SIG_IGN)
        take_signal(sig, on_interrupt);
    }
  } catch (...) {
    uninstall();
    throw;
  }
}

// The timer of the layer's thread and its handler, made when a call first needs a limit.
void make_timer() {
  signal_layer& l = s_layer;
  take_signal(timer_signal, on_timer);
  sigevent sev{};
  sev.sigev_notify = SIGEV_THREAD_ID;
  sev.sigev_signo = timer_signal;
  sev._sigev_un._tid = ::gettid(); // sigev_notify_thread_id, which these headers do not name
  sev.sigev_value.sival_ptr = &l;
  if (::timer_create(CLOCK_MONOTONIC, &sev, &l.timer) != 0)
    throw system_error("timer_create");
  l.timer_created = true;
}

void arm_timer(const timespec& deadline) noexcept {
  itimerspec its{};
  its.it_value = deadline;
  ::timer_settime(s_layer.timer, is_set(deadline) ? TIMER_ABSTIME : 0, &its, nullptr);
  s_layer.armed = deadline;
}

// An installation of the layer for as long as it lives; only the outermost one installs.
// Entering and leaving an installation of the layer; only the outermost one installs and
// uninstalls. enter throws system_error when installing fails, and then nothing is entered.
void enter_layer(bool use_alt_stack) {
  if (s_layer.depth == 0)
    install(use_alt_stack);
  ++s_layer.depth;
}
void leave_layer() noexcept {
  if (--s_layer.depth == 0)
    uninstall();
}

class layer_installation {
public:
  explicit layer_installation(bool use_alt_stack) { enter_layer(use_alt_stack); }
  ~layer_installation() { leave_layer(); }
  layer_installation(const layer_installation&) = delete;
  layer_installation& operator=(const layer_installation&) = delete;
};

// A monitored call's frame on the layer: pushed, limited and trapping while it lives.
class frame_entry {
public:
  frame_entry(signal_frame& f, const execution_monitor& m) : f_(f) {
    f.outer = s_layer.innermost;
    f.catching = m.catch_system_errors;
    f.start_debugger = m.auto_start_dbg;
    f.depth = s_layer.depth;
    f.timeout = f.catching && m.timeout > 0 ? m.timeout.get() : 0;
    f.deadline = timespec{};
    f.outer_armed = s_layer.armed;
    f.fp_saved = false;
    if (f.timeout > 0) {
      if (!s_layer.timer_created)
        make_timer();
      ::clock_gettime(CLOCK_MONOTONIC, &f.deadline);
      f.deadline.tv_sec += f.timeout;
      if (!is_set(s_layer.armed) || earlier(f.deadline, s_layer.armed))
        arm_timer(f.deadline);
    }
    if (f.catching && m.detect_fp_exceptions) {
      ::fegetenv(&f.fp_env);
      f.fp_saved = true;
      ::feclearexcept(trapped_fp_exceptions);
      ::feenableexcept(trapped_fp_exceptions);
    }
    s_layer.innermost = &f;
  }

  ~frame_entry() {
    s_layer.innermost = f_.outer;
    if (f_.fp_saved)
      ::fesetenv(&f_.fp_env);
    const timespec& armed = s_layer.armed;
    if (armed.tv_sec != f_.outer_armed.tv_sec || armed.tv_nsec != f_.outer_armed.tv_nsec)
      arm_timer(f_.outer_armed);
  }

  // After a signal landed here: the mask the handler left blocked, and the state of the calls
  // inside this one that the jump skipped.
  void landed() noexcept {
    ::pthread_sigmask(SIG_SETMASK, &s_layer.mask, nullptr);
    s_layer.innermost = &f_;
    s_layer.depth = f_.depth;
  }

  frame_entry(const frame_entry&) = delete;
  frame_entry& operator=(const frame_entry&) = delete;

  static constexpr int trapped_fp_exceptions = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

private:
  signal_frame& f_;
};

// The name of a signal and what it means, in plain words.
struct signal_meaning {
  int number;
  const char* name;
  const char* meaning;
};

constexpr signal_meaning signal_meanings[] = {
    {SIGSEGV, "SIGSEGV", "memory access violation"}, {SIGBUS, "SIGBUS", "bus error"},
    {SIGILL, "SIGILL", "illegal instruction"},       {SIGFPE, "SIGFPE", "arithmetic error"},
    {SIGSYS, "SIGSYS", "bad system call"},           {SIGABRT, "SIGABRT", "abort requested"},
};

struct code_reason {
  int signal_number; // 0: any signal
  int code;
  const char* reason;
};

constexpr code_reason code_reasons[] = {
    {SIGSEGV, SEGV_MAPERR, "no mapping at the address"},
    {SIGSEGV, SEGV_ACCERR, "the mapping does not permit the access"},
#ifdef SEGV_BNDERR
    {SIGSEGV, SEGV_BNDERR, "the address is outside the checked bounds"},
#endif
#ifdef SEGV_PKUERR
    {SIGSEGV, SEGV_PKUERR, "the memory protection key denies the access"},
#endif
    {SIGBUS, BUS_ADRALN, "misaligned address"},
    {SIGBUS, BUS_ADRERR, "no memory behind the address (for example a mapped file past its end)"},
    {SIGBUS, BUS_OBJERR, "hardware error of the mapped object"},
#ifdef BUS_MCEERR_AR
    {SIGBUS, BUS_MCEERR_AR, "hardware memory error"},
    {SIGBUS, BUS_MCEERR_AO, "hardware memory error"},
#endif
    {SIGILL, ILL_ILLOPC, "illegal opcode"},
    {SIGILL, ILL_ILLOPN, "illegal operand"},
    {SIGILL, ILL_ILLADR, "illegal addressing mode"},
    {SIGILL, ILL_ILLTRP, "illegal trap"},
    {SIGILL, ILL_PRVOPC, "privileged opcode"},
    {SIGILL, ILL_PRVREG, "privileged register"},
    {SIGILL, ILL_COPROC, "coprocessor error"},
    {SIGILL, ILL_BADSTK, "internal stack error"},
    {SIGFPE, FPE_INTDIV, "integer division by zero"},
    {SIGFPE, FPE_INTOVF, "integer overflow"},
    {SIGFPE, FPE_FLTDIV, "floating-point division by zero"},
    {SIGFPE, FPE_FLTOVF, "floating-point overflow"},
    {SIGFPE, FPE_FLTUND, "floating-point underflow"},
    {SIGFPE, FPE_FLTRES, "floating-point inexact result"},
    {SIGFPE, FPE_FLTINV, "invalid floating-point operation"},
    {SIGFPE, FPE_FLTSUB, "subscript out of range"},
#ifdef SYS_SECCOMP
    {SIGSYS, SYS_SECCOMP, "the system call is not allowed (seccomp)"},
#endif
    {SIGABRT, SI_TKILL,
     "raised by the program itself (abort, a failed assert, std::terminate or a heap check)"},
    {0, SI_USER, "sent by kill"},
    {0, SI_TKILL, "sent by the program itself (raise)"},
    {0, SI_QUEUE, "sent by sigqueue"},
    {0, SI_KERNEL, "sent by the kernel"},
};

const char* reason_of(int sig, int code) noexcept {
  for (const code_reason& r : code_reasons)
    if (r.code == code && (r.signal_number == sig || r.signal_number == 0))
      return r.reason;
  return nullptr;
}

// A fault on the stack pointer's doorstep is the stack running out: the kernel reports the
// guard area beyond the stack like any unmapped address.
bool looks_like_stack_overflow(const void* address, std::uintptr_t sp) noexcept {
  constexpr std::uintptr_t window = std::uintptr_t{64} * 1024;
  const auto a = reinterpret_cast<std::uintptr_t>(address);
  return sp != 0 && a + window >= sp && a <= sp + window;
}

} // namespace

void detail::system_signal_exception::report() const {
  if (timeout_ > 0)
    report_failure(execution_exception::timeout_error,
                   "time limit exceeded: more than %d second%s of wall time", timeout_,
                   timeout_ == 1 ? "" : "s");
  if (signal_ == 0)
    return;

  const char* name = "signal";
  const char* meaning = "unexpected signal";
  for (const signal_meaning& m : signal_meanings)
    if (m.number == signal_) {
      name = m.name;
      meaning = m.meaning;
    }
  const execution_exception::error_code ec = signal_ == SIGABRT
                                                 ? execution_exception::system_fatal_error
                                                 : execution_exception::system_error;
  // Only the kernel's own reports of a fault carry an address.
  const bool has_address = signal_ != SIGABRT && si_code_ > 0 && si_code_ != SI_KERNEL;
  const char* reason = reason_of(signal_, si_code_);
  if (signal_ == SIGSEGV && has_address && looks_like_stack_overflow(address_, stack_pointer_))
    reason = "stack overflow";
  char unknown[32];
  if (!reason) {
    std::snprintf(unknown, sizeof unknown, "si_code %d", si_code_);
    reason = unknown;
  }
  if (has_address)
    report_failure(ec, "%s (%s) at address 0x%016" PRIxPTR ": %s", meaning, name,
                   reinterpret_cast<std::uintptr_t>(address_), reason);
  report_failure(ec, "%s (%s): %s", meaning, name, reason);
}

detail::signal_layer_scope::signal_layer_scope(bool use_alt_stack) {
  if (s_layer.depth != 0)
    return;
  try {
    enter_layer(use_alt_stack);
    installed_ = true;
  } catch (const system_error&) {
  }
}

detail::signal_layer_scope::~signal_layer_scope() {
  if (installed_)
    leave_layer();
}

void detail::set_interrupt_reporter(interrupt_reporter reporter) noexcept {
  s_layer.reporter = reporter;
}

namespace {

int run_translated(exception_translator* translators, const unit_test::callback0<int>& F) {
  return translators ? translators->run(F) : F();
}

} // namespace

exception_translator::~exception_translator() { delete next_; }

void exception_translator::set_next(std::unique_ptr<exception_translator> next) noexcept {
  delete next_;
  next_ = next.release();
}

int exception_translator::run_next(const unit_test::callback0<int>& F) {
  return run_translated(next_, F);
}

execution_monitor::execution_monitor(execution_monitor&& other) noexcept
    : catch_system_errors(other.catch_system_errors), auto_start_dbg(other.auto_start_dbg),
      timeout(other.timeout), use_alt_stack(other.use_alt_stack),
      detect_fp_exceptions(other.detect_fp_exceptions),
      custom_translators_(std::exchange(other.custom_translators_, nullptr)) {}

execution_monitor& execution_monitor::operator=(execution_monitor&& other) noexcept {
  if (this != &other) {
    catch_system_errors = other.catch_system_errors;
    auto_start_dbg = other.auto_start_dbg;
    timeout = other.timeout;
    use_alt_stack = other.use_alt_stack;
    detect_fp_exceptions = other.detect_fp_exceptions;
    delete custom_translators_;
    custom_translators_ = std::exchange(other.custom_translators_, nullptr);
  }
  return *this;
}

execution_monitor::~execution_monitor() { delete custom_translators_; }

void execution_monitor::push_translator(std::unique_ptr<exception_translator> node) noexcept {
  node->set_next(std::unique_ptr<exception_translator>(custom_translators_));
  custom_translators_ = node.release();
}

int execution_monitor::catch_signals(const unit_test::callback0<int>& F) {
  const bool layer_here = s_layer.depth > 0;
  // The layer serves the thread that installed it; without it, nothing is installed for a
  // monitor that does not catch system errors.
  if ((layer_here && !pthread_equal(s_layer.owner, pthread_self())) ||
      (!layer_here && !catch_system_errors))
    return run_translated(custom_translators_, F);

  layer_installation installation(use_alt_stack);
  signal_frame frame;
  frame_entry entry(frame, *this);
  if (sigsetjmp(frame.jump, 0) != 0) {
    entry.landed();
    if (frame.timed_out)
      throw detail::system_signal_exception::timeout(frame.timeout);
    throw detail::system_signal_exception(frame.signal_number, frame.si_code, frame.address,
                                          frame.stack_pointer);
  }
  return run_translated(custom_translators_, F);
}

int execution_monitor::execute(const unit_test::callback0<int>& F) {
  if (debugger_attached())
    catch_system_errors = false;

  try {
    return catch_signals(F);
  } catch (const char* ex) {
    report_cpp("C string", ex ? ex : null_c_string_text);
  } catch (const std::string& ex) {
    report_cpp("std::string", ex.c_str());
  } catch (const std::bad_alloc& ex) {
    report_cpp("std::bad_alloc", ex.what());
  } catch (const std::bad_cast& ex) {
    report_cpp("std::bad_cast", ex.what());
  } catch (const std::bad_typeid& ex) {
    report_cpp("std::bad_typeid", ex.what());
  } catch (const std::bad_exception& ex) {
    report_cpp("std::bad_exception", ex.what());
  } catch (const std::domain_error& ex) {
    report_cpp("std::domain_error", ex.what());
  } catch (const std::invalid_argument& ex) {
    report_cpp("std::invalid_argument", ex.what());
  } catch (const std::length_error& ex) {
    report_cpp("std::length_error", ex.what());
  } catch (const std::out_of_range& ex) {
    report_cpp("std::out_of_range", ex.what());
  } catch (const std::range_error& ex) {
    report_cpp("std::range_error", ex.what());
  } catch (const std::overflow_error& ex) {
    report_cpp("std::overflow_error", ex.what());
  } catch (const std::underflow_error& ex) {
    report_cpp("std::underflow_error", ex.what());
  } catch (const std::logic_error& ex) {
    report_cpp("std::logic_error", ex.what());
  } catch (const std::runtime_error& ex) {
    report_cpp("std::runtime_error", ex.what());
  } catch (const std::exception& ex) {
    report_cpp("std::exception", ex.what());
  } catch (const system_error& ex) {
    report_failure(execution_exception::cpp_exception_error, "system_error produced by: %s: %s",
                   ex.failed_expression ? ex.failed_expression : null_c_string_text,
                   std::strerror(ex.error_number));
  } catch (const detail::system_signal_exception& ex) {
    ex.report();
    return 0;
  } catch (const execution_aborted&) {
    return 0;
  } catch (const execution_exception&) {
    throw;
  } catch (...) {
    report_failure(execution_exception::cpp_exception_error, "unknown type");
  }
}

} // namespace ormel

#endif
