// Tests of the debugger support: tracer detection under a real tracer, breaking, and starting
// the just-in-time debugger through a fake debugger script.
#include <ormel/test/debug.hpp>
#include <ormel/test/execution_monitor.hpp>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace debug = ormel::debug;

namespace {

// Runs body in a child process that asks to be traced by this process; returns its exit code.
// Stops for SIGTRAP are counted and the child is continued.
int run_traced(int (*body)(), int* traps) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    ::_exit(body());
  }
  for (;;) {
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status))
      return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
      return 128 + WTERMSIG(status);
    if (WIFSTOPPED(status) && WSTOPSIG(status) == SIGTRAP && traps)
      ++*traps;
    ::ptrace(PTRACE_CONT, child, nullptr, nullptr);
  }
}

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sets the debugger template and the fake debugger's log for one test.
class jit_debugger : public ::testing::Test {
protected:
  const std::string log_ = ::testing::TempDir() + "fake_debugger.log";
  const std::string script_ = ORMEL_TEST_DATA_DIR "/fake_debugger.sh";

  void SetUp() override {
    ::setenv("FAKE_DEBUGGER_LOG", log_.c_str(), 1);
    ::unsetenv("FAKE_DEBUGGER_MODE");
    std::remove(log_.c_str());
  }
  void TearDown() override { ::unsetenv(debug::jit_debugger_variable); }

  void set_template(const std::string& tmpl) {
    ::setenv(debug::jit_debugger_variable, tmpl.c_str(), 1);
  }
  std::vector<std::string> logged_arguments() {
    std::istringstream in(read_file(log_));
    std::vector<std::string> words;
    for (std::string line; std::getline(in, line);)
      words.push_back(line);
    return words;
  }
};

} // namespace

TEST(debug, not_traced_by_default) { EXPECT_FALSE(debug::under_debugger()); }

TEST(debug, traced_process_sees_its_debugger) {
  const int code = run_traced(
      [] {
        if (!debug::under_debugger())
          return 1;
        ::setenv(debug::jit_debugger_variable, "/bin/true %d %d", 1);
        return debug::attach_debugger(false) ? 2 : 0; // already attached: false at once
      },
      nullptr);
  EXPECT_EQ(code, 0);
}

// The monitor's answer belongs to the process that asked: a child traced right after fork, while
// its parent's "no debugger" is still fresh, runs without catching system errors.
TEST(debug, a_child_traced_after_fork_asks_again) {
  ormel::execution_monitor parent;
  parent.execute([] { return 0; });
  ASSERT_TRUE(parent.catch_system_errors);
  EXPECT_EQ(run_traced(
                [] {
                  ormel::execution_monitor child;
                  child.execute([] { return 0; });
                  return child.catch_system_errors ? 1 : 0;
                },
                nullptr),
            0);
}

TEST(debug, debugger_break_stops_in_the_tracer) {
  int traps = 0;
  EXPECT_EQ(run_traced(
                [] {
                  debug::debugger_break();
                  return 0;
                },
                &traps),
            0);
  EXPECT_EQ(traps, 1);
}

TEST_F(jit_debugger, unset_template_starts_nothing) {
  ::unsetenv(debug::jit_debugger_variable);
  EXPECT_FALSE(debug::attach_debugger(false));
}

TEST_F(jit_debugger, receives_pid_and_an_inherited_descriptor_in_order) {
  set_template(script_ + " -p %d --event %ld");
  ASSERT_TRUE(debug::attach_debugger(false));
  const std::vector<std::string> args = logged_arguments();
  ASSERT_EQ(args.size(), 4u);
  EXPECT_EQ(args[0], "-p");
  EXPECT_EQ(args[1], std::to_string(::getpid()));
  EXPECT_EQ(args[2], "--event");
  EXPECT_GT(std::stoi(args[3]), 2); // a descriptor of its own, not a standard stream
  // The event was closed afterwards: no descriptor leaks from attach_debugger.
  EXPECT_EQ(::fcntl(std::stoi(args[3]), F_GETFD), -1);
}

TEST_F(jit_debugger, closing_the_descriptor_also_signals) {
  ::setenv("FAKE_DEBUGGER_MODE", "close", 1);
  set_template(script_ + " %u %u");
  EXPECT_TRUE(debug::attach_debugger(false));
  EXPECT_EQ(logged_arguments().size(), 2u);
}

TEST_F(jit_debugger, words_are_split_without_a_shell) {
  set_template(script_ + " '100%% sure' \"a  b\" $HOME;x %d %d");
  ASSERT_TRUE(debug::attach_debugger(false));
  const std::vector<std::string> args = logged_arguments();
  ASSERT_EQ(args.size(), 5u);
  EXPECT_EQ(args[0], "100% sure");
  EXPECT_EQ(args[1], "a  b");
  EXPECT_EQ(args[2], "$HOME;x");
}

TEST_F(jit_debugger, malformed_templates_start_nothing) {
  for (const std::string& tmpl :
       {script_ + " %d", script_ + " %d %d %d", script_ + " %s %d", script_ + " %d %x",
        script_ + " %n %d", script_ + " %d %d %", script_ + " %d %" + std::string(250, '9') + "d",
        script_ + std::string(200, ' ') + "%d %d", std::string("/nonexistent/debugger %d %d"),
        std::string("%d %d")}) {
    set_template(tmpl);
    EXPECT_FALSE(debug::attach_debugger(false)) << tmpl;
    EXPECT_EQ(read_file(log_), "") << tmpl;
  }
}

TEST(debug, platform_stubs_do_nothing) {
  debug::detect_memory_leaks(true);
  debug::break_memory_alloc(12);
  EXPECT_EQ(debug::set_debugger("gdb"), "");
  EXPECT_EQ(
      debug::set_debugger("anything", debug::dbg_starter([](const debug::dbg_startup_info&) {})),
      "");
}
