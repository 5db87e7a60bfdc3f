// The progress monitor: the bar of a run, its scale and its marks.
#ifndef ORMEL_TEST_IMPL_PROGRESS_MONITOR_IPP
#define ORMEL_TEST_IMPL_PROGRESS_MONITOR_IPP

#include "ormel/test/progress_monitor.hpp"

#include <ormel/test/unit_test_suite.hpp>

#include <cstdint>
#include <iostream>
#include <memory>

namespace ormel {
namespace unit_test {

namespace {

// 51 marks under a 51-character scale; the bar is finished with a newline when every expected
// test case has been counted.
class progress_bar {
public:
  progress_bar(std::ostream& stream, unsigned long expected)
      : stream_(stream), expected_(static_cast<std::uint32_t>(expected)) {
    stream_ << leading_[0] << "0%   10   20   30   40   50   60   70   80   90   100%\n"
            << leading_[1] << "|----|----|----|----|----|----|----|----|----|----|" << std::endl
            << leading_[2];
    if (expected_ == 0)
      expected_ = 1;
  }

  void add(std::uint32_t n) {
    // A finished bar takes no more marks: nothing may follow its closing newline.
    if (count_ >= expected_)
      return;
    count_ += n;
    if (count_ < next_mark_count_)
      return;

    const auto needed = static_cast<std::uint32_t>(double(count_) / expected_ * 50);
    do {
      stream_ << '*' << std::flush;
      ++marks_;
    } while (marks_ < needed);
    next_mark_count_ = static_cast<std::uint32_t>(double(marks_) / 50 * expected_);

    if (count_ == expected_) {
      if (marks_ <= 50)
        stream_ << '*';
      stream_ << std::endl;
    }
  }

  // The number that completes the bar.
  std::uint32_t remaining() const { return count_ < expected_ ? expected_ - count_ : 0; }

private:
  std::ostream& stream_;
  const char* const leading_[3] = {"\n", "", ""};
  std::uint32_t count_ = 0;
  std::uint32_t expected_;
  std::uint32_t next_mark_count_ = 0;
  std::uint32_t marks_ = 0;
};

struct progress_monitor_impl {
  std::ostream* stream = &std::cout;
  std::unique_ptr<progress_bar> bar;
};

progress_monitor_impl& s_pm_impl() {
  static progress_monitor_impl impl;
  return impl;
}

void add_to_bar(std::uint32_t n) {
  if (progress_bar* bar = s_pm_impl().bar.get())
    bar->add(n);
}

} // namespace

progress_monitor_t::~progress_monitor_t() = default;

void progress_monitor_t::test_start(unsigned long case_count) {
  progress_monitor_impl& s = s_pm_impl();
  s.bar = std::make_unique<progress_bar>(*s.stream, case_count);
}

// The test case being aborted is finished right after this; the run then ends. Completing the
// bar here ends its line before the log reports the abort, and the finish adds nothing more.
void progress_monitor_t::test_aborted() {
  if (progress_bar* bar = s_pm_impl().bar.get())
    bar->add(bar->remaining());
}

void progress_monitor_t::test_unit_finish(const test_unit& unit, unsigned long) {
  if (unit.type == unit_type_case)
    add_to_bar(1);
}

void progress_monitor_t::test_unit_skipped(const test_unit& unit) {
  test_case_counter counter;
  traverse_test_tree(unit.id, counter);
  add_to_bar(static_cast<std::uint32_t>(counter.count));
}

void progress_monitor_t::set_stream(std::ostream& str) { s_pm_impl().stream = &str; }

} // namespace unit_test
} // namespace ormel

#endif
