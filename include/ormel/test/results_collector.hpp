// results_collector_t: the score of a test run, one record of counters per test unit.
#ifndef ORMEL_TEST_RESULTS_COLLECTOR_HPP
#define ORMEL_TEST_RESULTS_COLLECTOR_HPP

#include <ormel/config.hpp>
#include <ormel/test/execution_monitor.hpp>
#include <ormel/test/test_observer.hpp>
#include <ormel/test/utils/basic_cstring.hpp>
#include <ormel/test/utils/singleton.hpp>

#include <cstdint>
#include <string>

namespace ormel {
namespace unit_test {

class test_unit;

// Result codes of a test unit and of a test run.
constexpr int success_code = 0;
constexpr int exception_failure_code = 200;
constexpr int test_failure_code = 201;

// The counters of one test unit; a fresh record counts as skipped.
class ORMEL_TEST_DECL test_results {
public:
  // All counters 0, not aborted, skipped.
  void clear() noexcept;
  // Not skipped, not aborted, no failed test case and no more failed assertions than expected.
  bool passed() const noexcept;
  // success_code when passed(); test_failure_code for unexpected assertion failures or a
  // skipped unit; exception_failure_code otherwise.
  int result_code() const noexcept;
  // Adds the assertion and test case counters; expected_failures, aborted and skipped stay.
  test_results& operator+=(const test_results& other) noexcept;

  std::uint32_t assertions_passed = 0;
  // Failed assertions plus one for every exception caught while the unit ran.
  std::uint32_t assertions_failed = 0;
  std::uint32_t expected_failures = 0;
  // Member test cases of a suite; aborted ones also count as failed.
  std::uint32_t test_cases_passed = 0;
  std::uint32_t test_cases_failed = 0;
  std::uint32_t test_cases_skipped = 0;
  std::uint32_t test_cases_aborted = 0;
  bool aborted = false;
  bool skipped = true;
};

namespace ut_detail {

// The record of the innermost test case that was started and not yet finished, or null. It is
// the framework's current test case while one runs, so assertions are charged without a lookup;
// constant-initialized, it is reached without a first-use test.
ORMEL_SYMBOL_EXPORT inline test_results* s_rc_current_case = nullptr;

} // namespace ut_detail

class ORMEL_TEST_DECL results_collector_t final : public test_observer,
                                                  public singleton<results_collector_t> {
public:
  // Defined in the library, so that a test file emits none of it.
  ~results_collector_t() override;
  // Empties the store: every unit starts over.
  void test_start(unsigned long case_count) override;
  void test_unit_start(const test_unit& unit) override;
  // Rolls a suite's members up into it; checks a test case's expectations.
  void test_unit_finish(const test_unit& unit, unsigned long elapsed) override;
  void test_unit_skipped(const test_unit& unit) override;
  // Marks the case skipped and keeps the reason.
  void test_case_skipped(const test_unit& unit, const_string reason) override;
  void test_unit_aborted(const test_unit& unit) override;
  // Charged to the current test case.
  void assertion_result(bool passed) override {
    test_results& tr = current_case_results();
    ++(passed ? tr.assertions_passed : tr.assertions_failed);
  }
  void exception_caught(const execution_exception&) override;
  bool needs_elapsed() override { return false; }

  // The record of id, created fresh when missing; valid until the next test_start.
  const test_results& results(unsigned long id) const;
  // Why the test case skipped itself; empty when it did not.
  const std::string& skip_reason(unsigned long id) const;

private:
  friend class singleton<results_collector_t>;
  results_collector_t() = default;

  static test_results& current_case_results() {
    test_results* tr = ut_detail::s_rc_current_case;
    return tr ? *tr : framework_case_results();
  }
  // The record of framework::current_test_case(), for events outside a started test case.
  static test_results& framework_case_results();
};

namespace {
[[maybe_unused]] results_collector_t& results_collector = results_collector_t::instance();
} // namespace

} // namespace unit_test
} // namespace ormel

#endif
