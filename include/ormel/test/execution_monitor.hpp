// execution_monitor: runs a callable and turns every way it can fail into execution_exception.
#ifndef ORMEL_TEST_EXECUTION_MONITOR_HPP
#define ORMEL_TEST_EXECUTION_MONITOR_HPP

#include <ormel/config.hpp>
#include <ormel/test/utils/basic_cstring.hpp>
#include <ormel/test/utils/callback.hpp>
#include <ormel/test/utils/class_properties.hpp>

#include <cstdint>
#include <memory>
#include <utility>

namespace ormel {

// The code and text of one monitored failure. Trivially copyable; the text is not owned: texts
// made by the monitor live in the library's message buffer until its next report.
class ORMEL_TEST_DECL execution_exception {
public:
  enum error_code : std::int32_t {
    no_error = 0,
    cpp_exception_error = 205,
    system_error = 210,
    timeout_error = 215,
    user_fatal_error = 220,
    system_fatal_error = 225
  };

  execution_exception(error_code ec, unit_test::const_string what_msg) noexcept
      : error_code_(ec), what_(what_msg) {}

  error_code code() const noexcept { return error_code_; }
  unit_test::const_string what() const noexcept { return what_; }

private:
  error_code error_code_;
  unit_test::const_string what_;
};

// Thrown to leave a monitored callable whose failure was already reported; execute returns 0.
class ORMEL_TEST_DECL execution_aborted {};

// A failed system call: errno at construction and the text of the failed expression.
class ORMEL_TEST_DECL system_error {
public:
  explicit system_error(const char* failed_expression);

  int error_number;
  const char* failed_expression;
};

namespace detail {
// What the signal layer caught: a signal with its si_code and address, or a passed time limit.
// catch_signals throws it and execute has it report itself. A default-constructed one holds
// nothing and reports nothing.
class ORMEL_TEST_DECL system_signal_exception {
public:
  system_signal_exception() noexcept = default;
  // A caught signal; stack_pointer is the thread's stack pointer when it arrived (0: unknown).
  system_signal_exception(int signal_number, int si_code, const void* address,
                          std::uintptr_t stack_pointer) noexcept
      : signal_(signal_number), si_code_(si_code), address_(address),
        stack_pointer_(stack_pointer) {}
  // A time limit of timeout_seconds that passed.
  static system_signal_exception timeout(int timeout_seconds) noexcept {
    system_signal_exception e;
    e.timeout_ = timeout_seconds;
    return e;
  }

  // Throws the execution_exception that describes it: system_error (210) for a fault,
  // timeout_error (215) for a time limit, system_fatal_error (225) for SIGABRT.
  void report() const;

private:
  int signal_ = 0;
  int si_code_ = 0;
  const void* address_ = nullptr;
  std::uintptr_t stack_pointer_ = 0;
  int timeout_ = 0;
};

// Installs the signal layer for its lifetime, for the calling thread: the monitors that run
// meanwhile on that thread use its handlers and alternate stack instead of installing their own
// for every call. When it ends, the signal actions and the alternate stack are as before. A
// scope made while the layer is already installed does nothing; so does one whose
// installation fails (the monitors then install the layer themselves and report the failure).
class ORMEL_TEST_DECL signal_layer_scope {
public:
  explicit signal_layer_scope(bool use_alt_stack);
  ~signal_layer_scope();
  signal_layer_scope(const signal_layer_scope&) = delete;
  signal_layer_scope& operator=(const signal_layer_scope&) = delete;

private:
  bool installed_ = false;
};

// Called by the layer when SIGTERM, SIGINT or SIGHUP arrives while it is installed, with the
// signal's name and meaning (for example "SIGTERM (termination request)"), before the signal's
// previous action (by default: ending the process) takes its course. Runs inside the signal
// handler. Null: nothing is called.
using interrupt_reporter = void (*)(const char* signal_description);
ORMEL_TEST_DECL void set_interrupt_reporter(interrupt_reporter reporter) noexcept;
} // namespace detail

// One node of the monitor's translator chain. A node runs the callable through run_next(),
// handles exceptions of its own kind, lets others pass, and owns the rest of the chain.
class ORMEL_TEST_DECL exception_translator {
public:
  exception_translator() = default;
  exception_translator(const exception_translator&) = delete;
  exception_translator& operator=(const exception_translator&) = delete;
  // Destroys the rest of the chain.
  virtual ~exception_translator();
  virtual int run(const unit_test::callback0<int>& F) = 0;

  // Replaces (and destroys) the rest of the chain.
  void set_next(std::unique_ptr<exception_translator> next) noexcept;

protected:
  int run_next(const unit_test::callback0<int>& F);

private:
  // Owned; null at the end of the chain. A plain pointer, so that a test file instantiates no
  // smart pointer for it.
  exception_translator* next_ = nullptr;
};

namespace detail {
// Catches Exception and hands it to a translator function, which usually throws another type;
// if the translator returns, the run's result is 0.
template <typename Exception, typename Translator>
class translate_exception final : public exception_translator {
public:
  explicit translate_exception(Translator tr) : translator_(std::move(tr)) {}

  int run(const unit_test::callback0<int>& F) override {
    try {
      return run_next(F);
    } catch (const Exception& e) {
      translator_(e);
      return 0;
    }
  }

private:
  Translator translator_;
};
} // namespace detail

class ORMEL_TEST_DECL execution_monitor {
public:
  execution_monitor()
      : catch_system_errors(true), auto_start_dbg(false), timeout(0), use_alt_stack(true),
        detect_fp_exceptions(false), custom_translators_(nullptr) {}
  // Move-only: a monitor owns its translator chain, which a move hands over.
  execution_monitor(execution_monitor&& other) noexcept;
  execution_monitor& operator=(execution_monitor&& other) noexcept;
  execution_monitor(const execution_monitor&) = delete;
  execution_monitor& operator=(const execution_monitor&) = delete;
  ~execution_monitor();

  // Runs F and returns its result; a failure leaves as execution_exception, an
  // execution_aborted is absorbed (result 0). A thrown null C string reads "C string: (null)".
  int execute(const unit_test::callback0<int>& F);

  // The layer beneath execute: runs F through the translator chain, if any. With
  // catch_system_errors, under the signal layer: a hardware fault (SIGSEGV, SIGBUS, SIGILL,
  // SIGFPE, SIGSYS), SIGABRT and a passed time limit (timeout, whole seconds of wall time) leave
  // F and throw detail::system_signal_exception; detect_fp_exceptions makes division by zero,
  // invalid operations and overflow trap; auto_start_dbg starts the debugger at the fault.
  // Every way out restores what the call changed: signal actions, alternate stack (on an
  // alternate stack of use_alt_stack), timer, signal mask and floating-point environment.
  int catch_signals(const unit_test::callback0<int>& F);

  // Makes a translator for Exception the head of the chain; the earlier chain runs inside it.
  template <typename Exception, typename Translator>
  void register_exception_translator(Translator tr) {
    push_translator(
        std::make_unique<detail::translate_exception<Exception, Translator>>(std::move(tr)));
  }

  unit_test::readwrite_property<bool> catch_system_errors;
  unit_test::readwrite_property<bool> auto_start_dbg;
  unit_test::readwrite_property<int> timeout;
  unit_test::readwrite_property<bool> use_alt_stack;
  unit_test::readwrite_property<bool> detect_fp_exceptions;

private:
  // Makes node the head of the chain, with the earlier chain as its rest.
  void push_translator(std::unique_ptr<exception_translator> node) noexcept;

  // Owned; the head of the translator chain, null when there is none. A plain pointer, so that a
  // test file instantiates no smart pointer for it.
  exception_translator* custom_translators_;
};

} // namespace ormel

#endif
