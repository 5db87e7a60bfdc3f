// The execution monitor: running a callable and translating what escapes it.
#ifndef ORMEL_TEST_IMPL_EXECUTION_MONITOR_IPP
#define ORMEL_TEST_IMPL_EXECUTION_MONITOR_IPP

#include "ormel/test/execution_monitor.hpp"

#include <ormel/test/debug.hpp>

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace ormel {

namespace {

// debug::under_debugger(), asked at most every 100 ms. On Linux the question reads
// /proc/self/status, which costs more than a whole small test case; a debugger attached during a
// run is still noticed within 100 ms.
bool debugger_attached() {
  using clock = std::chrono::steady_clock;
  static clock::time_point next_question;
  static bool attached = false;
  const clock::time_point now = clock::now();
  if (now >= next_question) {
    attached = debug::under_debugger();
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

void detail::system_signal_exception::report() const {}

int execution_monitor::catch_signals(const unit_test::callback0<int>& F) {
  return custom_translators ? custom_translators->run(F) : F();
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
