// The progress monitor: the bar of a run, its scale and its marks.
#ifndef ORMEL_TEST_IMPL_PROGRESS_MONITOR_IPP
#define ORMEL_TEST_IMPL_PROGRESS_MONITOR_IPP

#include <ormel/test/progress_monitor.hpp>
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
      : m_stream(stream), m_expected(static_cast<std::uint32_t>(expected)) {
    m_stream << m_leading[0] << "0%   10   20   30   40   50   60   70   80   90   100%\n"
             << m_leading[1] << "|----|----|----|----|----|----|----|----|----|----|" << std::endl
             << m_leading[2];
    if (m_expected == 0)
      m_expected = 1;
  }

  void add(std::uint32_t n) {
    // A finished bar takes no more marks: nothing may follow its closing newline.
    if (m_count >= m_expected)
      return;
    m_count += n;
    if (m_count < m_next_mark_count)
      return;

    auto const needed = static_cast<std::uint32_t>(double(m_count) / m_expected * 50);
    do {
      m_stream << '*' << std::flush;
      ++m_marks;
    } while (m_marks < needed);
    m_next_mark_count = static_cast<std::uint32_t>(double(m_marks) / 50 * m_expected);

    if (m_count == m_expected) {
      if (m_marks <= 50)
        m_stream << '*';
      m_stream << std::endl;
    }
  }

  // The number that completes the bar.
  std::uint32_t remaining() const { return m_count < m_expected ? m_expected - m_count : 0; }

private:
  std::ostream& m_stream;
  char const* const m_leading[3] = {"\n", "", ""};
  std::uint32_t m_count = 0;
  std::uint32_t m_expected;
  std::uint32_t m_next_mark_count = 0;
  std::uint32_t m_marks = 0;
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

void progress_monitor_t::test_unit_finish(test_unit const& unit, unsigned long) {
  if (unit.type == unit_type_case)
    add_to_bar(1);
}

void progress_monitor_t::test_unit_skipped(test_unit const& unit) {
  test_case_counter counter;
  traverse_test_tree(unit.id, counter);
  add_to_bar(static_cast<std::uint32_t>(counter.count));
}

void progress_monitor_t::set_stream(std::ostream& str) { s_pm_impl().stream = &str; }

} // namespace unit_test
} // namespace ormel

#endif
