// Checks from several threads at once: the counts are exact and every log entry is whole.
#line 3 "main.cpp" // log positions name the file alone, wherever it is built
#define ORMEL_TEST_MAIN
#define ORMEL_TEST_MODULE threads
#include <ormel/test/unit_test.hpp>

#include <ctime>
#include <future>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// The processor clock advances by 15 ms a reading, so testing times are the same on every run.
extern "C" std::clock_t clock() noexcept {
  static std::clock_t now = 0;
  return now += 15 * (CLOCKS_PER_SEC / 1000);
}

namespace {

// Runs body(index) on n threads at once and waits for all of them.
template <typename Body> void on_threads(int n, Body body) {
  std::vector<std::thread> threads;
  for (int t = 0; t < n; ++t)
    threads.emplace_back(body, t);
  for (std::thread& thread : threads)
    thread.join();
}

// Whether lines holds exactly count entries of on_threads(8, ...) below, each whole: its
// failure line followed by the context line of the same thread.
bool whole_entries(const std::string& log, int count) {
  std::istringstream lines(log);
  std::string line;
  std::string context;
  int entries = 0;
  while (std::getline(lines, line)) {
    const std::string::size_type at = line.find(": thread ");
    if (line.rfind("main.cpp(", 0) != 0 || at == std::string::npos ||
        line.find(" of eight failing in turn") == std::string::npos ||
        !std::getline(lines, context))
      return false;
    const std::string thread = line.substr(at + 2, line.find(" failure") - at - 2);
    if (context != "    context: " + thread)
      return false;
    ++entries;
  }
  return entries == count;
}

} // namespace

// 2 x 1,000,000 passing checks beside one of the test thread's own: 2,000,001 passed.
ORMEL_AUTO_TEST_CASE(two_threads_pass) {
  on_threads(2, [](int) {
    for (int i = 0; i < 1000000; ++i)
      ORMEL_CHECK(i >= 0);
  });
  ORMEL_CHECK(true);
}

ORMEL_AUTO_TEST_CASE(eight_threads_pass) {
  on_threads(8, [](int t) {
    for (int i = 0; i < 100000; ++i)
      ORMEL_CHECK_EQUAL(i + t, t + i);
  });
}

// 8 x 500 failures written at once: every one is a whole entry with its own thread's context.
ORMEL_AUTO_TEST_CASE_EXPECTED_FAILURES(eight_threads_fail, 4000) {
  std::ostringstream captured;
  ormel::unit_test::unit_test_log.set_stream(captured);
  on_threads(8, [](int t) {
    ORMEL_TEST_INFO("thread " << t);
    for (int i = 0; i < 500; ++i)
      ORMEL_CHECK_MESSAGE(false, "thread " << t << " failure " << i << " of eight failing in turn");
  });
  ormel::unit_test::unit_test_log.set_stream(std::cout);
  ORMEL_CHECK(whole_entries(captured.str(), 4000));
}

// A failed require on another thread ends that thread; its future hands the end to the test
// thread, and the case is reported aborted.
ORMEL_AUTO_TEST_CASE(require_on_a_thread) {
  std::future<void> done = std::async(std::launch::async, [] {
    ORMEL_TEST_MESSAGE("from a thread");
    ORMEL_REQUIRE_MESSAGE(1 + 1 == 3, "stops its own thread");
  });
  done.get();
  ORMEL_CHECK_MESSAGE(false, "not reached");
}
