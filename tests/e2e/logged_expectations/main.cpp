// A test program that records what a function does with its mock objects into an expectations
#line 3 "main.cpp" // log positions name the file alone, wherever it is built
// file and checks later runs against it. Arguments: the file ("-" records into a temporary file,
// shows it and replays it), "record" or "check", and "changed" for a function that allocates
// twice as much.
#define ORMEL_TEST_MAIN
#define ORMEL_TEST_MODULE logged_expectations
#include <ormel/test/logged_expectations.hpp>
#include <ormel/test/mock_object.hpp>
#include <ormel/test/unit_test.hpp>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace itest = ormel::itest;

// The processor clock advances by 15 ms a reading, so testing times are the same on every run.
extern "C" std::clock_t clock() noexcept {
  static std::clock_t now = 0;
  return now += 15 * (CLOCKS_PER_SEC / 1000);
}

namespace {

std::string argument(int i) {
  auto& master = ormel::unit_test::framework::master_test_suite();
  return master.argc > i ? master.argv[i] : "";
}

// A store the code under test talks to.
class mock_store {
public:
  bool has_room() { return ORMEL_ITEST_DPOINT(); }
  void put(const char* item) { ORMEL_ITEST_DATA_FLOW(item); }
  int count() { return ORMEL_ITEST_RETURN(int, 7); }
};

unsigned char s_buffer[32];

// The code under test.
void restock() {
  ORMEL_ITEST_SCOPE(init);
  ORMEL_ITEST_ALLOCATED(s_buffer, argument(3) == "changed" ? 32 : 16);
  mock_store store;
  if (store.has_room())
    store.put("abc");
  else
    ORMEL_TEST_MESSAGE("no room");
  const int count = store.count();
  ORMEL_TEST_MESSAGE("count is " << count);
}

} // namespace

ORMEL_AUTO_TEST_CASE(restock_expectations) {
  const std::string file = argument(1);
  const bool check_mode = argument(2) == "check";
  if (file != "-") {
    itest::logged_expectations(&restock, file, check_mode);
    return;
  }
  char name[] = "/tmp/ormel-elog-XXXXXX";
  const int fd = mkstemp(name);
  ORMEL_REQUIRE(fd >= 0);
  close(fd);
  itest::logged_expectations(&restock, name, false);
  std::ifstream recorded(name);
  const std::string content((std::istreambuf_iterator<char>(recorded)),
                            std::istreambuf_iterator<char>());
  ORMEL_TEST_MESSAGE("recorded:\n" << content);
  itest::logged_expectations(&restock, name, true);
  std::remove(name);
}
