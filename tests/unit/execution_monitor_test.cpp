// Tests of the execution monitor: results, the translation table, pass-through and the buffer.
#include <ormel/test/execution_monitor.hpp>

#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <ios>
#include <new>
#include <stdexcept>
#include <string>
#include <typeinfo>

using ormel::execution_exception;
using ormel::execution_monitor;
namespace ut = ormel::unit_test;

namespace {

struct user_runtime_error : std::runtime_error {
  user_runtime_error() : std::runtime_error("user runtime") {}
};
struct user_exception : std::exception {
  const char* what() const noexcept override { return "user exception"; }
};
struct user_out_of_range : std::out_of_range {
  user_out_of_range() : std::out_of_range("user range") {}
};
struct unrelated {};

// Runs a throwing callable through a fresh monitor and returns the exception it raised.
execution_exception translate(const std::function<void()>& thrower) {
  execution_monitor monitor;
  try {
    monitor.execute(ut::callback0<int>([&] {
      thrower();
      return 0;
    }));
  } catch (const execution_exception& e) {
    return e;
  }
  ADD_FAILURE() << "nothing was raised";
  return execution_exception(execution_exception::no_error, "");
}

const char* const c_string = "plain";
const char* const null_c_string = nullptr;

} // namespace

TEST(execution_monitor, returns_the_callable_result) {
  execution_monitor monitor;
  for (int r : {0, 7, -1, 200})
    EXPECT_EQ(monitor.execute(ut::callback0<int>([r] { return r; })), r);
}

TEST(execution_monitor, defaults) {
  execution_monitor monitor;
  EXPECT_TRUE(monitor.catch_system_errors);
  EXPECT_FALSE(monitor.auto_start_dbg);
  EXPECT_EQ(monitor.timeout, 0);
  EXPECT_TRUE(monitor.use_alt_stack);
  EXPECT_FALSE(monitor.detect_fp_exceptions);
}

TEST(execution_monitor, translates_every_row_of_its_table) {
  struct row {
    const char* name;
    std::function<void()> thrower;
    std::string expected;
  };
  const std::bad_alloc bad_alloc;
  const std::bad_cast bad_cast;
  const std::bad_typeid bad_typeid;
  const std::bad_exception bad_exception;
  const std::ios_base::failure io_failure("io");
  const row rows[] = {
      {"C string", [] { throw c_string; }, "C string: plain"},
      {"null C string", [] { throw null_c_string; }, "C string: (null)"},
      {"std::string", [] { throw std::string("text"); }, "std::string: text"},
      {"bad_alloc", [] { throw std::bad_alloc(); },
       std::string("std::bad_alloc: ") + bad_alloc.what()},
      {"bad_array_new_length", [] { throw std::bad_array_new_length(); },
       std::string("std::bad_alloc: ") + std::bad_array_new_length().what()},
      {"bad_cast", [] { throw std::bad_cast(); }, std::string("std::bad_cast: ") + bad_cast.what()},
      {"bad_typeid", [] { throw std::bad_typeid(); },
       std::string("std::bad_typeid: ") + bad_typeid.what()},
      {"bad_exception", [] { throw std::bad_exception(); },
       std::string("std::bad_exception: ") + bad_exception.what()},
      {"domain_error", [] { throw std::domain_error("d"); }, "std::domain_error: d"},
      {"invalid_argument", [] { throw std::invalid_argument("i"); }, "std::invalid_argument: i"},
      {"length_error", [] { throw std::length_error("l"); }, "std::length_error: l"},
      {"out_of_range", [] { throw std::out_of_range("o"); }, "std::out_of_range: o"},
      {"range_error", [] { throw std::range_error("r"); }, "std::range_error: r"},
      {"overflow_error", [] { throw std::overflow_error("ov"); }, "std::overflow_error: ov"},
      {"underflow_error", [] { throw std::underflow_error("u"); }, "std::underflow_error: u"},
      {"logic_error", [] { throw std::logic_error("lo"); }, "std::logic_error: lo"},
      {"runtime_error", [] { throw std::runtime_error("bad"); }, "std::runtime_error: bad"},
      {"exception", [] { throw std::exception(); }, "std::exception: std::exception"},
      {"user runtime_error", [] { throw user_runtime_error(); },
       "std::runtime_error: user runtime"},
      {"user out_of_range", [] { throw user_out_of_range(); }, "std::out_of_range: user range"},
      {"user exception", [] { throw user_exception(); }, "std::exception: user exception"},
      {"ios failure", [] { throw std::ios_base::failure("io"); },
       std::string("std::runtime_error: ") + io_failure.what()},
      {"int", [] { throw 42; }, "unknown type"},
      {"unrelated class", [] { throw unrelated(); }, "unknown type"},
      {"system_error",
       [] {
         errno = ENOENT;
         throw ormel::system_error("fopen(name)");
       },
       std::string("system_error produced by: fopen(name): ") + std::strerror(ENOENT)},
  };
  for (const row& r : rows) {
    const execution_exception e = translate(r.thrower);
    EXPECT_EQ(e.code(), execution_exception::cpp_exception_error) << r.name;
    EXPECT_EQ(e.what(), r.expected) << r.name;
  }
}

TEST(execution_monitor, absorbs_aborts_and_passes_its_own_exception_unchanged) {
  execution_monitor monitor;
  EXPECT_EQ(monitor.execute(ut::callback0<int>([]() -> int { throw ormel::execution_aborted(); })),
            0);
  EXPECT_EQ(monitor.execute(ut::callback0<int>(
                []() -> int { throw ormel::detail::system_signal_exception(); })),
            0);

  static const char text[] = "fatal text";
  try {
    monitor.execute(ut::callback0<int>(
        []() -> int { throw execution_exception(execution_exception::user_fatal_error, text); }));
    FAIL() << "nothing was raised";
  } catch (const execution_exception& e) {
    EXPECT_EQ(e.code(), execution_exception::user_fatal_error);
    EXPECT_EQ(e.what().begin(), text);
    EXPECT_EQ(e.what(), "fatal text");
  }
}

TEST(execution_monitor, cuts_long_messages_to_the_buffer) {
  const std::string long_text(2000, 'x');
  const execution_exception e = translate([&] { throw std::runtime_error(long_text); });
  EXPECT_EQ(e.what().size(), 511u);
  EXPECT_EQ(e.what().end()[0], '\0');
  EXPECT_EQ(e.what(), ("std::runtime_error: " + long_text).substr(0, 511));
}

TEST(execution_monitor, the_next_report_overwrites_the_message) {
  const execution_exception first = translate([] { throw std::string("first"); });
  const char* const where = first.what().begin();
  const execution_exception second = translate([] { throw std::string("second"); });
  EXPECT_EQ(second.what().begin(), where);
}

TEST(execution_monitor, error_codes_are_fixed) {
  EXPECT_EQ(execution_exception::no_error, 0);
  EXPECT_EQ(execution_exception::cpp_exception_error, 205);
  EXPECT_EQ(execution_exception::system_error, 210);
  EXPECT_EQ(execution_exception::timeout_error, 215);
  EXPECT_EQ(execution_exception::user_fatal_error, 220);
  EXPECT_EQ(execution_exception::system_fatal_error, 225);
  EXPECT_EQ(sizeof(execution_exception::error_code), 4u);
  EXPECT_TRUE(std::is_trivially_copyable<execution_exception>::value);
  EXPECT_TRUE(std::is_trivially_destructible<execution_exception>::value);
}

TEST(execution_monitor, a_translator_chain_runs_the_callable) {
  execution_monitor monitor;
  std::string seen;
  monitor.register_exception_translator<unrelated>([&](const unrelated&) { seen += "inner;"; });
  monitor.register_exception_translator<std::runtime_error>([&](const std::runtime_error& e) {
    seen += e.what();
    throw std::string("translated");
  });
  EXPECT_EQ(monitor.execute(ut::callback0<int>([] { return 9; })), 9);

  EXPECT_EQ(monitor.execute(ut::callback0<int>([]() -> int { throw unrelated(); })), 0);
  EXPECT_EQ(seen, "inner;");

  try {
    monitor.execute(ut::callback0<int>([]() -> int { throw std::runtime_error("boom"); }));
    FAIL() << "nothing was raised";
  } catch (const execution_exception& e) {
    EXPECT_EQ(e.what(), "std::string: translated");
  }
  EXPECT_EQ(seen, "inner;boom");
}
