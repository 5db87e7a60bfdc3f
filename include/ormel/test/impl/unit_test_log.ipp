// The unit test log: its state, configuration, entry start and observer callbacks.
#ifndef ORMEL_TEST_IMPL_UNIT_TEST_LOG_IPP
#define ORMEL_TEST_IMPL_UNIT_TEST_LOG_IPP

#include <ormel/test/output/compiler_log_formatter.hpp>
#include <ormel/test/output/xml_log_formatter.hpp>
#include <ormel/test/unit_test_log.hpp>
#include <ormel/test/unit_test_parameters.hpp>

#include <algorithm>
#include <iostream>

namespace ormel {
namespace unit_test {

namespace ut_detail {

unit_test_log_impl::unit_test_log_impl()
    : stream(&std::cout), stream_state_saver(std::make_unique<unit_test::stream_state_saver>(std::cout)),
      threshold_level(log_errors), log_formatter(std::make_unique<output::compiler_log_formatter>()),
      entry_in_progress(false) {
  entry_data.file_name.reserve(200);
}

unit_test_log_impl::~unit_test_log_impl() = default;

} // namespace ut_detail

namespace {

ut_detail::unit_test_log_impl& state() { return ut_detail::s_log_impl(); }

} // namespace

void unit_test_log_t::set_stream(std::ostream& str) {
  ut_detail::unit_test_log_impl& s = state();
  if (s.entry_in_progress)
    return;
  s.stream = &str;
  // The fresh saver is taken before the previous one puts its stream back.
  s.stream_state_saver = std::make_unique<stream_state_saver>(str);
}

void unit_test_log_t::set_threshold_level(log_level lev) {
  ut_detail::unit_test_log_impl& s = state();
  if (s.entry_in_progress || lev == invalid_log_level)
    return;
  s.threshold_level = lev;
}

void unit_test_log_t::set_format(output_format f) {
  if (state().entry_in_progress)
    return;
  if (f == HRF)
    set_formatter(new output::compiler_log_formatter);
  else
    set_formatter(new output::xml_log_formatter);
}

void unit_test_log_t::set_formatter(unit_test_log_formatter* f) { state().log_formatter.reset(f); }

bool unit_test_log_t::start_entry() {
  ut_detail::unit_test_log_impl& s = state();
  unit_test_log_formatter::log_entry_types kind;
  switch (s.entry_data.level) {
  case log_successes:
    kind = unit_test_log_formatter::entry_info;
    break;
  case log_messages:
    kind = unit_test_log_formatter::entry_message;
    break;
  case log_warnings:
    kind = unit_test_log_formatter::entry_warning;
    break;
  case log_errors:
  case log_cpp_exceptions:
  case log_system_errors:
    kind = unit_test_log_formatter::entry_error;
    break;
  case log_fatal_errors:
    kind = unit_test_log_formatter::entry_fatal_error;
    break;
  default:
    return false;
  }

  s.entry_data.file_name.assign(s.entry_file.begin(), s.entry_file.end());
  std::transform(s.entry_data.file_name.begin(), s.entry_data.file_name.end(),
                 s.entry_data.file_name.begin(), set_unix_slash);
  s.log_formatter->log_entry_start(*s.stream, s.entry_data, kind);
  s.entry_in_progress = true;
  return true;
}

void unit_test_log_t::finish_entry() {
  ut_detail::unit_test_log_impl& s = state();
  s.log_formatter->log_entry_finish(*s.stream);
  s.entry_in_progress = false;
}

void unit_test_log_t::test_start(unsigned long case_count) {
  ut_detail::unit_test_log_impl& s = state();
  if (s.threshold_level == log_nothing)
    return;
  s.log_formatter->log_start(*s.stream, case_count);
  if (runtime_config::show_build_info())
    s.log_formatter->log_build_info(*s.stream);
  s.entry_in_progress = false;
}

void unit_test_log_t::test_finish() {
  ut_detail::unit_test_log_impl& s = state();
  if (s.threshold_level == log_nothing)
    return;
  s.log_formatter->log_finish(*s.stream);
  s.stream->flush();
}

void unit_test_log_t::test_aborted() {
  *this << log::begin("ormel/test/impl/unit_test_log.ipp", __LINE__) << log_messages
        << "Test is aborted" << log::end();
}

void unit_test_log_t::test_unit_start(test_unit const& unit) {
  ut_detail::unit_test_log_impl& s = state();
  if (s.threshold_level > log_test_units)
    return;
  if (s.entry_in_progress)
    finish_entry();
  s.log_formatter->test_unit_start(*s.stream, unit);
}

void unit_test_log_t::test_unit_finish(test_unit const& unit, unsigned long elapsed) {
  ut_detail::unit_test_log_impl& s = state();
  if (s.threshold_level > log_test_units)
    return;
  s.checkpoint_data.file_name.clear();
  s.checkpoint_data.line_num = 0;
  s.checkpoint_data.message.clear();
  if (s.entry_in_progress)
    finish_entry();
  s.log_formatter->test_unit_finish(*s.stream, unit, elapsed);
}

void unit_test_log_t::test_unit_skipped(test_unit const& unit) {
  ut_detail::unit_test_log_impl& s = state();
  if (s.threshold_level > log_test_units)
    return;
  if (s.entry_in_progress)
    finish_entry();
  s.log_formatter->test_unit_skipped(*s.stream, unit);
}

void unit_test_log_t::exception_caught(execution_exception const& ex) {
  ut_detail::unit_test_log_impl& s = state();
  log_level const level = ex.code() <= execution_exception::cpp_exception_error ? log_cpp_exceptions
                          : ex.code() <= execution_exception::timeout_error     ? log_system_errors
                                                                                : log_fatal_errors;
  if (level < s.threshold_level)
    return;
  if (s.entry_in_progress)
    finish_entry();
  s.log_formatter->log_exception(*s.stream, s.checkpoint_data, ex.what());
}

} // namespace unit_test
} // namespace ormel

#endif
