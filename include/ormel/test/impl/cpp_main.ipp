// The program monitor entry: cpp_main run under the execution monitor, with its verdict.
#ifndef ORMEL_TEST_IMPL_CPP_MAIN_IPP
#define ORMEL_TEST_IMPL_CPP_MAIN_IPP

#include <ormel/test/execution_monitor.hpp>
#include <ormel/test/prg_exec_monitor.hpp>

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace ormel {

namespace {

struct cpp_main_caller {
  int (*cpp_main_)(int, char**);
  int argc_;
  char** argv_;

  int operator()() const { return cpp_main_(argc_, argv_); }
};

// An unset variable reads as the empty text.
bool variable_is_no(const char* name) {
  const char* value = std::getenv(name);
  return value && std::strcmp(value, "no") == 0;
}

// An external SIGTERM, SIGINT or SIGHUP ends the program with the signal's default action; this
// line says so first, where the other reports go.
void report_interrupt(const char* signal_description) {
  std::cout << "\n**** cpp_main interrupted by " << signal_description << std::endl;
}

} // namespace

int prg_exec_monitor_main(int (*cpp_main)(int argc, char* argv[]), int argc, char* argv[]) {
  int result = 0;
  {
    const bool catch_system_errors = !variable_is_no("ORMEL_TEST_CATCH_SYSTEM_ERRORS");
    try {
      execution_monitor ex_mon;
      ex_mon.catch_system_errors = catch_system_errors;
      detail::set_interrupt_reporter(&report_interrupt);
      const int r =
          ex_mon.execute(unit_test::callback0<int>(cpp_main_caller{cpp_main, argc, argv}));
      if (r != 0) {
        std::cout << "\n**** error return code: " << r << std::endl;
        result = 1;
      }
    } catch (const execution_exception& ex) {
      std::cout << "\n**** exception(" << ex.code() << "): " << ex.what() << std::endl;
      result = 200;
    } catch (const system_error& ex) {
      std::cout << "\n**** failed to initialize execution monitor."
                << "\n**** expression at fault: "
                << (ex.failed_expression ? ex.failed_expression : "") << "\n**** error("
                << ex.error_number << "): " << std::strerror(ex.error_number) << std::endl;
      result = 200;
    }
  }

  if (result != 0) {
    std::cerr << "******** errors detected; see standard output for details ********" << std::endl;
  } else if (!variable_is_no("ORMEL_PRG_MON_CONFIRM")) {
    std::cerr << std::flush;
    std::cerr << "no errors detected" << std::endl;
  }
  return result;
}

} // namespace ormel

#endif
