// unit_test_log_formatter: the interface through which the log hands what it shows to a formatter.
#ifndef ORMEL_TEST_UNIT_TEST_LOG_FORMATTER_HPP
#define ORMEL_TEST_UNIT_TEST_LOG_FORMATTER_HPP

#include <ormel/config.hpp>
#include <ormel/test/detail/levels.hpp>
#include <ormel/test/utils/basic_cstring.hpp>
#include <ormel/test/utils/lazy_ostream.hpp>

#include <cstdint>
#include <ostream>
#include <string>

namespace ormel {
namespace unit_test {

class test_unit;

// The entry being written: its source file (with forward slashes), line and level.
struct ORMEL_TEST_DECL log_entry_data {
  std::string file_name;
  std::uint32_t line_num = 0;
  log_level level = log_nothing;
};

// The last checkpoint. file_name is only viewed, so it must be text that lives for the whole
// run; an empty file_name means that no checkpoint was set.
struct ORMEL_TEST_DECL log_checkpoint_data {
  const_string file_name;
  std::uint32_t line_num = 0;
  std::string message;
};

// Created with new and owned by the log once installed. The log calls log_start (and maybe
// log_build_info) first and log_finish last; an entry is always log_entry_start, one or more
// log_entry_value, then any log_entry_context, then log_entry_finish, with no other call in
// between.
class ORMEL_TEST_DECL unit_test_log_formatter {
public:
  enum log_entry_types {
    entry_info = 0,
    entry_message = 1,
    entry_warning = 2,
    entry_error = 3,
    entry_fatal_error = 4
  };

  virtual ~unit_test_log_formatter();

  virtual void log_start(std::ostream& output, unsigned long case_count) = 0;
  virtual void log_finish(std::ostream& output) = 0;
  virtual void log_build_info(std::ostream& output) = 0;

  virtual void test_unit_start(std::ostream& output, const test_unit& unit) = 0;
  // elapsed: microseconds, 0 when not measured (test suites).
  virtual void test_unit_finish(std::ostream& output, const test_unit& unit,
                                unsigned long elapsed) = 0;
  virtual void test_unit_skipped(std::ostream& output, const test_unit& unit) = 0;
  // A test case that started and then skipped itself, for reason. By default the same as a unit
  // that was not run.
  virtual void test_case_skipped(std::ostream& output, const test_unit& unit, const_string reason);

  // text: the exception's message.
  virtual void log_exception(std::ostream& output, const log_checkpoint_data& checkpoint,
                             const_string text) = 0;

  virtual void log_entry_start(std::ostream& output, const log_entry_data& entry,
                               log_entry_types kind) = 0;
  virtual void log_entry_value(std::ostream& output, const_string value) = 0;
  // Renders the value into a string and passes it to the text overload.
  virtual void log_entry_value(std::ostream& output, const lazy_ostream& value);
  // One context message in force when a warning or failure is logged, outermost first, between
  // the entry's last value and its finish. By default it is not shown.
  virtual void log_entry_context(std::ostream& output, const_string message);
  virtual void log_entry_finish(std::ostream& output) = 0;
};

} // namespace unit_test
} // namespace ormel

#endif
