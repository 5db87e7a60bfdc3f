// The framework: registry of test units, observers and the notifications forwarded to them.
#ifndef ORMEL_TEST_FRAMEWORK_HPP
#define ORMEL_TEST_FRAMEWORK_HPP

#include <ormel/config.hpp>
#include <ormel/test/detail/thread_role.hpp>
#include <ormel/test/execution_monitor.hpp>
#include <ormel/test/test_observer.hpp>
#include <ormel/test/unit_test_suite.hpp>
#include <ormel/test/utils/basic_cstring.hpp>

#include <stdexcept>

namespace ormel {
namespace unit_test {

namespace ut_detail {
// What a passed check asks of the framework, constant-initialized so that it is read inline,
// without a call into the library or a first-use test. Written only by the framework.
struct framework_hot_state {
  // init has completed, the results collector is registered and every other observer is one of
  // the library's own whose assertion_result does nothing: a passed assertion needs only the
  // collector's count.
  bool collector_only = false;
  bool initialized = false;
  // The log is registered and every other observer is the results collector: between two test
  // case bodies only the library's own code runs, so nothing else writes to the log's stream.
  bool log_and_collector_only = false;
};
ORMEL_SYMBOL_EXPORT inline framework_hot_state s_frk_hot;

// The lookup type of each unit class, for framework::get<UnitType>.
template <typename UnitType> struct unit_type_for;
template <> struct unit_type_for<test_unit> {
  static constexpr test_unit_type value = unit_type_any;
};
template <> struct unit_type_for<test_suite> {
  static constexpr test_unit_type value = unit_type_suite;
};
template <> struct unit_type_for<test_case> {
  static constexpr test_unit_type value = unit_type_case;
};
} // namespace ut_detail

// Thrown by value to unwind the tree walk after a fatal error in a test case.
class ORMEL_TEST_DECL test_being_aborted {};

namespace framework {

// A problem in how the test tree or the run was set up.
class ORMEL_TEST_DECL setup_error : public std::runtime_error {
public:
  explicit setup_error(const_string message);
};

// An inconsistency inside the framework, such as fetching a unit with the wrong type.
class ORMEL_TEST_DECL internal_error : public std::runtime_error {
public:
  explicit internal_error(const_string message);
};

// Initialises the library from the command line and runs init_func.
ORMEL_TEST_DECL void init(bool (*init_func)(), int argc, char** argv);
ORMEL_TEST_DECL bool is_initialized();

// Give the unit the next id of its kind and record it. setup_error "test suite already
// registered" / "test case already registered" when it has an id, "too many test suites" /
// "too many test cases" when the range is exhausted.
ORMEL_TEST_DECL void register_test_unit(test_suite* ts);
ORMEL_TEST_DECL void register_test_unit(test_case* tc);
// Removes the unit's entry; nothing when it is not the registered unit of its id.
ORMEL_TEST_DECL void deregister_test_unit(test_unit* tu);
// Deletes every registered unit: suites first, then test cases, each in increasing id order.
// The master test suite goes with them; the next master_test_suite() builds and registers a
// new one, with a new id.
ORMEL_TEST_DECL void clear();

ORMEL_TEST_DECL void register_observer(test_observer& to);
ORMEL_TEST_DECL void deregister_observer(test_observer& to);
ORMEL_TEST_DECL void reset_observers();

// The root suite, created on the first call (and on the first call after clear()).
ORMEL_TEST_DECL master_test_suite_t& master_test_suite();

// The test case being run. internal_error "Invalid test unit id" when none is running.
ORMEL_TEST_DECL const test_case& current_test_case();

// The registered unit with this id. internal_error "Invalid test unit id" when none is
// registered under it (the registry is left unchanged), "Invalid test unit type" when the
// unit's type shares no bit with type.
ORMEL_TEST_DECL test_unit& get(unsigned long id, test_unit_type type);

// get<test_suite>(id), get<test_case>(id), get<test_unit>(id).
template <typename UnitType> UnitType& get(unsigned long id) {
  return static_cast<UnitType&>(get(id, ut_detail::unit_type_for<UnitType>::value));
}

// Forward one event to every observer, in observer order.
ORMEL_TEST_DECL void assertion_result(bool passed);
ORMEL_TEST_DECL void exception_caught(const execution_exception& ex);
ORMEL_TEST_DECL void test_unit_aborted(const test_unit& tu);

// Ends the running test case as skipped: every observer hears test_case_skipped, and the case's
// body is left by execution_aborted. internal_error "Invalid test unit id" when no case runs.
[[noreturn]] ORMEL_TEST_DECL void skip_test_case(const_string reason);

// Runs the subtree rooted at id; invalid_test_unit_id means the master test suite.
ORMEL_TEST_DECL void run(unsigned long id, bool continue_test);
ORMEL_TEST_DECL void run(const test_unit* tu, bool continue_test);

} // namespace framework

namespace ut_detail {

// The id the next registered unit of the type (unit_type_suite or unit_type_case) receives: the
// ids from the type's first up to it are the ones handed out so far. For the library's own use.
unsigned long next_unit_id(test_unit_type type) noexcept;

// Makes tc the framework's current test case for the lifetime of the object and restores the
// previous one (usually none) afterwards.
class ORMEL_TEST_DECL current_test_case_scope {
public:
  explicit current_test_case_scope(const test_case& tc);
  ~current_test_case_scope();

  current_test_case_scope(const current_test_case_scope&) = delete;
  current_test_case_scope& operator=(const current_test_case_scope&) = delete;

private:
  unsigned long previous_id_;
};

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
