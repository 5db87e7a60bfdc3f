// Sharding: running one share of the test cases, so that machines or Bazel shards split a run.
#ifndef ORMEL_TEST_DETAIL_TEST_SHARD_HPP
#define ORMEL_TEST_DETAIL_TEST_SHARD_HPP

#include <ormel/config.hpp>
#include <ormel/test/unit_test_suite.hpp>

namespace ormel {
namespace unit_test {
namespace ut_detail {

// Shard index (from 0) of count; count 1 is the whole run.
struct test_shard {
  unsigned long count = 1;
  unsigned long index = 0;
  // Set by Bazel's TEST_TOTAL_SHARDS and TEST_SHARD_INDEX, which ask for the status file.
  bool from_bazel = false;
};

// ORMEL_TEST_SHARD_COUNT and ORMEL_TEST_SHARD_INDEX, else Bazel's TEST_TOTAL_SHARDS and
// TEST_SHARD_INDEX, else the whole run. A pair with one half missing, a value that is not a
// decimal number, a count of 0 or an index not below the count throws framework::setup_error.
ORMEL_TEST_DECL test_shard shard_from_environment();

// Keeps the test cases i (counted from 0 over the cases that would run, in registration order,
// whatever --random says) with i mod count = index and disables the others; with from_bazel,
// touches the file TEST_SHARD_STATUS_FILE names. Returns how many cases are left to run.
// A case that depends on other units (itself or through its suites) goes with their cases:
// the whole group takes the shard of its first case, so that no case is skipped for want of a
// dependency that ran elsewhere.
ORMEL_TEST_DECL unsigned long apply_shard(const test_suite& root, const test_shard& shard);

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
