// The framework's state: the registry of test units, the observers and the current test case.
#ifndef ORMEL_TEST_IMPL_FRAMEWORK_IPP
#define ORMEL_TEST_IMPL_FRAMEWORK_IPP

#include <ormel/test/framework.hpp>
#include <ormel/test/test_observer.hpp>
#include <ormel/test/unit_test_suite.hpp>

#include <functional>
#include <map>
#include <set>

namespace ormel {
namespace unit_test {
namespace framework {

namespace {

// Increasing priority, ties broken by address.
struct priority_order {
  bool operator()(test_observer* a, test_observer* b) const {
    int const pa = a->priority();
    int const pb = b->priority();
    return pa < pb || (pa == pb && std::less<test_observer*>()(a, b));
  }
};

// Set while the state object deletes the remaining units at program end, so that their
// destructors do not reach back into it.
bool s_state_destroyed = false;

class framework_impl : public test_tree_visitor {
public:
  ~framework_impl() override {
    s_state_destroyed = true;
    delete_all_units();
  }

  // Suites (the lower ids) first, then test cases. The entry goes before the unit, so that the
  // loop ends even for a unit whose id field was tampered with.
  void delete_all_units() {
    while (!registry.empty()) {
      auto const first = registry.begin();
      unsigned long const id = first->first;
      test_unit* const tu = first->second;
      registry.erase(first);
      if (unit_type_of(id) == unit_type_suite)
        delete static_cast<test_suite*>(tu);
      else
        delete static_cast<test_case*>(tu);
    }
  }

  template <typename Unit>
  void record(Unit* tu, unsigned long& next_id, unsigned long limit, char const* registered,
              char const* exhausted) {
    if (tu->id != invalid_test_unit_id)
      throw setup_error(registered);
    if (next_id == limit)
      throw setup_error(exhausted);
    registry.emplace(next_id, tu);
    tu->id = next_id++;
  }

  test_case const* find_case(unsigned long id) const {
    auto const it = registry.find(id);
    return it != registry.end() && unit_type_of(id) == unit_type_case
               ? static_cast<test_case const*>(it->second)
               : nullptr;
  }

  template <typename Event> void notify(Event const& event) {
    for (test_observer* to : observers)
      event(*to);
  }

  master_test_suite_t* master_suite = nullptr;
  unsigned long current_test_case_id = invalid_test_unit_id;
  // The unit of current_test_case_id, kept so that current_test_case() needs no lookup.
  test_case const* current_case = nullptr;
  std::map<unsigned long, test_unit*> registry;
  unsigned long next_test_case_id = first_test_case_id;
  unsigned long next_test_suite_id = first_test_suite_id;
  bool initialized = false;
  std::set<test_observer*, priority_order> observers;
};

framework_impl& s_frk_impl() {
  static framework_impl the_impl;
  return the_impl;
}

} // namespace

setup_error::setup_error(const_string message) : std::runtime_error(message.str()) {}

internal_error::internal_error(const_string message) : std::runtime_error(message.str()) {}

bool is_initialized() { return s_frk_impl().initialized; }

void register_test_unit(test_suite* ts) {
  framework_impl& impl = s_frk_impl();
  impl.record(ts, impl.next_test_suite_id, test_suite_id_limit, "test suite already registered",
              "too many test suites");
}

void register_test_unit(test_case* tc) {
  framework_impl& impl = s_frk_impl();
  impl.record(tc, impl.next_test_case_id, test_case_id_limit, "test case already registered",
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
  auto const it = impl.registry.find(tu->id);
  if (it != impl.registry.end() && it->second == tu)
    impl.registry.erase(it);
}

void clear() {
  s_frk_impl().delete_all_units();
  unit_test::ut_detail::reset_registrar_store();
}

void register_observer(test_observer& to) { s_frk_impl().observers.insert(&to); }

void deregister_observer(test_observer& to) { s_frk_impl().observers.erase(&to); }

void reset_observers() { s_frk_impl().observers.clear(); }

master_test_suite_t& master_test_suite() {
  framework_impl& impl = s_frk_impl();
  if (!impl.master_suite)
    impl.master_suite = new master_test_suite_t;
  return *impl.master_suite;
}

test_case const& current_test_case() {
  test_case const* tc = s_frk_impl().current_case;
  if (!tc)
    throw internal_error("Invalid test unit id");
  return *tc;
}

test_unit& get(unsigned long id, test_unit_type type) {
  framework_impl& impl = s_frk_impl();
  auto const it = impl.registry.find(id);
  if (it == impl.registry.end())
    throw internal_error("Invalid test unit id");
  if ((it->second->type & type) == 0)
    throw internal_error("Invalid test unit type");
  return *it->second;
}

void assertion_result(bool passed) {
  s_frk_impl().notify([passed](test_observer& to) { to.assertion_result(passed); });
}

void exception_caught(execution_exception const& ex) {
  s_frk_impl().notify([&ex](test_observer& to) { to.exception_caught(ex); });
}

void test_unit_aborted(test_unit const& tu) {
  s_frk_impl().notify([&tu](test_observer& to) { to.test_unit_aborted(tu); });
}

} // namespace framework

namespace ut_detail {

current_test_case_scope::current_test_case_scope(test_case const& tc) {
  framework::framework_impl& impl = framework::s_frk_impl();
  m_previous_id = impl.current_test_case_id;
  impl.current_test_case_id = tc.id;
  impl.current_case = &tc;
}

current_test_case_scope::~current_test_case_scope() {
  framework::framework_impl& impl = framework::s_frk_impl();
  // The previous case may have been deleted meanwhile; then none is current.
  impl.current_case = impl.find_case(m_previous_id);
  impl.current_test_case_id = impl.current_case ? m_previous_id : invalid_test_unit_id;
}

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
