// A test program built with the strictest common warning flags and -Werror: every check with
// operands of mixed signedness, values of standard and user types printed by failing checks, and
// conditions with top-level commas.
#line 4 "main.cpp" // log positions name the file alone, wherever it is built
#define ORMEL_TEST_MAIN
#define ORMEL_TEST_MODULE check_values
#include <ormel/test/unit_test.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

namespace {

enum class colour { red = 1, green = 2 };
enum class named { alpha, beta };
std::ostream& operator<<(std::ostream& out, named n) {
  return out << (n == named::alpha ? "alpha" : "beta");
}

// A value whose printer throws for negative numbers.
struct fragile {
  int value;
  bool operator==(const fragile& other) const { return value == other.value; }
};
std::ostream& operator<<(std::ostream& out, const fragile& f) {
  if (f.value < 0)
    throw std::runtime_error("negative");
  return out << f.value;
}

std::vector<int> v{1, 2, 3};
std::vector<unsigned> u{1u, 2u, 3u};
std::size_t three = 3;
int minus_one = -1;
unsigned char byte = 200;
long long big = -5;
bool less(long a, unsigned long b) { return a < static_cast<long>(b); }

} // namespace

// Passing: every check with a signed and an unsigned operand, at every level.
ORMEL_AUTO_TEST_SUITE(signs)
ORMEL_AUTO_TEST_CASE(every_check_with_mixed_operands) {
  ORMEL_WARN_EQUAL(v.size(), 3);
  ORMEL_CHECK_EQUAL(v.size(), 3);
  ORMEL_REQUIRE_EQUAL(3, v.size());
  ORMEL_WARN_NE(three, minus_one);
  ORMEL_CHECK_NE(minus_one, three);
  ORMEL_REQUIRE_NE(three, 4);
  ORMEL_WARN_LT(minus_one, three);
  ORMEL_CHECK_LT(minus_one, 1u);
  ORMEL_REQUIRE_LT(minus_one, byte);
  ORMEL_WARN_LE(big, three);
  ORMEL_CHECK_LE(minus_one, 0u);
  ORMEL_REQUIRE_LE(three, 3);
  ORMEL_WARN_GT(three, minus_one);
  ORMEL_CHECK_GT(1u, minus_one);
  ORMEL_REQUIRE_GT(byte, big);
  ORMEL_WARN_GE(three, big);
  ORMEL_CHECK_GE(0u, minus_one);
  ORMEL_REQUIRE_GE(three, 3);
  ORMEL_CHECK_CLOSE(three, 3.0, 0.1);
  ORMEL_CHECK_CLOSE_FRACTION(3.0, three, 0.1);
  ORMEL_CHECK_SMALL(minus_one, 2);
  ORMEL_CHECK_BITWISE_EQUAL(minus_one, -1);
  ORMEL_CHECK_PREDICATE(less, minus_one, three);
  ORMEL_CHECK_EQUAL_COLLECTIONS(v.begin(), v.end(), u.begin(), u.end());
  ORMEL_CHECK(v.size() == 3u);
  ORMEL_CHECK_MESSAGE(v.size() == 3u, "size " << v.size());
}
// Failing: the comparison is by value, -1 is less than 1u.
ORMEL_AUTO_TEST_CASE(by_value) {
  ORMEL_CHECK_GT(minus_one, 1u);
  ORMEL_CHECK_EQUAL(minus_one, 0xFFFFFFFFu);
}
ORMEL_AUTO_TEST_SUITE_END()

// Failing checks that print values of many types.
ORMEL_AUTO_TEST_SUITE(printers)
ORMEL_AUTO_TEST_CASE(values) {
  const std::vector<std::string> names{"a", "b"};
  ORMEL_CHECK_EQUAL(names, (std::vector<std::string>{"a", "c"}));
  ORMEL_CHECK_EQUAL(std::optional<int>(), std::optional<int>(2));
  ORMEL_CHECK_EQUAL(colour::red, colour::green);
  ORMEL_CHECK_EQUAL(named::alpha, named::beta);
  ORMEL_CHECK_EQUAL(std::make_pair(1, std::string("x")), std::make_pair(1, std::string("y")));
  ORMEL_CHECK_EQUAL(std::make_tuple(1, 'c', 2.5), std::make_tuple(1, 'c', 3.5));
  ORMEL_CHECK_EQUAL((std::map<int, int>{{1, 2}}), (std::map<int, int>{{1, 3}}));
  ORMEL_CHECK_EQUAL((std::variant<int, std::string>(1)), (std::variant<int, std::string>("1")));
  ORMEL_CHECK_EQUAL(static_cast<std::int8_t>(60), static_cast<std::int8_t>(-1));
  ORMEL_CHECK_EQUAL(std::wstring(L"wide"), std::wstring(L"text"));
  ORMEL_CHECK_EQUAL(std::string_view("left"), std::string_view("right"));
  ORMEL_CHECK_NE(nullptr, nullptr);
  ORMEL_CHECK_EQUAL(v, (std::vector<int>{1, 2}));
  ORMEL_CHECK_EQUAL((std::vector<fragile>{{1}, {-1}}), (std::vector<fragile>{{1}}));
}
ORMEL_AUTO_TEST_CASE(commas) {
  ORMEL_CHECK(std::vector<int>{1, 2} == v);
  ORMEL_CHECK_MESSAGE(std::map<int, int>{{1, 2}}.empty(), "size is " << v.size());
  ORMEL_WARN(std::pair<int, int>(1, 2) == std::make_pair(1, 3));
  ORMEL_REQUIRE(std::vector<int>{1, 2, 3} == v);
}
ORMEL_AUTO_TEST_SUITE_END()
