// unit_test_main: initialisation, selection, run, report and the runner's error lines.
#ifndef ORMEL_TEST_IMPL_UNIT_TEST_MAIN_IPP
#define ORMEL_TEST_IMPL_UNIT_TEST_MAIN_IPP

#include "ormel/test/unit_test_main.hpp"

#include <ormel/test/framework.hpp>
#include <ormel/test/results_collector.hpp>
#include <ormel/test/results_reporter.hpp>
#include <ormel/test/test_case_filter.hpp>
#include <ormel/test/unit_test_parameters.hpp>

#include <ostream>

namespace ormel {
namespace unit_test {

namespace {

int report_error(const char* prefix, const char* text) {
  results_reporter::get_stream() << prefix << text << std::endl;
  return exception_failure_code;
}

} // namespace

int unit_test_main(bool (*init_func)(), int argc, char** argv) {
  try {
    framework::init(init_func, argc, argv);

    const const_string run_test = runtime_config::test_to_run();
    if (!run_test.is_empty()) {
      test_case_filter filter(run_test);
      traverse_test_tree(framework::master_test_suite().id, filter);
    }

    framework::run(invalid_test_unit_id, true);

    results_reporter::make_report(invalid_report_level, invalid_test_unit_id);

    return runtime_config::no_result_code()
               ? success_code
               : results_collector.results(framework::master_test_suite().id).result_code();
  } catch (const framework::internal_error& ex) {
    return report_error("Ormel.Test framework internal error: ", ex.what());
  } catch (const framework::setup_error& ex) {
    return report_error("Test setup error: ", ex.what());
  } catch (...) {
    return report_error("Ormel.Test framework internal error: ", "unknown reason");
  }
}

} // namespace unit_test
} // namespace ormel

#endif
