// Debugger support on Linux: tracer detection, breaking, and the just-in-time debugger start.
#ifndef ORMEL_TEST_IMPL_DEBUG_IPP
#define ORMEL_TEST_IMPL_DEBUG_IPP

#include "ormel/test/debug.hpp"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace ormel {
namespace debug {

namespace {

// The longest command line the template may expand to, as the platform's registry value had.
constexpr std::size_t max_command_line = 200;

// A descriptor closed on every path out of the scope that owns it.
class unique_fd {
public:
  explicit unique_fd(int fd = -1) noexcept : fd_(fd) {}
  unique_fd(const unique_fd&) = delete;
  unique_fd& operator=(const unique_fd&) = delete;
  ~unique_fd() { reset(); }

  int get() const noexcept { return fd_; }
  void reset(int fd = -1) noexcept {
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = fd;
  }

private:
  int fd_;
};

// The pipe that stands for the event: the debugger inherits the write end and writes to it or
// closes it once attached; the read end stays with this process only.
struct attach_event {
  unique_fd read_end;
  unique_fd write_end;

  bool create() {
    int fds[2];
    if (::pipe(fds) != 0)
      return false;
    read_end.reset(fds[0]);
    write_end.reset(fds[1]);
    return ::fcntl(fds[0], F_SETFD, FD_CLOEXEC) == 0;
  }
};

// Expands a template with exactly two integer conversions (%d, %i or %u, with optional flags,
// width and length modifier) and any number of "%%". Returns false for any other conversion, a
// different count, or an expansion longer than max_command_line - 1 characters.
bool expand_template(const char* tmpl, const long long (&values)[2], std::string& out) {
  int used = 0;
  out.clear();
  for (const char* p = tmpl; *p; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    if (p[1] == '%') {
      out += '%';
      ++p;
      continue;
    }
    std::string spec = "%";
    const char* q = p + 1;
    while (*q && std::strchr("-+ #0", *q))
      spec += *q++;
    while (std::isdigit(static_cast<unsigned char>(*q)))
      spec += *q++;
    while (*q && std::strchr("hlzjt", *q))
      ++q; // the value is always passed as long long
    if (*q != 'd' && *q != 'i' && *q != 'u')
      return false;
    if (used == 2 || spec.size() > 8)
      return false;
    spec += "ll";
    spec += *q;
    char field[max_command_line + 1];
    const int n = std::snprintf(field, sizeof field, spec.c_str(), values[used++]);
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof field)
      return false;
    out += field;
    p = q;
  }
  return used == 2 && out.size() < max_command_line;
}

// Splits a command line into words at white space; single and double quotes group words.
std::vector<std::string> split_words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  char quote = 0;
  for (char c : line) {
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        word += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      in_word = true;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      if (in_word)
        words.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word)
    words.push_back(word);
  return words;
}

// Starts the command without a shell; the write end of the event is inherited.
bool start_debugger(const std::vector<std::string>& words) {
  if (words.empty())
    return false;
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (const std::string& w : words)
    argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  return ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0;
}

// Waits until the event is written to or its last write end is closed.
bool wait_for_signal(int read_end) {
  pollfd pfd{read_end, POLLIN, 0};
  for (;;) {
    const int n = ::poll(&pfd, 1, jit_debugger_wait_seconds * 1000);
    if (n > 0)
      return true;
    if (n == 0 || errno != EINTR)
      return false;
  }
}

} // namespace

bool under_debugger() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.compare(0, 10, "TracerPid:") == 0)
      return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
  return false;
}

void debugger_break() { std::raise(SIGTRAP); }

bool attach_debugger(bool break_after) {
  if (under_debugger())
    return false;

  attach_event event;
  if (!event.create())
    return false;

  const char* tmpl = std::getenv(jit_debugger_variable);
  if (!tmpl || std::strlen(tmpl) >= max_command_line)
    return false;

  std::string command_line;
  const long long values[2] = {static_cast<long long>(::getpid()), event.write_end.get()};
  if (!expand_template(tmpl, values, command_line))
    return false;

  if (!start_debugger(split_words(command_line)))
    return false;
  // Only the debugger holds the write end now, so its exit or close also ends the wait.
  event.write_end.reset();
  if (!wait_for_signal(event.read_end.get()))
    return false;

  if (break_after)
    debugger_break();
  return true;
}

void detect_memory_leaks(bool) {}

void break_memory_alloc(long) {}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the public signature takes it by value
std::string set_debugger(unit_test::const_string, dbg_starter) { return std::string(); }

} // namespace debug
} // namespace ormel

#endif
