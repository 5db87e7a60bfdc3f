// Helpers of the test tree, framework and monitor tests: a clean framework per test, an observer
// and a visitor that record what they are told.
#ifndef ORMEL_TESTS_UNIT_TEST_TREE_HELPERS_HPP
#define ORMEL_TESTS_UNIT_TEST_TREE_HELPERS_HPP

#include <ormel/test/framework.hpp>
#include <ormel/test/test_observer.hpp>
#include <ormel/test/unit_test_parameters.hpp>
#include <ormel/test/unit_test_suite.hpp>

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ormel_test {

namespace ut = ormel::unit_test;

// Every test starts and ends with an empty registry, no observers and the default parameters
// (so no shuffling).
class fresh_framework : public ::testing::Test {
protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }

  static void reset() {
    ut::framework::clear();
    ut::framework::reset_observers();
    ut::runtime_config::init(nullptr, nullptr);
  }

  // Reads the parameters from these options, as a test program's command line. The strings
  // are kept until the next call, since text parameters point into them.
  static void configure(std::vector<std::string> options) {
    static std::vector<std::string> kept;
    kept = std::move(options);
    std::vector<char*> argv{const_cast<char*>("prog")};
    for (std::string& o : kept)
      argv.push_back(&o[0]);
    argv.push_back(nullptr);
    int argc = static_cast<int>(argv.size()) - 1;
    ut::runtime_config::init(&argc, argv.data());
  }
};

inline ut::test_case* make_case(
    const char* name, std::function<void()> body = [] {}) {
  return new ut::test_case(name, ut::callback0<ut::ut_detail::unused>(std::move(body)));
}

// The text of the exception f throws as E, or "nothing thrown".
template <typename E, typename F> std::string error_of(F f) {
  try {
    f();
  } catch (const E& e) {
    return e.what();
  }
  return "nothing thrown";
}

// Writes each event as "event:unit name" (or "event:value") into a shared journal, prefixed
// with the observer's label when it has one.
class recording_observer : public ut::test_observer {
public:
  explicit recording_observer(std::vector<std::string>& journal, std::string label = "",
                              int priority = 0)
      : journal_(journal), label_(std::move(label)), priority_(priority) {}

  void test_unit_aborted(const ut::test_unit& tu) override { note("aborted", tu.name.get()); }
  void assertion_result(bool passed) override { note("assertion", passed ? "pass" : "fail"); }
  void exception_caught(const ormel::execution_exception& ex) override {
    note("caught", std::to_string(ex.code()));
  }
  int priority() override { return priority_; }

private:
  void note(const char* event, const std::string& what) {
    journal_.push_back((label_.empty() ? "" : label_ + " ") + event + ":" + what);
  }

  std::vector<std::string>& journal_;
  std::string label_;
  int priority_;
};

// Records the walk as "start:S", "visit:c", "finish:S". Refuses to enter the suites in refuse;
// a visit of a case in abort_at throws test_being_aborted, one in fail_at std::runtime_error.
class recording_visitor : public ut::test_tree_visitor {
public:
  explicit recording_visitor(std::vector<std::string>& journal) : journal_(journal) {}

  void visit(const ut::test_case& tc) override {
    journal_.push_back("visit:" + tc.name.get());
    if (abort_at.count(tc.name.get()))
      throw ut::test_being_aborted();
    if (fail_at.count(tc.name.get()))
      throw std::runtime_error("visit failed");
  }
  bool test_suite_start(const ut::test_suite& ts) override {
    journal_.push_back("start:" + ts.name.get());
    return refuse.count(ts.name.get()) == 0;
  }
  void test_suite_finish(const ut::test_suite& ts) override {
    journal_.push_back("finish:" + ts.name.get());
  }

  std::set<std::string> refuse;
  std::set<std::string> abort_at;
  std::set<std::string> fail_at;

private:
  std::vector<std::string>& journal_;
};

} // namespace ormel_test

#endif
