// The results reporter: its settings and the walk that has each unit's block written.
#ifndef ORMEL_TEST_IMPL_RESULTS_REPORTER_IPP
#define ORMEL_TEST_IMPL_RESULTS_REPORTER_IPP

#include "ormel/test/results_reporter.hpp"

#include <ormel/test/framework.hpp>
#include <ormel/test/output/plain_report_formatter.hpp>
#include <ormel/test/output/xml_report_formatter.hpp>
#include <ormel/test/results_collector.hpp>
#include <ormel/test/unit_test_suite.hpp>
#include <ormel/test/utils/buffered_ostream.hpp>
#include <ormel/test/utils/stream_state_saver.hpp>

#include <iostream>
#include <memory>

namespace ormel {
namespace unit_test {
namespace results_reporter {

namespace {

// The reporter's settings; it is also the visitor that walks the reported tree.
struct results_reporter_impl : test_tree_visitor {
  void visit(const test_case& tc) override {
    formatter->test_unit_report_start(tc, *report);
    formatter->test_unit_report_finish(tc, *report);
  }

  bool test_suite_start(const test_suite& ts) override {
    formatter->test_unit_report_start(ts, *report);
    if (level == detailed_report && !results_collector.results(ts.id).skipped)
      return true;
    formatter->test_unit_report_finish(ts, *report);
    return false;
  }

  void test_suite_finish(const test_suite& ts) override {
    formatter->test_unit_report_finish(ts, *report);
  }

  std::ostream* output = &std::cerr;
  // The stream of the report being made: output, through a buffer.
  std::ostream* report = nullptr;
  std::unique_ptr<unit_test::stream_state_saver> stream_state_saver =
      std::make_unique<unit_test::stream_state_saver>(std::cerr);
  report_level level = confirmation_report;
  std::unique_ptr<format> formatter = std::make_unique<output::plain_report_formatter>();
};

results_reporter_impl& s_rr_impl() {
  static results_reporter_impl impl;
  return impl;
}

} // namespace

void set_stream(std::ostream& str) {
  results_reporter_impl& s = s_rr_impl();
  s.output = &str;
  // The fresh saver is taken before the previous one puts its stream back.
  s.stream_state_saver = std::make_unique<stream_state_saver>(str);
}

std::ostream& get_stream() { return *s_rr_impl().output; }

void set_level(report_level l) {
  if (l != invalid_report_level)
    s_rr_impl().level = l;
}

void set_format(output_format f) {
  if (f == HRF)
    set_format(new output::plain_report_formatter);
  else if (f == XML)
    set_format(new output::xml_report_formatter);
}

void set_format(format* f) {
  if (f)
    s_rr_impl().formatter.reset(f);
}

void make_report(report_level l, unsigned long id) {
  results_reporter_impl& s = s_rr_impl();
  if (l == invalid_report_level)
    l = s.level;
  if (l == no_report)
    return;
  if (id == invalid_test_unit_id)
    id = framework::master_test_suite().id;

  s.stream_state_saver->restore();

  // The visitor reads the level of this report; the configured one comes back afterwards.
  struct level_scope {
    report_level& level;
    const report_level configured;
    ~level_scope() { level = configured; }
  } const scope{s.level, s.level};
  s.level = l;

  // The report goes out in a few large writes, also when a formatter throws: the standard error
  // stream would take one write per output operation.
  {
    buffered_ostream report(*s.output);
    s.report = &report;
    s.formatter->results_report_start(report);
    if (l == confirmation_report)
      s.formatter->do_confirmation_report(framework::get<test_unit>(id), report);
    else
      traverse_test_tree(id, s);
    s.formatter->results_report_finish(report);
  }
  s.output->flush();
}

} // namespace results_reporter
} // namespace unit_test
} // namespace ormel

#endif
