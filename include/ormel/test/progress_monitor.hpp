// progress_monitor_t: an observer that draws a text progress bar of the run.
#ifndef ORMEL_TEST_PROGRESS_MONITOR_HPP
#define ORMEL_TEST_PROGRESS_MONITOR_HPP

#include <ormel/config.hpp>
#include <ormel/test/test_observer.hpp>
#include <ormel/test/utils/singleton.hpp>

#include <ostream>

namespace ormel {
namespace unit_test {

// A scale from 0% to 100% and below it a row of 51 marks that grows as test cases finish.
class ORMEL_TEST_DECL progress_monitor_t final : public test_observer,
                                                 public singleton<progress_monitor_t> {
public:
  // Defined in the library, so that a test file emits none of it.
  ~progress_monitor_t() override;
  // A new bar for case_count test cases, drawn from its scale.
  void test_start(unsigned long case_count) override;
  // The run is cut short: the bar is completed at once and ends its line.
  void test_aborted() override;
  void test_unit_finish(const test_unit& unit, unsigned long elapsed) override;
  // Counts the unit's enabled test cases at once.
  void test_unit_skipped(const test_unit& unit) override;
  bool needs_elapsed() override { return false; }

  // The stream of bars created from now on (not owned); a bar being drawn keeps its own.
  void set_stream(std::ostream& str);

private:
  friend class singleton<progress_monitor_t>;
  progress_monitor_t() = default;
};

namespace {
[[maybe_unused]] progress_monitor_t& progress_monitor = progress_monitor_t::instance();
} // namespace

} // namespace unit_test
} // namespace ormel

#endif
