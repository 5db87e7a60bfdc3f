// Must not compile: the check prints iterators on failure, and they have no printer.
#include <ormel/test/unit_test.hpp>

#include <vector>

void check_iterators(const std::vector<int>& v) {
  ORMEL_CHECK_EQUAL(v.begin(), v.end()); // the line the error must name
}
