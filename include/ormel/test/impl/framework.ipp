// The framework's state: the registry of test units, the observers and the current test case.
#ifndef ORMEL_TEST_IMPL_FRAMEWORK_IPP
#define ORMEL_TEST_IMPL_FRAMEWORK_IPP

#include "ormel/test/framework.hpp"

#include <ormel/test/debug.hpp>
#include <ormel/test/detail/output_sink.hpp>
#include <ormel/test/detail/own_positions.hpp>
#include <ormel/test/detail/pass_blockers.hpp>
#include <ormel/test/execution_monitor.hpp>
#include <ormel/test/output/junit_log_formatter.hpp>
#include <ormel/test/progress_monitor.hpp>
#include <ormel/test/results_collector.hpp>
#include <ormel/test/results_reporter.hpp>
#include <ormel/test/test_observer.hpp>
#include <ormel/test/unit_test_log.hpp>
#include <ormel/test/unit_test_monitor.hpp>
#include <ormel/test/unit_test_parameters.hpp>
#include <ormel/test/unit_test_suite.hpp>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace ormel {
namespace unit_test {
namespace framework {

namespace {

// Increasing priority, ties broken by address.
struct priority_order {
  bool operator()(test_observer* a, test_observer* b) const {
    const int pa = a->priority();
    const int pb = b->priority();
    return pa < pb || (pa == pb && std::less<test_observer*>()(a, b));
  }
};

// Set while the state object deletes the remaining units at program end, so that their
// destructors do not reach back into it.
bool s_state_destroyed = false;

// The registered units of one kind. Ids are handed out in increasing order, so the unit of an
// id sits at slot id - base and a lookup is an index; a deregistered unit leaves its slot null.
struct unit_table {
  explicit unit_table(unsigned long first_id) : next_id(first_id), base(first_id) {}

  // The slot of id, or null when the table never held it.
  test_unit** slot(unsigned long id) {
    return id >= base && id - base < units.size() ? &units[id - base] : nullptr;
  }
  test_unit* find(unsigned long id) {
    test_unit** const s = slot(id);
    return s ? *s : nullptr;
  }

  // Deletes the units in increasing id order, each slot emptied before its unit goes, and
  // starts the table over at the next id.
  template <typename Unit> void delete_all() {
    for (std::size_t i = 0; i < units.size(); ++i)
      delete static_cast<Unit*>(std::exchange(units[i], nullptr));
    units.clear();
    base = next_id;
  }

  unsigned long next_id;
  unsigned long base;
  std::vector<test_unit*> units;
};

class framework_impl : public test_tree_visitor {
public:
  ~framework_impl() override {
    s_state_destroyed = true;
    delete_all_units();
  }

  // Suites (the lower ids) first, then test cases.
  void delete_all_units() {
    suites.delete_all<test_suite>();
    cases.delete_all<test_case>();
  }

  template <typename Unit>
  void record(Unit* tu, unit_table& table, unsigned long limit, const char* registered,
              const char* exhausted) {
    if (tu->id != invalid_test_unit_id)
      throw setup_error(registered);
    if (table.next_id == limit)
      throw setup_error(exhausted);
    table.units.push_back(tu);
    tu->id = table.next_id++;
  }

  unit_table& table_of(unsigned long id) {
    return unit_type_of(id) == unit_type_suite ? suites : cases;
  }

  const test_case* find_case(unsigned long id) {
    return unit_type_of(id) == unit_type_case ? static_cast<const test_case*>(cases.find(id))
                                              : nullptr;
  }

  template <typename Event> void notify(const Event& event) {
    for (test_observer* to : observers)
      event(*to);
  }

  master_test_suite_t* master_suite = nullptr;
  unsigned long current_test_case_id = invalid_test_unit_id;
  // The unit of current_test_case_id, kept so that current_test_case() needs no lookup.
  const test_case* current_case = nullptr;
  unit_table suites{first_test_suite_id};
  unit_table cases{first_test_case_id};
  bool run_in_progress = false;
  std::set<test_observer*, priority_order> observers;

  void observers_changed() {
    ut_detail::framework_hot_state& hot = ut_detail::s_frk_hot;
    hot.collector_only =
        hot.initialized && observers.count(&results_collector) != 0 &&
        std::all_of(observers.begin(), observers.end(), [](test_observer* to) {
          return to == &results_collector || to == &unit_test_log || to == &progress_monitor;
        });
    ut_detail::set_pass_blocker(ut_detail::blocker_observers, !hot.collector_only);
    hot.log_and_collector_only =
        observers.count(&unit_test_log) != 0 &&
        std::all_of(observers.begin(), observers.end(), [](test_observer* to) {
          return to == &results_collector || to == &unit_test_log;
        });
  }

  // The run's walk (defined with init and run below).
  void visit(const test_case& tc) override;
  bool test_suite_start(const test_suite& ts) override;
  void test_suite_finish(const test_suite& ts) override;
};

framework_impl& s_frk_impl() {
  static framework_impl the_impl;
  return the_impl;
}

} // namespace

setup_error::setup_error(const_string message) : std::runtime_error(message.str()) {}

internal_error::internal_error(const_string message) : std::runtime_error(message.str()) {}

bool is_initialized() { return ut_detail::s_frk_hot.initialized; }

void register_test_unit(test_suite* ts) {
  framework_impl& impl = s_frk_impl();
  impl.record(ts, impl.suites, test_suite_id_limit, "test suite already registered",
              "too many test suites");
}

void register_test_unit(test_case* tc) {
  framework_impl& impl = s_frk_impl();
  impl.record(tc, impl.cases, test_case_id_limit, "test case already registered",
              "too many test cases");
}

void deregister_test_unit(test_unit* tu) {
  if (s_state_destroyed)
    return;
  framework_impl& impl = s_frk_impl();
  if (tu == impl.master_suite)
    impl.master_suite = nullptr;
  if (tu == impl.current_case) {
    impl.current_case = nullptr;
    impl.current_test_case_id = invalid_test_unit_id;
  }
  test_unit** const slot = impl.table_of(tu->id).slot(tu->id);
  if (slot && *slot == tu)
    *slot = nullptr;
}

void clear() {
  s_frk_impl().delete_all_units();
  unit_test::ut_detail::reset_registrar_store();
}

void register_observer(test_observer& to) {
  s_frk_impl().observers.insert(&to);
  s_frk_impl().observers_changed();
}

void deregister_observer(test_observer& to) {
  s_frk_impl().observers.erase(&to);
  s_frk_impl().observers_changed();
}

void reset_observers() {
  s_frk_impl().observers.clear();
  s_frk_impl().observers_changed();
}

master_test_suite_t& master_test_suite() {
  framework_impl& impl = s_frk_impl();
  if (!impl.master_suite)
    impl.master_suite = new master_test_suite_t;
  return *impl.master_suite;
}

const test_case& current_test_case() {
  const test_case* tc = s_frk_impl().current_case;
  if (!tc)
    throw internal_error("Invalid test unit id");
  return *tc;
}

test_unit& get(unsigned long id, test_unit_type type) {
  framework_impl& impl = s_frk_impl();
  test_unit* const tu = impl.table_of(id).find(id);
  if (!tu)
    throw internal_error("Invalid test unit id");
  if ((tu->type & type) == 0)
    throw internal_error("Invalid test unit type");
  return *tu;
}

void assertion_result(bool passed) {
  s_frk_impl().notify([passed](test_observer& to) { to.assertion_result(passed); });
}

void exception_caught(const execution_exception& ex) {
  s_frk_impl().notify([&ex](test_observer& to) { to.exception_caught(ex); });
}

void test_unit_aborted(const test_unit& tu) {
  s_frk_impl().notify([&tu](test_observer& to) { to.test_unit_aborted(tu); });
}

void skip_test_case(const_string reason) {
  const test_case& tc = current_test_case();
  s_frk_impl().notify([&tc, reason](test_observer& to) { to.test_case_skipped(tc, reason); });
  throw execution_aborted();
}

} // namespace framework

namespace ut_detail {

namespace {

// The thread that initialised the framework runs the tests.
struct test_thread_record {
  std::atomic<bool> known{false};
  std::thread::id id;
};
test_thread_record s_test_thread;

// What checks on other threads reported since the running test case's body started.
struct foreign_results {
  std::atomic<std::uint64_t> passed{0};
  std::atomic<std::uint64_t> failed{0};
  std::atomic<bool> aborted{false};
};
foreign_results s_foreign;

void set_test_thread() {
  s_test_thread.id = std::this_thread::get_id();
  s_test_thread.known.store(true, std::memory_order_release);
  t_thread_role = thread_role::test;
}

// Charges the other threads' checks to tc, in the order a single thread would have reported
// them: passed, failed, then the abort of a failed require.
void merge_foreign_results(const test_case& tc) {
  for (std::uint64_t n = s_foreign.passed.exchange(0); n != 0; --n)
    framework::assertion_result(true);
  for (std::uint64_t n = s_foreign.failed.exchange(0); n != 0; --n)
    framework::assertion_result(false);
  if (s_foreign.aborted.exchange(false))
    framework::test_unit_aborted(tc);
}

} // namespace

bool classify_thread() noexcept {
  if (!s_test_thread.known.load(std::memory_order_acquire))
    return true;
  t_thread_role =
      std::this_thread::get_id() == s_test_thread.id ? thread_role::test : thread_role::other;
  return t_thread_role == thread_role::test;
}

void foreign_assertion_result(bool passed) noexcept {
  (passed ? s_foreign.passed : s_foreign.failed).fetch_add(1, std::memory_order_relaxed);
}

void foreign_test_case_aborted() noexcept { s_foreign.aborted.store(true); }

unsigned long next_unit_id(test_unit_type type) noexcept {
  framework::framework_impl& impl = framework::s_frk_impl();
  return (type == unit_type_suite ? impl.suites : impl.cases).next_id;
}

current_test_case_scope::current_test_case_scope(const test_case& tc) {
  framework::framework_impl& impl = framework::s_frk_impl();
  previous_id_ = impl.current_test_case_id;
  impl.current_test_case_id = tc.id;
  impl.current_case = &tc;
}

current_test_case_scope::~current_test_case_scope() {
  framework::framework_impl& impl = framework::s_frk_impl();
  // The previous case may have been deleted meanwhile; then none is current.
  impl.current_case = previous_id_ == invalid_test_unit_id ? nullptr : impl.find_case(previous_id_);
  impl.current_test_case_id = impl.current_case ? previous_id_ : invalid_test_unit_id;
}

} // namespace ut_detail

// ---------------------------------------------------------------------------------------------
// Initialisation and run: init() configures the library and calls the user's initialisation
// function; run() turns the walk of a subtree into observer notifications.

namespace ut_detail {
namespace {

// Calls the user's initialisation function; false from it is a failure. A program without one
// (null) has nothing to initialise.
struct test_init_caller {
  int operator()() const {
    if (init_func_ && !init_func_())
      throw std::runtime_error("test module initialization failed");
    return 0;
  }

  bool (*init_func_)();
};

struct test_start_caller {
  int operator()() const {
    observer_->test_start(count_);
    return 0;
  }

  test_observer* observer_;
  unsigned long count_;
};

// Runs f under a monitor with default settings, except that system errors are caught as the
// configuration says; a monitored failure becomes setup_error.
template <typename Caller> void execute_or_setup_error(const Caller& f) {
  execution_monitor monitor;
  monitor.catch_system_errors = runtime_config::catch_sys_errors();
  monitor.use_alt_stack = runtime_config::use_alt_stack();
  try {
    monitor.execute(callback0<int>(f));
  } catch (const execution_exception& ex) {
    throw framework::setup_error(ex.what());
  }
}

// Microseconds between two readings of the processor clock, truncated. A clock that is not
// available (-1) or runs backwards gives 0.
unsigned long elapsed_microseconds(std::clock_t start, std::clock_t stop) {
  if (start == static_cast<std::clock_t>(-1) || stop == static_cast<std::clock_t>(-1) ||
      stop <= start)
    return 0;
  const double seconds = static_cast<double>(stop - start) / static_cast<double>(CLOCKS_PER_SEC);
  return static_cast<unsigned long>(seconds * 1000000.0);
}

// Puts a flag back to its earlier value on every way out of the scope.
class restore_on_exit {
public:
  explicit restore_on_exit(bool& flag) : flag_(flag), saved_(flag) {}
  ~restore_on_exit() { flag_ = saved_; }
  restore_on_exit(const restore_on_exit&) = delete;
  restore_on_exit& operator=(const restore_on_exit&) = delete;

private:
  bool& flag_;
  bool saved_;
};

// Writes the path of tu below the master test suite ("suite/case"), piece by piece: this runs in
// a signal handler and at exit too, where nothing should be allocated.
void write_path(std::ostream& out, const test_unit& tu) {
  const unsigned long master_id = framework::master_test_suite().id;
  if (tu.parent_id != 0 && tu.parent_id != master_id && &tu != &framework::master_test_suite()) {
    write_path(out, framework::get<test_suite>(tu.parent_id));
    out << '/';
  }
  out << tu.name.get();
}

// The line on the report stream that names the test case running when the process ends.
void report_end_of_case(const char* what, const char* detail, int number) {
  if (framework::s_state_destroyed)
    return;
  const test_case* tc = framework::s_frk_impl().current_case;
  if (!tc)
    return;
  std::ostream& out = results_reporter::get_stream();
  out << "Test case \"";
  write_path(out, *tc);
  out << "\" " << what << detail;
  if (number >= 0)
    out << '(' << number << ')';
  out << std::endl;
}

void report_interrupt(const char* signal_description) {
  report_end_of_case("interrupted by ", signal_description, -1);
}

void report_exit(int status, void*) { report_end_of_case("called exit", "", status); }

} // namespace
} // namespace ut_detail

namespace framework {

void framework_impl::visit(const test_case& tc) {
  if (!tc.check_dependencies()) {
    notify([&tc](test_observer& to) { to.test_unit_skipped(tc); });
    return;
  }
  notify([&tc](test_observer& to) { to.test_unit_start(tc); });

  unit_test_monitor_t::error_level level;
  {
    const ut_detail::current_test_case_scope current(tc);
    // The processor clock is a system call: it is read only for an observer that keeps or
    // shows the time.
    const bool timed = std::any_of(observers.begin(), observers.end(),
                                   [](test_observer* to) { return to->needs_elapsed(); });
    const std::clock_t start = timed ? std::clock() : std::clock_t(-1);
    level = unit_test_monitor.execute_and_translate(tc);
    ut_detail::merge_foreign_results(tc);
    const unsigned long elapsed = timed ? ut_detail::elapsed_microseconds(start, std::clock()) : 0;

    if (level <= unit_test_monitor_t::level_fatal)
      notify([](test_observer& to) { to.test_aborted(); });
    notify([&tc, elapsed](test_observer& to) { to.test_unit_finish(tc, elapsed); });
  }
  if (level <= unit_test_monitor_t::level_fatal)
    throw test_being_aborted();
}

bool framework_impl::test_suite_start(const test_suite& ts) {
  if (!ts.check_dependencies()) {
    notify([&ts](test_observer& to) { to.test_unit_skipped(ts); });
    return false;
  }
  notify([&ts](test_observer& to) { to.test_unit_start(ts); });
  return true;
}

void framework_impl::test_suite_finish(const test_suite& ts) {
  notify([&ts](test_observer& to) { to.test_unit_finish(ts, 0); });
}

void init(bool (*init_func)(), int argc, char** argv) {
  ut_detail::set_test_thread();
  runtime_config::init(&argc, argv);

  unit_test_log.set_threshold_level(runtime_config::log_level());
  unit_test_log.set_format(runtime_config::log_format());

  results_reporter::set_level(runtime_config::report_level());
  results_reporter::set_format(runtime_config::report_format());

  // Both sinks are opened before either is used, so that a sink that cannot be opened is
  // reported on the standard error stream as before.
  const const_string log_sink = runtime_config::log_sink();
  const const_string report_sink = runtime_config::report_sink();
  std::ostream* log_stream =
      log_sink.is_empty() ? nullptr : &ut_detail::open_sink(log_sink, "log sink");
  std::ostream* report_stream =
      report_sink.is_empty() ? nullptr : &ut_detail::open_sink(report_sink, "report sink");
  if (log_stream)
    unit_test_log.set_stream(*log_stream);
  if (report_stream)
    results_reporter::set_stream(*report_stream);

  register_observer(results_collector);
  register_observer(unit_test_log);

  // A CI server (Bazel) that names a file gets the JUnit document there as well, while the log
  // keeps its own format.
  const char* xml_output_file = std::getenv("XML_OUTPUT_FILE");
  const bool junit_file = xml_output_file && *xml_output_file;
  if (junit_file || runtime_config::log_format() == JUNIT) {
    ut_detail::junit_collector& junit = ut_detail::junit_collector::instance();
    if (junit_file) {
      // When the JUnit log already goes to that file, the log writes the document there.
      std::ostream& file = ut_detail::open_sink(xml_output_file, "JUnit file");
      if (&file != log_stream || runtime_config::log_format() != JUNIT)
        junit.add_file(file);
      if (runtime_config::log_format() != JUNIT)
        unit_test_log.set_formatter(new output::junit_log_formatter(
            ut_detail::make_log_formatter(runtime_config::log_format())));
    }
    register_observer(junit);
  }
  if (runtime_config::show_progress())
    register_observer(progress_monitor);

  if (runtime_config::detect_memory_leaks() > 0) {
    debug::detect_memory_leaks(true);
    debug::break_memory_alloc(runtime_config::detect_memory_leaks());
  }

  master_test_suite_t& master = master_test_suite();
  master.argc = argc;
  master.argv = argv;

  // Registered after the framework's and the reporter's state exist, so that it runs at exit
  // before they are destroyed.
  static const bool exit_reported = ::on_exit(&ut_detail::report_exit, nullptr) == 0;
  (void)exit_reported;
  ormel::detail::set_interrupt_reporter(&ut_detail::report_interrupt);

  ut_detail::execute_or_setup_error(ut_detail::test_init_caller{init_func});

  ut_detail::s_frk_hot.initialized = true;
  s_frk_impl().observers_changed();
}

void run(unsigned long id, bool continue_test) {
  framework_impl& impl = s_frk_impl();
  if (id == invalid_test_unit_id)
    id = master_test_suite().id;

  test_case_counter counter;
  traverse_test_tree(id, counter);
  if (counter.count == 0)
    throw setup_error(runtime_config::test_to_run().is_empty() ? "test tree is empty"
                                                               : "no test cases matching filter");

  const bool notify_start_finish = !continue_test || !impl.run_in_progress;
  const ut_detail::restore_on_exit restore_run_flag(impl.run_in_progress);
  impl.run_in_progress = true;

  // The signal layer is installed once for the whole run, not for every test case.
  std::optional<ormel::detail::signal_layer_scope> signal_layer;
  if (notify_start_finish && runtime_config::catch_sys_errors() && !debug::under_debugger())
    signal_layer.emplace(runtime_config::use_alt_stack());

  if (notify_start_finish) {
    for (test_observer* to : impl.observers)
      ut_detail::execute_or_setup_error(ut_detail::test_start_caller{to, counter.count});
  }

  const int configured_seed = runtime_config::random_seed();
  if (configured_seed != 0) {
    const unsigned seed = configured_seed == 1 ? static_cast<std::uint32_t>(std::time(nullptr))
                                               : static_cast<unsigned>(configured_seed);
    unit_test_log << log::begin(ut_detail::own_positions::framework::shuffle_seed.file_name(),
                                ut_detail::own_positions::framework::shuffle_seed.line)
                  << log_messages << const_string("Test cases order is shuffled using seed: ")
                  << const_string(configured_seed == 1 ? std::to_string(seed)
                                                       : std::to_string(configured_seed))
                  << log::end();
    std::srand(seed);
  }

  try {
    traverse_test_tree(id, impl);
  } catch (const test_being_aborted&) {
    // Already reported: the aborted case and every suite on the way out.
  }

  if (notify_start_finish)
    impl.notify([](test_observer& to) { to.test_finish(); });
}

void run(const test_unit* tu, bool continue_test) { run(tu->id, continue_test); }

} // namespace framework
} // namespace unit_test
} // namespace ormel

#endif
