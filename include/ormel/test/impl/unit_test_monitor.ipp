// unit_test_monitor_t: running a test case's body and translating its failure into a level.
#ifndef ORMEL_TEST_IMPL_UNIT_TEST_MONITOR_IPP
#define ORMEL_TEST_IMPL_UNIT_TEST_MONITOR_IPP

#include "ormel/test/unit_test_monitor.hpp"

#include <ormel/test/framework.hpp>
#include <ormel/test/unit_test_parameters.hpp>

namespace ormel {
namespace unit_test {

namespace {

// The body of the test case being started. The monitor runs it through one int-returning
// callable made once, so that no callable is allocated per test case.
const callback0<ut_detail::unused>* s_body = nullptr;

int run_body() {
  (*s_body)();
  return 0;
}

unit_test_monitor_t::error_level translate(execution_exception::error_code code) {
  switch (code) {
  case execution_exception::no_error:
    return unit_test_monitor_t::level_ok;
  case execution_exception::system_error:
    return unit_test_monitor_t::level_system_error;
  case execution_exception::timeout_error:
    return unit_test_monitor_t::level_timeout;
  case execution_exception::user_fatal_error:
  case execution_exception::system_fatal_error:
    return unit_test_monitor_t::level_fatal;
  default:
    return unit_test_monitor_t::level_exception;
  }
}

} // namespace

unit_test_monitor_t::error_level unit_test_monitor_t::execute_and_translate(const test_case& tc) {
  // Every setting is rewritten, so nothing one test case set reaches the next.
  catch_system_errors = runtime_config::catch_sys_errors();
  timeout = static_cast<int>(tc.timeout != 0 ? tc.timeout : runtime_config::test_timeout());
  auto_start_dbg = runtime_config::auto_start_dbg();
  use_alt_stack = runtime_config::use_alt_stack();
  detect_fp_exceptions = runtime_config::detect_fp_exceptions();

  try {
    static const callback0<int> body_runner(&run_body);
    s_body = &tc.test_function;
    execute(body_runner);
  } catch (const execution_exception& ex) {
    framework::exception_caught(ex);
    framework::test_unit_aborted(framework::current_test_case());
    return translate(ex.code());
  }
  return level_ok;
}

} // namespace unit_test
} // namespace ormel

#endif
