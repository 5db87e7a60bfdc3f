// A fixture for the testing tools' own tests: an initialised framework, the log in its
// human-readable form into a string, an assertion counter and a current test case.
#ifndef ORMEL_TESTS_UNIT_INTERACTION_TEST_HELPERS_HPP
#define ORMEL_TESTS_UNIT_INTERACTION_TEST_HELPERS_HPP

#include <ormel/test/framework.hpp>
#include <ormel/test/unit_test_log.hpp>
#include <ormel/test/unit_test_parameters.hpp>
#include <ormel/test/unit_test_suite.hpp>

#include <deque>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace ut = ormel::unit_test;

class assertion_counter : public ut::test_observer {
public:
  void assertion_result(bool passed) override { ++(passed ? passed_count : failed_count); }
  int passed_count = 0;
  int failed_count = 0;
};

class logged_fixture : public ::testing::Test {
protected:
  static bool accept_all() { return true; }
  // Initialises the framework with these options (once per program: later calls only read
  // the options anew). The parameters view the arguments, so these live to the end.
  static void init_with(const std::string& option = std::string()) {
    static std::deque<std::string> arguments;
    std::string& arg0 = arguments.emplace_back("unit_test");
    std::string& arg1 = arguments.emplace_back(option);
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    int argc = option.empty() ? 1 : 2;
    if (!ut::framework::is_initialized())
      ut::framework::init(&accept_all, argc, argv);
    else
      ut::runtime_config::init(&argc, argv);
  }

  void SetUp() override {
    init_with();
    ut::unit_test_log.set_stream(log_);
    ut::unit_test_log.set_format(ut::HRF);
    ut::unit_test_log.set_threshold_level(ut::log_successes);
    ut::framework::register_observer(counter_);
    ut::framework::master_test_suite().add(tc_);
    scope_ = std::make_unique<ut::ut_detail::current_test_case_scope>(*tc_);
  }
  void TearDown() override {
    scope_.reset();
    ut::framework::deregister_observer(counter_);
    ut::unit_test_log.set_threshold_level(ut::log_errors);
    ut::unit_test_log.set_stream(std::cout);
  }

  // The log so far, emptied.
  std::string take_log() {
    std::string text = log_.str();
    log_.str(std::string());
    return text;
  }

  std::ostringstream log_;
  assertion_counter counter_;
  ut::test_case* tc_ = new ut::test_case("case", ut::callback0<>([] {}));
  std::unique_ptr<ut::ut_detail::current_test_case_scope> scope_;
};

#endif
