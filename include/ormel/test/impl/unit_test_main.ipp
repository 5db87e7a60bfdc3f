// unit_test_main: initialisation, selection, run, report and the runner's error lines.
#ifndef ORMEL_TEST_IMPL_UNIT_TEST_MAIN_IPP
#define ORMEL_TEST_IMPL_UNIT_TEST_MAIN_IPP

#include "ormel/test/unit_test_main.hpp"

#include <ormel/test/detail/content_listing.hpp>
#include <ormel/test/detail/test_shard.hpp>
#include <ormel/test/framework.hpp>
#include <ormel/test/output/junit_log_formatter.hpp>
#include <ormel/test/results_collector.hpp>
#include <ormel/test/results_reporter.hpp>
#include <ormel/test/test_case_filter.hpp>
#include <ormel/test/unit_test_parameters.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <ostream>
#include <string>

namespace ormel {
namespace unit_test {

namespace {

int report_error(const char* prefix, const char* text) {
  results_reporter::get_stream() << prefix << text << std::endl;
  return exception_failure_code;
}

// The file a CI server (Bazel) names in TEST_PREMATURE_EXIT_FILE exists while the program runs
// and is removed when it returns, so that a program that exits or dies on the way is noticed.
class premature_exit_file {
public:
  premature_exit_file() : path_(std::getenv("TEST_PREMATURE_EXIT_FILE")) {
    if (path_ && *path_)
      std::ofstream(path_, std::ios::app);
  }
  ~premature_exit_file() {
    if (path_ && *path_)
      std::remove(path_);
  }
  premature_exit_file(const premature_exit_file&) = delete;
  premature_exit_file& operator=(const premature_exit_file&) = delete;

private:
  const char* path_;
};

} // namespace

int unit_test_main(bool (*init_func)(), int argc, char** argv) {
  const premature_exit_file premature_exit;
  if (runtime_config::help_requested(argc, argv)) {
    runtime_config::print_help(std::cout, argc > 0 ? argv[0] : "test_program");
    return success_code;
  }
  try {
    framework::init(init_func, argc, argv);

    const test_suite& master = framework::master_test_suite();
    const const_string run_test = runtime_config::test_to_run();
    if (!run_test.is_empty())
      apply_run_test(master, run_test);

    if (runtime_config::list_content() != runtime_config::content_format::none) {
      ut_detail::list_content(std::cout, master, runtime_config::list_content());
      return success_code;
    }

    const ut_detail::test_shard shard = ut_detail::shard_from_environment();
    if (shard.count > 1 && ut_detail::apply_shard(master, shard) == 0) {
      // More shards than test cases: this one has nothing to do, which is not a failure.
      results_reporter::get_stream()
          << "\n*** No test cases in shard " << shard.index << " of " << shard.count << std::endl;
      ut_detail::junit_collector::instance().write_files();
      return success_code;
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
