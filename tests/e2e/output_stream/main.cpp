// A test program that checks produced text with output_test_stream: plain comparisons, and a
#line 3 "main.cpp" // log positions name the file alone, wherever it is built
// report matched against a pattern file (its name is the first argument) or, with
// --save_pattern=yes, saved into one. The argument "-" saves into a temporary file and then
// matches that file and shows its content.
#define ORMEL_TEST_MAIN
#define ORMEL_TEST_MODULE output_stream
#include <ormel/test/output_test_stream.hpp>
#include <ormel/test/unit_test.hpp>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <unistd.h>

using ormel::test_tools::output_test_stream;
namespace runtime_config = ormel::unit_test::runtime_config;

// The processor clock advances by 15 ms a reading, so testing times are the same on every run.
extern "C" std::clock_t clock() noexcept {
  static std::clock_t now = 0;
  return now += 15 * (CLOCKS_PER_SEC / 1000);
}

namespace {

// The code under test: writes an order's report, one stretch per call.
void write_header(std::ostream& out, const char* customer) {
  out << "Order for " << customer << "\n";
}
void write_line(std::ostream& out, const char* item, int count) {
  out << "  " << item << " x" << count << "\n";
}

void write_report(output_test_stream& out) {
  write_header(out, "Ada");
  ORMEL_CHECK(out.match_pattern());
  write_line(out, "apples", 3);
  ORMEL_CHECK(out.match_pattern());
  write_line(out, "pears", 12);
  ORMEL_CHECK(out.match_pattern());
}

std::string pattern_argument() {
  auto& master = ormel::unit_test::framework::master_test_suite();
  return master.argc > 1 ? master.argv[1] : "";
}

} // namespace

ORMEL_AUTO_TEST_CASE(comparisons) {
  output_test_stream out;
  out << "abc";
  ORMEL_CHECK(out.is_equal("abc"));
  ORMEL_CHECK(out.is_empty());
  out << "abc";
  ORMEL_CHECK_EQUAL(out.length(), 3u);
  ORMEL_CHECK(out.check_length(2));
  out << "xyz";
  ORMEL_CHECK(out.is_equal("xy", false));
  ORMEL_CHECK(out.is_empty());
}

ORMEL_AUTO_TEST_CASE(report) {
  std::string file = pattern_argument();
  if (file != "-") {
    output_test_stream out(file, !runtime_config::save_pattern());
    write_report(out);
    return;
  }
  char name[] = "/tmp/ormel-pattern-XXXXXX";
  const int fd = mkstemp(name);
  ORMEL_REQUIRE(fd >= 0);
  close(fd);
  {
    output_test_stream out(name, !runtime_config::save_pattern());
    write_report(out);
  }
  {
    output_test_stream out(name);
    write_report(out);
  }
  std::ifstream saved(name, std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(saved)),
                            std::istreambuf_iterator<char>());
  ORMEL_TEST_MESSAGE("saved pattern:\n" << content);
  std::remove(name);
}
