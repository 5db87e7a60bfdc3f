// A test program that links no library: this file carries probelib and main(), cases.cpp the
// test cases on the ordinary headers.
#define ORMEL_TEST_MAIN
#define ORMEL_TEST_MODULE shop
#include <ormel/test/header_only/unit_test.hpp>
