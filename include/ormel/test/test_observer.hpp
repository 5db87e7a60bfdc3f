// test_observer: the interface of everything that listens to the events of a test run.
#ifndef ORMEL_TEST_TEST_OBSERVER_HPP
#define ORMEL_TEST_TEST_OBSERVER_HPP

#include <ormel/config.hpp>
#include <ormel/test/execution_monitor.hpp>
#include <ormel/test/utils/basic_cstring.hpp>

namespace ormel {
namespace unit_test {

class test_unit;

// Every operation defaults to doing nothing. Observers are notified in increasing priority(),
// ties broken by address; priority() must not change while the observer is registered.
class ORMEL_TEST_DECL test_observer {
public:
  // Once per top-level run, with the number of enabled test cases in the subtree.
  virtual void test_start(unsigned long /*case_count*/) {}
  virtual void test_finish() {}
  // A test case ended with a fatal error; the run stops after its test_unit_finish.
  virtual void test_aborted() {}

  virtual void test_unit_start(const test_unit&) {}
  // elapsed: microseconds for a test case, 0 for a suite.
  virtual void test_unit_finish(const test_unit&, unsigned long /*elapsed*/) {}
  virtual void test_unit_skipped(const test_unit&) {}
  // The running test case skipped itself (ORMEL_TEST_SKIP); its test_unit_finish follows.
  virtual void test_case_skipped(const test_unit&, const_string /*reason*/) {}
  virtual void test_unit_aborted(const test_unit&) {}

  virtual void assertion_result(bool /*passed*/) {}
  virtual void exception_caught(const execution_exception&) {}

  virtual int priority() { return 0; }

  // Whether this observer uses the elapsed time that test_unit_finish passes for a test case.
  // When no registered observer does, the framework does not read the processor clock for the
  // test case and passes 0.
  virtual bool needs_elapsed() { return true; }

  virtual ~test_observer() = default;
};

} // namespace unit_test
} // namespace ormel

#endif
