// The cost of what the log and the results collector do for one check, passing or shown.
#include <ormel/test/framework.hpp>
#include <ormel/test/results_collector.hpp>
#include <ormel/test/unit_test_log.hpp>
#include <ormel/test/unit_test_parameters.hpp>
#include <ormel/test/unit_test_suite.hpp>

#include <benchmark/benchmark.h>
#include <iostream>
#include <ostream>
#include <streambuf>

namespace ut = ormel::unit_test;

namespace {

// A running test case with the collector and the log registered, as inside a test body.
struct running_case {
  explicit running_case(ut::log_level threshold) {
    ut::runtime_config::init(nullptr, nullptr);
    ut::framework::register_observer(ut::results_collector);
    ut::framework::register_observer(ut::unit_test_log);
    ut::framework::master_test_suite().add(tc);
    ut::unit_test_log.set_threshold_level(threshold);
    ut::unit_test_log.set_stream(null_stream);
    ut::results_collector.test_start(1);
    ut::results_collector.test_unit_start(tc_ref());
  }
  ~running_case() {
    ut::results_collector.test_unit_finish(tc_ref(), 0);
    ut::unit_test_log.set_stream(std::cout);
    ut::unit_test_log.set_threshold_level(ut::log_errors);
    ut::framework::reset_observers();
    ut::framework::clear();
  }
  const ut::test_case& tc_ref() const { return *tc; }

  struct null_buf : std::streambuf {
    int overflow(int c) override { return c; }
  } buf;
  std::ostream null_stream{&buf};
  ut::test_case* tc = new ut::test_case("bench", ut::callback0<ut::ut_detail::unused>([] {}));
  ut::ut_detail::current_test_case_scope scope{*tc};
};

// What the assertion engine writes for a passing predicate check: the checkpoint, an entry at
// log_successes made of prefix, description and suffix, then the end.
inline void log_check(const int& value) {
  ut::unit_test_log.set_checkpoint(__FILE__, __LINE__);
  ut::unit_test_log << ut::log::begin(__FILE__, __LINE__) << ut::log_successes << "check "
                    << (ut::lazy_ostream::instance() << "value == " << value) << " passed"
                    << ut::log::end();
}

// The same entry with its values built only when they pass the threshold.
inline void log_check_tested(const int& value) {
  ut::unit_test_log.set_checkpoint(__FILE__, __LINE__);
  ut::unit_test_log << ut::log::begin(__FILE__, __LINE__) << ut::log_successes;
  if (ut::unit_test_log_t::shows(ut::log_successes))
    ut::unit_test_log << "check " << (ut::lazy_ostream::instance() << "value == " << value)
                      << " passed";
  ut::unit_test_log << ut::log::end();
}

// Where the check's result goes after its entry.
enum class accounting { none, collector, framework, tested_collector };

// One passing check per iteration, the log at the threshold given as the benchmark's argument.
template <accounting how> void passing_check(benchmark::State& state) {
  running_case running(static_cast<ut::log_level>(state.range(0)));
  int value = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    if constexpr (how == accounting::tested_collector)
      log_check_tested(value);
    else
      log_check(value);
    if constexpr (how == accounting::collector || how == accounting::tested_collector)
      ut::results_collector.assertion_result(true);
    else if constexpr (how == accounting::framework)
      ut::framework::assertion_result(true);
  }
}

// The path of a passing check below the threshold: the log and the results collector, then the
// log's part alone, then the result sent through the framework to every registered observer.
BENCHMARK(passing_check<accounting::collector>)
    ->Name("passing_check_log_and_collector")
    ->Arg(ut::log_errors);
BENCHMARK(passing_check<accounting::none>)->Name("passing_check_log_only")->Arg(ut::log_errors);
BENCHMARK(passing_check<accounting::framework>)
    ->Name("passing_check_through_framework")
    ->Arg(ut::log_errors);
// The log and the collector when the producer tests the threshold before building the values.
BENCHMARK(passing_check<accounting::tested_collector>)
    ->Name("passing_check_values_tested_first")
    ->Arg(ut::log_errors);
// For comparison: the same check shown at log_successes, rendered into a stream that discards it.
BENCHMARK(passing_check<accounting::collector>)
    ->Name("passing_check_shown")
    ->Arg(ut::log_successes);

} // namespace
