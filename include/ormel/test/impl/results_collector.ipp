// The results collector: the records of a run, their roll-up and the dependency check.
#ifndef ORMEL_TEST_IMPL_RESULTS_COLLECTOR_IPP
#define ORMEL_TEST_IMPL_RESULTS_COLLECTOR_IPP

#include "ormel/test/results_collector.hpp"

#include <ormel/test/detail/own_positions.hpp>
#include <ormel/test/detail/pass_blockers.hpp>
#include <ormel/test/framework.hpp>
#include <ormel/test/unit_test_log.hpp>
#include <ormel/test/unit_test_suite.hpp>

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <vector>

namespace ormel {
namespace unit_test {

void test_results::clear() noexcept { *this = test_results(); }

bool test_results::passed() const noexcept {
  return !skipped && test_cases_failed == 0 && assertions_failed <= expected_failures && !aborted;
}

int test_results::result_code() const noexcept {
  if (passed())
    return success_code;
  return assertions_failed > expected_failures || skipped ? test_failure_code
                                                          : exception_failure_code;
}

test_results& test_results::operator+=(const test_results& other) noexcept {
  assertions_passed += other.assertions_passed;
  assertions_failed += other.assertions_failed;
  test_cases_passed += other.test_cases_passed;
  test_cases_failed += other.test_cases_failed;
  test_cases_skipped += other.test_cases_skipped;
  test_cases_aborted += other.test_cases_aborted;
  return *this;
}

namespace {

struct results_collector_impl {
  // One record per unit id; a missing id gets a fresh record on lookup. The ids handed out to
  // units have theirs in id order, one deque per kind of unit (no allocation per record, and a
  // deque that grows keeps its records in place); any other id has its record in others.
  std::deque<test_results> suites;
  std::deque<test_results> cases;
  std::unordered_map<unsigned long, test_results> others;
  // Records of the test cases started and not yet finished, innermost last; the back one is
  // ut_detail::s_rc_current_case.
  std::vector<test_results*> running_cases;
  // The reasons of the test cases that skipped themselves.
  std::unordered_map<unsigned long, std::string> skip_reasons;

  void set_running_cases_back() {
    ut_detail::s_rc_current_case = running_cases.empty() ? nullptr : running_cases.back();
    ut_detail::set_pass_blocker(ut_detail::blocker_no_running_case, running_cases.empty());
  }
};

results_collector_impl& s_rc_impl() {
  static results_collector_impl impl;
  return impl;
}

test_results& record(unsigned long id) {
  results_collector_impl& s = s_rc_impl();
  const test_unit_type type = unit_type_of(id);
  const unsigned long first = type == unit_type_suite ? first_test_suite_id : first_test_case_id;
  if (id < first || id >= ut_detail::next_unit_id(type))
    return s.others[id];
  std::deque<test_results>& records = type == unit_type_suite ? s.suites : s.cases;
  const std::size_t index = id - first;
  if (index >= records.size())
    records.resize(index + 1);
  return records[index];
}

// Adds the members of one suite into its record: test cases one by one, nested suites (already
// rolled up when they finished) as a whole.
class results_collect_helper : public test_tree_visitor {
public:
  results_collect_helper(test_results& tr, const test_unit& ts) : tr_(tr), ts_(ts) {}

  void visit(const test_case& tc) override {
    const test_results& tr = record(tc.id);
    tr_ += tr;
    if (tr.passed()) {
      ++tr_.test_cases_passed;
    } else if (tr.skipped) {
      ++tr_.test_cases_skipped;
    } else {
      ++tr_.test_cases_failed;
      if (tr.aborted)
        ++tr_.test_cases_aborted;
    }
  }

  bool test_suite_start(const test_suite& ts) override {
    if (&ts == &ts_)
      return true;
    tr_ += record(ts.id);
    return false;
  }

private:
  test_results& tr_;
  const test_unit& ts_;
};

// An advisory entry about a test case that does not change its results.
void log_case_message(const test_unit& tc, const_string text, const ut_detail::own_position& at) {
  unit_test_log << log::begin(at.file_name(), at.line) << log_messages << "Test case "
                << const_string(tc.name.get()) << text << log::end();
}

} // namespace

results_collector_t::~results_collector_t() = default;

void results_collector_t::test_start(unsigned long) {
  results_collector_impl& s = s_rc_impl();
  s.running_cases.clear();
  s.set_running_cases_back();
  s.suites.clear();
  s.cases.clear();
  s.others.clear();
  s.skip_reasons.clear();
}

void results_collector_t::test_unit_start(const test_unit& unit) {
  test_results& tr = record(unit.id);
  tr.clear();
  tr.skipped = false;
  tr.expected_failures = static_cast<std::uint32_t>(unit.expected_failures);
  if (unit.type == unit_type_case) {
    results_collector_impl& s = s_rc_impl();
    s.running_cases.push_back(&tr);
    s.set_running_cases_back();
  }
}

void results_collector_t::test_unit_finish(const test_unit& unit, unsigned long) {
  test_results& tr = record(unit.id);

  if (unit.type == unit_type_suite) {
    results_collect_helper helper(tr, unit);
    traverse_test_tree(unit.id, helper);
    return;
  }

  results_collector_impl& s = s_rc_impl();
  if (!s.running_cases.empty() && s.running_cases.back() == &tr) {
    s.running_cases.pop_back();
    s.set_running_cases_back();
  }

  if (tr.aborted || tr.skipped)
    return;
  if (tr.assertions_failed < tr.expected_failures)
    log_case_message(unit, " has fewer failures than expected",
                     ut_detail::own_positions::results_collector::fewer_failures);
  if (tr.assertions_failed == 0 && tr.assertions_passed == 0)
    log_case_message(unit, " doesn't include any assertions",
                     ut_detail::own_positions::results_collector::no_assertions);
}

void results_collector_t::test_unit_skipped(const test_unit& unit) {
  if (unit.type != unit_type_suite)
    return;
  test_case_counter counter;
  traverse_test_tree(unit.id, counter);
  test_results& tr = record(unit.id);
  tr.clear();
  tr.test_cases_skipped += static_cast<std::uint32_t>(counter.count);
}

void results_collector_t::test_case_skipped(const test_unit& unit, const_string reason) {
  record(unit.id).skipped = true;
  s_rc_impl().skip_reasons[unit.id] = reason.is_empty() ? "no reason given" : reason.str();
}

void results_collector_t::test_unit_aborted(const test_unit& unit) {
  record(unit.id).aborted = true;
}

void results_collector_t::exception_caught(const execution_exception&) {
  ++current_case_results().assertions_failed;
}

const test_results& results_collector_t::results(unsigned long id) const { return record(id); }

const std::string& results_collector_t::skip_reason(unsigned long id) const {
  static const std::string none;
  const auto& reasons = s_rc_impl().skip_reasons;
  const auto it = reasons.find(id);
  return it == reasons.end() ? none : it->second;
}

test_results& results_collector_t::framework_case_results() {
  return record(framework::current_test_case().id);
}

bool test_unit::check_dependencies() const {
  return std::all_of(dependencies.begin(), dependencies.end(),
                     [](unsigned long dep) { return results_collector.results(dep).passed(); });
}

} // namespace unit_test
} // namespace ormel

#endif
