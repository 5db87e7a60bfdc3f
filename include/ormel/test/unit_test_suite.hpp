// The test tree: test units, cases, suites, the master suite, visitors and static registration.
#ifndef ORMEL_TEST_UNIT_TEST_SUITE_HPP
#define ORMEL_TEST_UNIT_TEST_SUITE_HPP

#include <ormel/config.hpp>
#include <ormel/test/test_observer.hpp>
#include <ormel/test/utils/basic_cstring.hpp>
#include <ormel/test/utils/callback.hpp>
#include <ormel/test/utils/class_properties.hpp>

#include <cstddef>
#include <list>
#include <string>
#include <vector>

namespace ormel {
namespace unit_test {

// Test unit ids. Suites take ids from 1 below test_suite_id_limit, test cases from
// first_test_case_id below test_case_id_limit; 0 means no unit (a parent_id never set).
constexpr unsigned long invalid_test_unit_id = 0xFFFFFFFFul;
constexpr unsigned long first_test_suite_id = 1;
constexpr unsigned long test_suite_id_limit = 0xFF00;
constexpr unsigned long first_test_case_id = 0x10000;
constexpr unsigned long test_case_id_limit = 0xFFFFFFFEul;

// Bit values: a lookup by id and type succeeds when the unit's type shares a bit with it.
enum test_unit_type { unit_type_case = 0x01, unit_type_suite = 0x10, unit_type_any = 0x11 };

// The kind of a unit follows from its id alone: below first_test_case_id it is a suite.
constexpr test_unit_type unit_type_of(unsigned long id) noexcept {
  return id < first_test_case_id ? unit_type_suite : unit_type_case;
}

// How a unit added to a suite starts: run as every other unit, or disabled, so that it runs only
// when --run_test names it (or a suite above it) exactly, without a wildcard.
enum class run_state { enabled, disabled };

// The common part of test cases and suites. Registered with the framework at the end of the
// derived constructor; the destructor removes it from the registry. Units are owned by the
// framework from registration on and are never copied.
class ORMEL_TEST_DECL test_unit {
public:
  test_unit(const test_unit&) = delete;
  test_unit& operator=(const test_unit&) = delete;

  // Appends other's current id to dependencies.
  void depends_on(test_unit* other);
  // Whether every unit this one depends on has passed; defined with the results collector.
  bool check_dependencies() const;
  // Adds num to this unit's expected_failures and to every ancestor linked so far.
  void increase_exp_fail(unsigned num);

  const test_unit_type type;
  const const_string type_name; // "case" or "suite"
  unsigned long id;             // written only by the framework's registration
  unsigned long parent_id;      // the suite this unit was last added to, or 0
  readwrite_property<std::string> name;
  unsigned timeout; // 0: no limit
  unsigned long expected_failures;
  mutable bool enabled; // set by the test case filter, also through a const unit
  std::vector<unsigned long> dependencies;
  // Where the unit was declared, for listings; empty and 0 when it was not said. The file name
  // is only viewed (a __FILE__ literal lives long enough).
  const_string file_name;
  std::size_t line_num;
  // Added with run_state::disabled: enabled starts false, and the test case filter enables the
  // unit only for a pattern that names it exactly.
  bool disabled_by_default;

protected:
  test_unit(const_string name, test_unit_type type, const_string file, std::size_t line);
  ~test_unit();
};

class ORMEL_TEST_DECL test_case : public test_unit {
public:
  test_case(const_string name, const callback0<ut_detail::unused>& test_func,
            const_string file = const_string(), std::size_t line = 0);

  const callback0<ut_detail::unused> test_function;
};

class test_unit_generator;

// Holds the ids of its members, not the members, which the framework owns.
class ORMEL_TEST_DECL test_suite : public test_unit {
public:
  explicit test_suite(const_string name, const_string file = const_string(), std::size_t line = 0);
  virtual ~test_suite();

  // 0 for expected_failures or timeout means none.
  void add(test_unit* unit, unsigned long expected_failures = 0, unsigned timeout = 0,
           run_state state = run_state::enabled);
  // Adds every unit the generator builds, until it returns null.
  void add(const test_unit_generator& generator, unsigned timeout = 0);
  // Erases the first occurrence of id; the unit stays registered and keeps its parent_id.
  void remove(unsigned long id);
  // The id of the first member named exactly name, or invalid_test_unit_id.
  unsigned long get(const_string name) const;

  std::vector<unsigned long> members;
};

// The root of the tree, created by framework::master_test_suite(). argc and argv hold the
// command line left after the framework's own options were removed.
class ORMEL_TEST_DECL master_test_suite_t : public test_suite {
public:
  master_test_suite_t();
  master_test_suite_t(const master_test_suite_t&) = delete;
  master_test_suite_t& operator=(const master_test_suite_t&) = delete;

  int argc;
  char** argv;
};

// The operations a tree walk calls; the defaults visit nothing and enter every suite.
class ORMEL_TEST_DECL test_tree_visitor {
public:
  virtual void visit(const test_case&) {}
  // false: the walk does not enter this suite (and does not finish it either).
  virtual bool test_suite_start(const test_suite&) { return true; }
  virtual void test_suite_finish(const test_suite&) {}

  virtual ~test_tree_visitor() = default;
};

// Counts the enabled test cases of a subtree, without entering disabled suites.
class ORMEL_TEST_DECL test_case_counter : public test_tree_visitor {
public:
  void visit(const test_case& tc) override;
  bool test_suite_start(const test_suite& ts) override;

  unsigned long count = 0;
};

// Builds units on demand: each call returns a new unit (handed over to the tree), null at the end.
class ORMEL_TEST_DECL test_unit_generator {
public:
  virtual test_unit* next_unit() const = 0;

protected:
  ~test_unit_generator() = default;
};

// Walks enabled units only. With a non-zero runtime_config::random_seed() each suite's members
// are walked in an order shuffled with rand() (the suite itself is not changed). A
// test_being_aborted leaving a member finishes the suite, reports it aborted and is rethrown.
ORMEL_TEST_DECL void traverse_test_tree(const test_case& tc, test_tree_visitor& visitor);
ORMEL_TEST_DECL void traverse_test_tree(const test_suite& ts, test_tree_visitor& visitor);
// Fetches the unit as a suite or test case according to its id.
ORMEL_TEST_DECL void traverse_test_tree(unsigned long id, test_tree_visitor& visitor);

// An observer that registers itself on construction and stays registered: it must outlive the
// framework's use of its observers (a static object does).
class ORMEL_TEST_DECL global_fixture : public test_observer {
public:
  global_fixture();
  bool needs_elapsed() override { return false; }
};

namespace ut_detail {

// Static registration. curr_ts_store() is a stack of suites, starting with the master test
// suite; test cases and generators go into the suite on top.
//
// Once more suites were closed than opened, the stack is empty and a registration has no suite
// to go into: it then goes into the master test suite, so that no test is lost, nothing throws
// during static initialisation and no unit is created beyond those the registration names.
// framework::clear() deletes the suites on the stack and so resets it to its first-use state.
class ORMEL_TEST_DECL auto_test_unit_registrar {
public:
  // Adds unit to the current suite; a non-zero timeout becomes its time limit in seconds.
  auto_test_unit_registrar(test_unit* unit, unsigned long expected_failures, unsigned timeout = 0,
                           run_state state = run_state::enabled);
  // The same for a new test case named name, running body, declared at file and line: the form
  // the registration macros use, one call that builds the case in the library.
  auto_test_unit_registrar(const char* name, void (*body)(), const char* file, std::size_t line,
                           unsigned long expected_failures, unsigned timeout, run_state state);
  // Opens the member suite suite_name of the current suite, creating it (declared at file and
  // line) when absent.
  explicit auto_test_unit_registrar(const_string suite_name, const_string file = const_string(),
                                    std::size_t line = 0);
  // Adds the generator's units to the current suite.
  explicit auto_test_unit_registrar(const test_unit_generator& generator);
  // Closes the current suite; nothing when the stack is empty.
  explicit auto_test_unit_registrar(int);

  static std::list<test_suite*>& curr_ts_store();
};

// Library-internal: empties the registration stack, whose suites framework::clear() deleted, so
// that its next use starts again from the (new) master test suite.
void reset_registrar_store();

// Drops one leading '&', so that a function's address expression names the function.
ORMEL_TEST_DECL std::string normalize_test_case_name(const_string name);

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
