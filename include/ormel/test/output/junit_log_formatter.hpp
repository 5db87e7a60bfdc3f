// junit_log_formatter: the log as one JUnit XML document, the form CI servers read.
#ifndef ORMEL_TEST_OUTPUT_JUNIT_LOG_FORMATTER_HPP
#define ORMEL_TEST_OUTPUT_JUNIT_LOG_FORMATTER_HPP

#include <ormel/config.hpp>
#include <ormel/test/output/compiler_log_formatter.hpp>
#include <ormel/test/test_observer.hpp>
#include <ormel/test/unit_test_log_formatter.hpp>
#include <ormel/test/utils/singleton.hpp>

#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace ormel {
namespace unit_test {

namespace ut_detail {

// What the JUnit document says about a run. An observer (registered by framework::init when a
// JUnit document is asked for) for the test cases' times and exceptions; the log's text of each
// case comes from junit_log_formatter. The document is written when the run ends: to the log
// stream by the formatter (--log_format=JUNIT) and to every file added here (XML_OUTPUT_FILE).
//
// The document: a testsuites element with the counts of the run, then one testsuite element
// for each suite with test cases that were to run (in registration order; cases left out by
// --run_test or by sharding are not listed), with one testcase element each:
//   classname  the suite path as --run_test writes it (the master suite's name for its own
//              cases), name, time in seconds, file and line when known;
//   failure    a failed case: message = the first failed check's text, content = the log's text
//              of every failed check;
//   error      a case that ended with an exception or a system error: message = its text;
//   skipped    a case that was to run and did not (failed dependency, run aborted);
//   system-out everything the log showed for the case.
// A case whose failures were all expected passes. Text is escaped, and bytes that XML 1.0
// cannot carry (control characters, malformed UTF-8) become U+FFFD.
class ORMEL_TEST_DECL junit_collector final : public test_observer,
                                              public singleton<junit_collector> {
public:
  void test_start(unsigned long case_count) override;
  void test_finish() override;
  void test_unit_start(const test_unit& unit) override;
  void test_unit_finish(const test_unit& unit, unsigned long elapsed) override;
  void exception_caught(const execution_exception& ex) override;
  // After the results collector and the log, so that the document sees their final state.
  int priority() override { return 2; }

  // The document is also written to output when the run ends; output must outlive the run.
  void add_file(std::ostream& output);
  // Writes the document for the tree as it stands to every added file (test_finish does).
  void write_files() const;
  // Writes the document for the tree as it stands.
  void write(std::ostream& output) const;

  // Text the log showed while the current test case ran (dropped outside a test case);
  // failed: the text of a failed check or of an exception, whose message (the entry's values
  // without the position) becomes the failure's message when it is the case's first.
  void add_text(const std::string& text, bool failed, const std::string& message = std::string());

private:
  friend class singleton<junit_collector>;
  junit_collector() = default;

  struct case_record {
    unsigned long elapsed = 0;
    std::string out;      // everything the log showed
    std::string failures; // the text of the failed checks
    std::string message;  // the first failed check's values
    std::string exception;
    bool has_exception = false;
  };

  std::map<unsigned long, case_record> cases_;
  unsigned long current_ = 0; // the id of the running test case, 0 when none
  std::vector<std::ostream*> files_;
};

} // namespace ut_detail

namespace output {

// Captures the log's entries, rendered as the human-readable log renders them, for the JUnit
// document, and writes the document to the log stream when the log finishes. With an inner
// formatter (the log's own format when the document goes to a file as well), every call is
// also passed on to it, so that the log looks as it would without the document.
class ORMEL_TEST_DECL junit_log_formatter : public unit_test_log_formatter {
public:
  explicit junit_log_formatter(std::unique_ptr<unit_test_log_formatter> inner = nullptr);

  void log_start(std::ostream& output, unsigned long case_count) override;
  void log_finish(std::ostream& output) override;
  void log_build_info(std::ostream& output) override;

  void test_unit_start(std::ostream& output, const test_unit& unit) override;
  void test_unit_finish(std::ostream& output, const test_unit& unit,
                        unsigned long elapsed) override;
  void test_unit_skipped(std::ostream& output, const test_unit& unit) override;
  void test_case_skipped(std::ostream& output, const test_unit& unit, const_string reason) override;

  void log_exception(std::ostream& output, const log_checkpoint_data& checkpoint,
                     const_string text) override;

  void log_entry_start(std::ostream& output, const log_entry_data& entry,
                       log_entry_types kind) override;
  void log_entry_value(std::ostream& output, const_string value) override;
  void log_entry_value(std::ostream& output, const lazy_ostream& value) override;
  void log_entry_context(std::ostream& output, const_string message) override;
  void log_entry_finish(std::ostream& output) override;

private:
  std::unique_ptr<unit_test_log_formatter> inner_;
  compiler_log_formatter text_{false};
  std::ostringstream entry_;
  std::string values_; // the entry's values alone
  bool entry_failed_ = false;
};

} // namespace output
} // namespace unit_test
} // namespace ormel

#endif
