// The unit test log: its state, configuration, entry start and observer callbacks.
#ifndef ORMEL_TEST_IMPL_UNIT_TEST_LOG_IPP
#define ORMEL_TEST_IMPL_UNIT_TEST_LOG_IPP

#include "ormel/test/unit_test_log.hpp"

#include <ormel/test/detail/own_positions.hpp>
#include <ormel/test/framework.hpp>
#include <ormel/test/output/compiler_log_formatter.hpp>
#include <ormel/test/output/junit_log_formatter.hpp>
#include <ormel/test/output/xml_log_formatter.hpp>
#include <ormel/test/test_context.hpp>
#include <ormel/test/unit_test_parameters.hpp>
#include <ormel/test/utils/buffered_ostream.hpp>

#include <algorithm>
#include <exception>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace ormel {
namespace unit_test {

namespace {

// The log's state beyond ut_detail::s_log_hot, created on first use.
struct unit_test_log_impl {
  // Declared first, so that it goes last: at exit, after the formatter, the stream gets back its
  // format state of when it became the log stream.
  struct stream_format_restorer {
    stream_format_restorer() noexcept {
      ut_detail::s_log_hot.stream = &std::cout;
      ut_detail::s_log_hot.format = stream_format::of(std::cout);
      ut_detail::set_pass_blocker(ut_detail::blocker_no_log_state, false);
    }
    ~stream_format_restorer() {
      ut_detail::set_pass_blocker(ut_detail::blocker_no_log_state, true);
      ut_detail::s_log_hot.format.put_back(*std::exchange(ut_detail::s_log_hot.stream, nullptr));
    }
    stream_format_restorer(const stream_format_restorer&) = delete;
    stream_format_restorer& operator=(const stream_format_restorer&) = delete;
  } restorer;
  std::ostream* stream = &std::cout;
  std::unique_ptr<unit_test_log_formatter> log_formatter =
      std::make_unique<output::compiler_log_formatter>();
  // Filled from s_log_hot when an entry starts.
  log_entry_data entry_data;
  // Filled from s_log_hot before an exception is logged; holds the checkpoint's message.
  log_checkpoint_data checkpoint_data;
  // The position of a checkpoint set with a message; the message is shown while this record is
  // the checkpoint.
  ut_detail::source_position message_checkpoint;
  // The text of test unit events from the end of one test case body to the start of the next,
  // when nothing but the library writes to the stream meanwhile: one write in place of one per
  // line. Null while a body runs, so that what the body writes and any end of the process in it
  // find the log's text written out.
  std::unique_ptr<buffered_ostream> held;

  // The stream the formatter writes to.
  std::ostream& out() { return held ? *held : *stream; }
  // Holds the text of the events that follow, when nothing else can write in between.
  void hold() {
    if (!held && ut_detail::s_frk_hot.log_and_collector_only)
      held = std::make_unique<buffered_ostream>(*stream);
  }
  // Writes the held text to the stream; the formatter writes to the stream directly again.
  void release() { held.reset(); }

  unit_test_log_impl() { entry_data.file_name.reserve(200); }
  ~unit_test_log_impl() { release(); }
  unit_test_log_impl(const unit_test_log_impl&) = delete;
  unit_test_log_impl& operator=(const unit_test_log_impl&) = delete;
};

unit_test_log_impl& s_log_impl() {
  static unit_test_log_impl impl;
  return impl;
}

ut_detail::log_hot_state& hot() { return ut_detail::s_log_hot; }

// Held by whoever writes to the formatter: the test thread from an entry's start to its finish
// and around every event, another thread for each of its entries. Recursive, because an event
// of the test thread may finish the entry it holds the lock for.
std::recursive_mutex& log_mutex() {
  static std::recursive_mutex mutex;
  return mutex;
}
using log_lock = std::lock_guard<std::recursive_mutex>;

// The entry that another thread is writing.
struct foreign_entry {
  log_entry_data data;
  bool started = false;
};
foreign_entry& this_thread_entry() {
  thread_local foreign_entry entry;
  return entry;
}

// The formatter's kind of an entry at level; false for levels that make no entry.
bool entry_kind(log_level level, unit_test_log_formatter::log_entry_types& kind) {
  switch (level) {
  case log_successes:
    kind = unit_test_log_formatter::entry_info;
    return true;
  case log_messages:
    kind = unit_test_log_formatter::entry_message;
    return true;
  case log_warnings:
    kind = unit_test_log_formatter::entry_warning;
    return true;
  case log_errors:
  case log_cpp_exceptions:
  case log_system_errors:
    kind = unit_test_log_formatter::entry_error;
    return true;
  case log_fatal_errors:
    kind = unit_test_log_formatter::entry_fatal_error;
    return true;
  default:
    return false;
  }
}

// The entry's file with forward slashes.
void set_entry_file(log_entry_data& entry, const_string file) {
  entry.file_name.assign(file.begin(), file.end());
  std::transform(entry.file_name.begin(), entry.file_name.end(), entry.file_name.begin(),
                 set_unix_slash);
}

// The checkpoint as the formatter receives it.
const log_checkpoint_data& checkpoint() {
  unit_test_log_impl& s = s_log_impl();
  log_checkpoint_data& cp = s.checkpoint_data;
  const ut_detail::source_position* const at = hot().checkpoint;
  cp.file_name = at ? at->file_name() : const_string();
  cp.line_num = at ? at->line : 0;
  if (at != &s.message_checkpoint)
    cp.message.clear();
  return cp;
}

// Shown in place of the rest of an entry when writing one of its values threw (a user's
// operator<<): the entry is finished instead of being cut off.
std::string placeholder(const char* what) {
  std::string text = "<the value's operator<< threw";
  if (what)
    text.append(": ").append(what);
  return text += '>';
}

// A value whose operator<< throws is written as the placeholder.
void write_lazy_value(unit_test_log_impl& s, const lazy_ostream& value) {
  std::ostream& out = s.out();
  const std::ios_base::iostate state = out.rdstate();
  try {
    s.log_formatter->log_entry_value(out, value);
  } catch (const std::exception& ex) {
    out.clear(state);
    s.log_formatter->log_entry_value(out, const_string(placeholder(ex.what())));
  } catch (...) {
    out.clear(state);
    s.log_formatter->log_entry_value(out, const_string(placeholder(nullptr)));
  }
}

// Writes out what the log holds before a test case body runs, whatever the threshold, so that
// everything logged so far is on record however the body ends the process.
void write_out_before_body(unit_test_log_impl& s) {
  s.release();
  s.stream->flush();
}

} // namespace

unit_test_log_t::~unit_test_log_t() = default;

void unit_test_log_t::set_stream(std::ostream& str) {
  if (hot().entry_in_progress)
    return;
  unit_test_log_impl& s = s_log_impl();
  s.release();
  s.stream = &str;
  // The fresh format is taken before the previous stream gets its own back.
  const stream_format fresh = stream_format::of(str);
  hot().format.put_back(*hot().stream);
  hot().stream = &str;
  hot().format = fresh;
}

void unit_test_log_t::set_threshold_level(log_level lev) {
  if (hot().entry_in_progress || lev == invalid_log_level)
    return;
  hot().threshold_level = lev;
  ut_detail::set_pass_blocker(ut_detail::blocker_successes_shown, shows(log_successes));
}

void unit_test_log_t::set_format(output_format f) {
  if (hot().entry_in_progress)
    return;
  // One place makes each format's formatter: framework::init also puts one inside the JUnit log.
  set_formatter(ut_detail::make_log_formatter(f).release());
}

void unit_test_log_t::set_formatter(unit_test_log_formatter* f) {
  s_log_impl().release();
  s_log_impl().log_formatter.reset(f);
}

void unit_test_log_t::set_checkpoint_message(const_string file, unsigned line, const_string msg) {
  unit_test_log_impl& s = s_log_impl();
  s.checkpoint_data.message.assign(msg.begin(), msg.size());
  s.message_checkpoint = ut_detail::source_position(file.begin(), file.size(), line);
  hot().checkpoint = &s.message_checkpoint;
}

bool unit_test_log_t::start_entry() {
  unit_test_log_formatter::log_entry_types kind;
  if (!entry_kind(hot().open_level(), kind))
    return false;

  // Given back by finish_entry.
  log_mutex().lock();
  hot().settle();
  unit_test_log_impl& s = s_log_impl();
  log_entry_data& entry = s.entry_data;
  set_entry_file(entry, hot().begun.file_name());
  entry.line_num = hot().begun.line;
  entry.level = hot().entry_level;
  s.release();
  s.log_formatter->log_entry_start(s.out(), entry, kind);
  hot().entry_in_progress = true;
  ut_detail::set_pass_blocker(ut_detail::blocker_entry_in_progress, true);
  return true;
}

void unit_test_log_t::finish_entry() {
  unit_test_log_impl& s = s_log_impl();
  // Warnings and failures carry the context messages in force where they were found.
  if (hot().entry_level >= log_warnings)
    for (const std::string& message : ut_detail::context_messages())
      s.log_formatter->log_entry_context(s.out(), message);
  s.log_formatter->log_entry_finish(s.out());
  hot().entry_in_progress = false;
  ut_detail::set_pass_blocker(ut_detail::blocker_entry_in_progress, false);
  // Warnings and errors are on record at once (entries are never held).
  if (hot().entry_level >= log_warnings)
    s.stream->flush();
  log_mutex().unlock();
}

void unit_test_log_t::foreign_begin(const_string file, unsigned line, log_level lev) {
  log_mutex().lock();
  foreign_entry& entry = this_thread_entry();
  set_entry_file(entry.data, file);
  entry.data.line_num = line;
  entry.data.level = lev;
  entry.started = false;
}

namespace {

// Starts this thread's entry at the formatter on its first shown value.
bool foreign_entry_start(unit_test_log_impl& s, foreign_entry& entry) {
  unit_test_log_formatter::log_entry_types kind;
  if (entry.started)
    return true;
  if (!unit_test_log_t::shows(entry.data.level) || !entry_kind(entry.data.level, kind))
    return false;
  hot().format.put_back(*hot().stream);
  s.release();
  s.log_formatter->log_entry_start(s.out(), entry.data, kind);
  entry.started = true;
  return true;
}

} // namespace

void unit_test_log_t::foreign_value(const_string value) {
  unit_test_log_impl& s = s_log_impl();
  if (!value.is_empty() && foreign_entry_start(s, this_thread_entry()))
    s.log_formatter->log_entry_value(s.out(), value);
}

void unit_test_log_t::foreign_value(const lazy_ostream& value) {
  unit_test_log_impl& s = s_log_impl();
  if (!value.empty() && foreign_entry_start(s, this_thread_entry()))
    write_lazy_value(s, value);
}

void unit_test_log_t::foreign_end() {
  foreign_entry& entry = this_thread_entry();
  if (entry.started) {
    unit_test_log_impl& s = s_log_impl();
    if (entry.data.level >= log_warnings)
      for (const std::string& message : ut_detail::context_messages())
        s.log_formatter->log_entry_context(s.out(), message);
    s.log_formatter->log_entry_finish(s.out());
    if (entry.data.level >= log_warnings)
      s.stream->flush();
    entry.started = false;
  }
  log_mutex().unlock();
}

void unit_test_log_t::write_value(const_string value) {
  unit_test_log_impl& s = s_log_impl();
  s.log_formatter->log_entry_value(s.out(), value);
}

void unit_test_log_t::write_value(const lazy_ostream& value) {
  write_lazy_value(s_log_impl(), value);
}

void unit_test_log_t::test_start(unsigned long case_count) {
  const log_lock guard(log_mutex());
  if (hot().threshold_level == log_nothing)
    return;
  unit_test_log_impl& s = s_log_impl();
  s.hold();
  s.log_formatter->log_start(s.out(), case_count);
  if (runtime_config::show_build_info())
    s.log_formatter->log_build_info(s.out());
  // An entry left open is dropped, and the lock it held with it.
  if (std::exchange(hot().entry_in_progress, false)) {
    ut_detail::set_pass_blocker(ut_detail::blocker_entry_in_progress, false);
    log_mutex().unlock();
  }
}

void unit_test_log_t::test_finish() {
  const log_lock guard(log_mutex());
  if (hot().threshold_level == log_nothing)
    return;
  unit_test_log_impl& s = s_log_impl();
  s.log_formatter->log_finish(s.out());
  s.release();
  s.stream->flush();
}

void unit_test_log_t::test_aborted() {
  const ut_detail::own_position& at = ut_detail::own_positions::unit_test_log::test_aborted;
  *this << log::begin(at.file_name(), at.line) << log_messages << "Test is aborted" << log::end();
}

void unit_test_log_t::test_unit_start(const test_unit& unit) {
  const log_lock guard(log_mutex());
  // A checkpoint left by an earlier unit would be reported for an exception thrown here before
  // the first check, whatever the threshold.
  set_checkpoint(const_string(), 0);
  if (hot().threshold_level > log_test_units) {
    if (unit.type == unit_type_case && hot().threshold_level != log_nothing)
      write_out_before_body(s_log_impl());
    return;
  }
  if (hot().entry_in_progress)
    finish_entry();
  unit_test_log_impl& s = s_log_impl();
  s.hold();
  s.log_formatter->test_unit_start(s.out(), unit);
  if (unit.type == unit_type_case)
    write_out_before_body(s);
}

void unit_test_log_t::test_unit_finish(const test_unit& unit, unsigned long elapsed) {
  const log_lock guard(log_mutex());
  if (hot().threshold_level > log_test_units)
    return;
  set_checkpoint(const_string(), 0);
  if (hot().entry_in_progress)
    finish_entry();
  unit_test_log_impl& s = s_log_impl();
  s.hold();
  s.log_formatter->test_unit_finish(s.out(), unit, elapsed);
}

void unit_test_log_t::test_unit_skipped(const test_unit& unit) {
  const log_lock guard(log_mutex());
  if (hot().threshold_level > log_test_units)
    return;
  if (hot().entry_in_progress)
    finish_entry();
  unit_test_log_impl& s = s_log_impl();
  s.hold();
  s.log_formatter->test_unit_skipped(s.out(), unit);
}

void unit_test_log_t::test_case_skipped(const test_unit& unit, const_string reason) {
  const log_lock guard(log_mutex());
  if (hot().threshold_level > log_test_units)
    return;
  if (hot().entry_in_progress)
    finish_entry();
  unit_test_log_impl& s = s_log_impl();
  s.hold();
  s.log_formatter->test_case_skipped(s.out(), unit, reason);
}

void unit_test_log_t::exception_caught(const execution_exception& ex) {
  const log_lock guard(log_mutex());
  const log_level level = ex.code() <= execution_exception::cpp_exception_error ? log_cpp_exceptions
                          : ex.code() <= execution_exception::timeout_error     ? log_system_errors
                                                                                : log_fatal_errors;
  if (level < hot().threshold_level)
    return;
  if (hot().entry_in_progress)
    finish_entry();
  unit_test_log_impl& s = s_log_impl();
  s.release();
  s.log_formatter->log_exception(s.out(), checkpoint(), ex.what());
  s.stream->flush();
}

namespace ut_detail {

std::unique_ptr<unit_test_log_formatter> make_log_formatter(output_format f) {
  if (f == HRF)
    return std::make_unique<output::compiler_log_formatter>();
  if (f == JUNIT)
    return std::make_unique<output::junit_log_formatter>();
  return std::make_unique<output::xml_log_formatter>();
}

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
