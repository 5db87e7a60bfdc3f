// unit_test_log_t: the test log, an observer of the run and the builder of log entries.
#ifndef ORMEL_TEST_UNIT_TEST_LOG_HPP
#define ORMEL_TEST_UNIT_TEST_LOG_HPP

#include <ormel/config.hpp>
#include <ormel/test/detail/levels.hpp>
#include <ormel/test/detail/pass_blockers.hpp>
#include <ormel/test/detail/source_position.hpp>
#include <ormel/test/detail/thread_role.hpp>
#include <ormel/test/execution_monitor.hpp>
#include <ormel/test/test_observer.hpp>
#include <ormel/test/unit_test_log_formatter.hpp>
#include <ormel/test/utils/basic_cstring.hpp>
#include <ormel/test/utils/lazy_ostream.hpp>
#include <ormel/test/utils/singleton.hpp>
#include <ormel/test/utils/stream_state_saver.hpp>

#include <cstdint>
#include <memory>
#include <ostream>

namespace ormel {
namespace unit_test {

namespace log {

// Opens an entry at a source position. The file name is only viewed until the entry is started
// at its first shown value, so it must stay valid until the entry ends (a literal does).
struct begin {
  begin(const_string file, std::uint32_t line) noexcept : file_name(file), line_num(line) {}

  const_string file_name;
  std::uint32_t line_num;
};

// Closes the entry in progress.
struct end {};

} // namespace log

namespace ut_detail {

// The part of the log's state that every check touches. It is constant-initialized, so the
// inline entry operations below reach it without a call or a first-use test: an entry that is
// not shown costs a few stores and one compare. The rest of the state (formatter, the records
// handed to the formatter) is created on first use inside the library, and the records are
// filled from these fields only when an entry starts or an exception is logged.
struct log_hot_state {
  log_level threshold_level = log_errors;
  // An entry has been started at the formatter and not finished yet.
  bool entry_in_progress = false;

  // The open entry: the position of the last log::begin and the level set since. A passed check
  // whose entry shows nothing sets passed_check alone, which stands for both (its site, at
  // log_successes) until the next begin or level settles it: one store in place of four.
  const source_position* passed_check = nullptr;
  log_level entry_level = log_nothing;
  source_position begun{};

  // The checkpoint: a check site, the marked record (a checkpoint set without a message), the
  // library's record of a message checkpoint, or null for none.
  const source_position* checkpoint = nullptr;
  source_position marked{};

  // The log stream and its format state when it became the log stream, put back by every
  // log::begin; null until the log's state is first used. The stream's std::ios_base, the virtual
  // base that put_back writes, reached without the base's offset: a passing check puts the
  // format back through it. The log's state keeps the stream as a std::ostream for writing.
  std::ios_base* stream = nullptr;
  stream_format format{};

  log_level open_level() const noexcept { return passed_check ? log_successes : entry_level; }
  const source_position& open_position() const noexcept {
    return passed_check ? *passed_check : begun;
  }
  // Makes the open entry's position and level the fields of their own.
  void settle() noexcept {
    if (passed_check) {
      begun = *passed_check;
      entry_level = log_successes;
      passed_check = nullptr;
    }
  }
};

ORMEL_SYMBOL_EXPORT inline log_hot_state s_log_hot;

// What unit_test_log(level) returns: values streamed into it go to the log, and the collector
// that holds the last flag closes the entry when it dies. A copy takes the flag over, so an
// entry is closed once.
class entry_value_collector {
public:
  entry_value_collector() noexcept = default;
  entry_value_collector(const entry_value_collector& other) noexcept : last_(other.last_) {
    other.last_ = false;
  }
  entry_value_collector& operator=(const entry_value_collector&) = delete;
  inline ~entry_value_collector();

  inline const entry_value_collector& operator<<(const lazy_ostream& value) const;
  inline const entry_value_collector& operator<<(const_string value) const;

private:
  mutable bool last_ = true;
};

} // namespace ut_detail

// The one log of the process. It has no data: its state is ut_detail::s_log_hot and a record
// of the library's own.
class ORMEL_TEST_DECL unit_test_log_t final : public test_observer,
                                              public singleton<unit_test_log_t> {
public:
  // Defined in the library, so that a test file emits none of it.
  ~unit_test_log_t() override;
  void test_start(unsigned long case_count) override;
  void test_finish() override;
  void test_aborted() override;
  void test_unit_start(const test_unit& unit) override;
  void test_unit_finish(const test_unit& unit, unsigned long elapsed) override;
  void test_unit_skipped(const test_unit& unit) override;
  void test_case_skipped(const test_unit& unit, const_string reason) override;
  void test_unit_aborted(const test_unit&) override {}
  void assertion_result(bool) override {}
  void exception_caught(const execution_exception& ex) override;
  int priority() override { return 1; }
  // The formatter is given a test case's time only when test units are logged.
  bool needs_elapsed() override { return ut_detail::s_log_hot.threshold_level <= log_test_units; }

  // The three setters are ignored while an entry is in progress. The stream is not owned;
  // its format state is taken now and put back before every entry, when another stream is
  // set and at exit, so it must outlive the log or be replaced before it dies.
  void set_stream(std::ostream& str);
  // invalid_log_level is ignored.
  void set_threshold_level(log_level lev);
  // HRF installs a compiler_log_formatter, JUNIT a junit_log_formatter, any other value an
  // xml_log_formatter.
  void set_format(output_format f);
  // Takes ownership of f (not null) and deletes the previous formatter.
  void set_formatter(unit_test_log_formatter* f);

  // The checkpoint views file and copies msg; file must live for the whole run. Only the thread
  // that runs the tests sets it.
  void set_checkpoint(const_string file, unsigned line, const_string msg = const_string());

  unit_test_log_t& operator<<(const log::begin& b);
  unit_test_log_t& operator<<(const log::end&);
  unit_test_log_t& operator<<(log_level lev);
  // A value is shown when the entry's level reaches the threshold and the value is not empty.
  unit_test_log_t& operator<<(const_string value);
  unit_test_log_t& operator<<(const lazy_ostream& value);
  // Sets the entry's level; the returned collector closes the entry.
  ut_detail::entry_value_collector operator()(log_level lev);

  // An entry from a thread other than the one running the tests, written whole under the log's
  // lock: foreign_begin takes the lock, foreign_end finishes the entry and gives the lock back.
  void foreign_begin(const_string file, unsigned line, log_level lev);
  void foreign_value(const_string value);
  void foreign_value(const lazy_ostream& value);
  void foreign_end();

  // Starts the open entry at the formatter on first need; false when its level is not one
  // that makes entries (log_test_units, log_nothing, invalid_log_level).
  bool log_entry_start();

  // Whether values of an entry at lev pass the threshold. When they do not, a producer may leave
  // the values out of the entry (and skip building them): the entry shows nothing either way.
  static bool shows(log_level lev) noexcept { return lev >= ut_detail::s_log_hot.threshold_level; }

private:
  friend class singleton<unit_test_log_t>;
  unit_test_log_t() = default;

  // Static, so that the inline operations need no object.
  static bool start_entry();
  static void finish_entry();
  static void set_checkpoint_message(const_string file, unsigned line, const_string msg);
  void write_value(const_string value);
  void write_value(const lazy_ostream& value);
};

namespace {
[[maybe_unused]] unit_test_log_t& unit_test_log = unit_test_log_t::instance();
} // namespace

namespace ut_detail {
// The formatter set_format installs for f.
ORMEL_TEST_DECL std::unique_ptr<unit_test_log_formatter> make_log_formatter(output_format f);
} // namespace ut_detail

// '/' for a backslash, c otherwise.
inline char set_unix_slash(char c) noexcept { return c == '\\' ? '/' : c; }

inline void unit_test_log_t::set_checkpoint(const_string file, unsigned line, const_string msg) {
  if (!ut_detail::on_test_thread())
    return;
  if (!msg.is_empty()) {
    set_checkpoint_message(file, line, msg);
    return;
  }
  ut_detail::log_hot_state& s = ut_detail::s_log_hot;
  s.marked = ut_detail::source_position(file.begin(), file.size(), line);
  s.checkpoint = &s.marked;
}

inline unit_test_log_t& unit_test_log_t::operator<<(const log::begin& b) {
  ut_detail::log_hot_state& s = ut_detail::s_log_hot;
  if (s.entry_in_progress) {
    finish_entry();
    // finish_entry clears the flag; clearing it here too lets the compiler see that no entry is
    // in progress, so a log::end that follows with nothing shown tests nothing.
    s.entry_in_progress = false;
  }
  // Format changes made on the stream since the last entry must not carry over into this one.
  if (s.stream)
    s.format.put_back(*s.stream);
  s.begun = ut_detail::source_position(b.file_name.begin(), b.file_name.size(), b.line_num);
  s.passed_check = nullptr;
  s.entry_level = log_nothing;
  return *this;
}

inline unit_test_log_t& unit_test_log_t::operator<<(const log::end&) {
  if (ut_detail::s_log_hot.entry_in_progress)
    finish_entry();
  return *this;
}

inline unit_test_log_t& unit_test_log_t::operator<<(log_level lev) {
  ut_detail::log_hot_state& s = ut_detail::s_log_hot;
  s.settle();
  s.entry_level = lev;
  return *this;
}

inline unit_test_log_t& unit_test_log_t::operator<<(const_string value) {
  const ut_detail::log_hot_state& s = ut_detail::s_log_hot;
  if (s.open_level() >= s.threshold_level && !value.is_empty() && log_entry_start())
    write_value(value);
  return *this;
}

inline unit_test_log_t& unit_test_log_t::operator<<(const lazy_ostream& value) {
  const ut_detail::log_hot_state& s = ut_detail::s_log_hot;
  if (s.open_level() >= s.threshold_level && !value.empty() && log_entry_start())
    write_value(value);
  return *this;
}

inline ut_detail::entry_value_collector unit_test_log_t::operator()(log_level lev) {
  *this << lev;
  return ut_detail::entry_value_collector();
}

inline bool unit_test_log_t::log_entry_start() {
  return ut_detail::s_log_hot.entry_in_progress || start_entry();
}

namespace ut_detail {

inline entry_value_collector::~entry_value_collector() {
  if (last_)
    unit_test_log_t::instance() << log::end();
}

inline const entry_value_collector&
entry_value_collector::operator<<(const lazy_ostream& value) const {
  unit_test_log_t::instance() << value;
  return *this;
}

inline const entry_value_collector& entry_value_collector::operator<<(const_string value) const {
  unit_test_log_t::instance() << value;
  return *this;
}

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
