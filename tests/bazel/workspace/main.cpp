// Seven test cases in two suites and the master suite, for a cc_test with three shards.
#define ORMEL_TEST_MAIN
#include <ormel/test/unit_test.hpp>

ORMEL_AUTO_TEST_SUITE(parse)
ORMEL_AUTO_TEST_CASE(empty) { ORMEL_CHECK(std::string().empty()); }
ORMEL_AUTO_TEST_CASE(digits) { ORMEL_CHECK_EQUAL(std::stoi("42"), 42); }
ORMEL_AUTO_TEST_CASE(sign) { ORMEL_CHECK_EQUAL(std::stoi("-7"), -7); }
ORMEL_AUTO_TEST_SUITE_END()

ORMEL_AUTO_TEST_SUITE(format)
ORMEL_AUTO_TEST_CASE(zero) { ORMEL_CHECK_EQUAL(std::to_string(0), "0"); }
ORMEL_AUTO_TEST_CASE(negative) { ORMEL_CHECK_EQUAL(std::to_string(-3), "-3"); }
ORMEL_AUTO_TEST_CASE(large) { ORMEL_CHECK_EQUAL(std::to_string(1000000), "1000000"); }
ORMEL_AUTO_TEST_SUITE_END()

ORMEL_AUTO_TEST_CASE(round_trip) { ORMEL_CHECK_EQUAL(std::stoi(std::to_string(123)), 123); }
