// The test tree: units, suite membership, expected failures, tree walks and static registration.
#ifndef ORMEL_TEST_IMPL_UNIT_TEST_SUITE_IPP
#define ORMEL_TEST_IMPL_UNIT_TEST_SUITE_IPP

#include "ormel/test/unit_test_suite.hpp"

#include <ormel/test/framework.hpp>
#include <ormel/test/unit_test_parameters.hpp>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace ormel {
namespace unit_test {

test_unit::test_unit(const_string unit_name, test_unit_type unit_type, const_string file,
                     std::size_t line)
    : type(unit_type), type_name(unit_type == unit_type_case ? "case" : "suite"),
      id(invalid_test_unit_id), parent_id(0), name(unit_name.str()), timeout(0),
      expected_failures(0), enabled(true), file_name(file), line_num(line),
      disabled_by_default(false) {}

test_unit::~test_unit() { framework::deregister_test_unit(this); }

void test_unit::depends_on(test_unit* other) { dependencies.push_back(other->id); }

void test_unit::increase_exp_fail(unsigned num) {
  expected_failures += num;
  for (unsigned long parent = parent_id; parent != 0;) {
    test_suite& ts = framework::get<test_suite>(parent);
    ts.expected_failures += num;
    parent = ts.parent_id;
  }
}

test_case::test_case(const_string case_name, const callback0<ut_detail::unused>& test_func,
                     const_string file, std::size_t line)
    : test_unit(case_name, unit_type_case, file, line), test_function(test_func) {
  framework::register_test_unit(this);
}

test_suite::test_suite(const_string suite_name, const_string file, std::size_t line)
    : test_unit(suite_name, unit_type_suite, file, line) {
  framework::register_test_unit(this);
}

test_suite::~test_suite() = default;

void test_suite::add(test_unit* unit, unsigned long unit_expected_failures, unsigned unit_timeout,
                     run_state state) {
  if (unit_timeout != 0)
    unit->timeout = unit_timeout;
  if (state == run_state::disabled) {
    unit->disabled_by_default = true;
    unit->enabled = false;
  }
  members.push_back(unit->id);
  unit->parent_id = id;
  if (unit->expected_failures != 0)
    increase_exp_fail(static_cast<unsigned>(unit->expected_failures));
  if (unit_expected_failures != 0)
    unit->increase_exp_fail(static_cast<unsigned>(unit_expected_failures));
}

void test_suite::add(const test_unit_generator& generator, unsigned unit_timeout) {
  while (test_unit* unit = generator.next_unit())
    add(unit, 0, unit_timeout);
}

void test_suite::remove(unsigned long member_id) {
  auto it = std::find(members.begin(), members.end(), member_id);
  if (it != members.end())
    members.erase(it);
}

unsigned long test_suite::get(const_string member_name) const {
  for (unsigned long member : members)
    if (const_string(framework::get(member, unit_type_of(member)).name.get()) == member_name)
      return member;
  return invalid_test_unit_id;
}

master_test_suite_t::master_test_suite_t()
    : test_suite("Master Test Suite"), argc(0), argv(nullptr) {}

void test_case_counter::visit(const test_case& tc) {
  if (tc.enabled)
    ++count;
}

bool test_case_counter::test_suite_start(const test_suite& ts) { return ts.enabled; }

void traverse_test_tree(const test_case& tc, test_tree_visitor& visitor) {
  if (tc.enabled)
    visitor.visit(tc);
}

void traverse_test_tree(const test_suite& ts, test_tree_visitor& visitor) {
  if (!ts.enabled || !visitor.test_suite_start(ts))
    return;

  try {
    if (runtime_config::random_seed() == 0) {
      for (unsigned long member : ts.members)
        traverse_test_tree(member, visitor);
    } else {
      // Every walk shuffles its own copy, drawing rand() once per position after the first.
      std::vector<unsigned long> order(ts.members);
      for (std::size_t i = 1; i < order.size(); ++i)
        std::swap(order[i], order[static_cast<std::size_t>(std::rand()) % (i + 1)]);
      for (unsigned long member : order)
        traverse_test_tree(member, visitor);
    }
  } catch (const test_being_aborted&) {
    visitor.test_suite_finish(ts);
    framework::test_unit_aborted(ts);
    throw;
  }

  visitor.test_suite_finish(ts);
}

void traverse_test_tree(unsigned long id, test_tree_visitor& visitor) {
  if (unit_type_of(id) == unit_type_suite)
    traverse_test_tree(framework::get<test_suite>(id), visitor);
  else
    traverse_test_tree(framework::get<test_case>(id), visitor);
}

global_fixture::global_fixture() { framework::register_observer(*this); }

namespace ut_detail {

namespace {

// The suite registrations go into: the top of the stack, or the master suite once it is empty.
test_suite& current_registration_suite() {
  auto& store = auto_test_unit_registrar::curr_ts_store();
  if (store.empty())
    return framework::master_test_suite();
  return *store.back();
}

struct registrar_store {
  std::list<test_suite*> suites;
  bool seeded = false;
};

registrar_store& s_registrar_store() {
  static registrar_store store;
  return store;
}

} // namespace

void reset_registrar_store() {
  registrar_store& store = s_registrar_store();
  store.suites.clear();
  store.seeded = false;
}

std::list<test_suite*>& auto_test_unit_registrar::curr_ts_store() {
  registrar_store& store = s_registrar_store();
  if (!store.seeded) {
    store.suites.push_back(&framework::master_test_suite());
    store.seeded = true;
  }
  return store.suites;
}

auto_test_unit_registrar::auto_test_unit_registrar(test_unit* unit, unsigned long expected_failures,
                                                   unsigned timeout, run_state state) {
  current_registration_suite().add(unit, expected_failures, timeout, state);
}

auto_test_unit_registrar::auto_test_unit_registrar(const char* name, void (*body)(),
                                                   const char* file, std::size_t line,
                                                   unsigned long expected_failures,
                                                   unsigned timeout, run_state state)
    : auto_test_unit_registrar(new test_case(name, body, file, line), expected_failures, timeout,
                               state) {}

auto_test_unit_registrar::auto_test_unit_registrar(const_string suite_name, const_string file,
                                                   std::size_t line) {
  test_suite& parent = current_registration_suite();
  const unsigned long existing = parent.get(suite_name);
  test_suite* ts;
  if (existing != invalid_test_unit_id) {
    ts = &framework::get<test_suite>(existing);
  } else {
    ts = new test_suite(suite_name, file, line);
    parent.add(ts, 0, 0);
  }
  curr_ts_store().push_back(ts);
}

auto_test_unit_registrar::auto_test_unit_registrar(const test_unit_generator& generator) {
  current_registration_suite().add(generator, 0);
}

auto_test_unit_registrar::auto_test_unit_registrar(int) {
  auto& store = curr_ts_store();
  if (!store.empty())
    store.pop_back();
}

std::string normalize_test_case_name(const_string name) {
  return name.front() == '&' ? name.trim_left(1).str() : name.str();
}

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
