// Sharding: the shard variables and the choice of the cases of one shard.
#ifndef ORMEL_TEST_IMPL_TEST_SHARD_IPP
#define ORMEL_TEST_IMPL_TEST_SHARD_IPP

#include <ormel/test/detail/test_shard.hpp>
#include <ormel/test/framework.hpp>
#include <ormel/test/test_case_filter.hpp>

#include <cstdlib>
#include <fstream>
#include <string>

namespace ormel {
namespace unit_test {
namespace ut_detail {

namespace {

// A whole decimal number without sign or blanks.
unsigned long read_shard_number(const char* variable, const char* text) {
  const std::string value = text;
  if (value.empty() || value.size() > 9 ||
      value.find_first_not_of("0123456789") != std::string::npos)
    throw framework::setup_error(std::string(variable) + " is not a shard number: \"" + value +
                                 "\"");
  return std::stoul(value);
}

// The shard a pair of variables asks for; false when neither is set.
bool read_pair(const char* count_variable, const char* index_variable, test_shard& shard) {
  const char* count = std::getenv(count_variable);
  const char* index = std::getenv(index_variable);
  if (!count && !index)
    return false;
  if (!count || !index)
    throw framework::setup_error(std::string(count ? index_variable : count_variable) +
                                 " is not set, but " + (count ? count_variable : index_variable) +
                                 " is");
  shard.count = read_shard_number(count_variable, count);
  shard.index = read_shard_number(index_variable, index);
  if (shard.count == 0 || shard.index >= shard.count)
    throw framework::setup_error(std::string("no shard ") + index + " of " + count +
                                 ": the index must be below the count");
  return true;
}

} // namespace

test_shard shard_from_environment() {
  test_shard shard;
  if (!read_pair("ORMEL_TEST_SHARD_COUNT", "ORMEL_TEST_SHARD_INDEX", shard))
    shard.from_bazel = read_pair("TEST_TOTAL_SHARDS", "TEST_SHARD_INDEX", shard);
  return shard;
}

unsigned long apply_shard(const test_suite& root, const test_shard& shard) {
  if (shard.from_bazel) {
    // Bazel reads the file's presence as "this program shards"; its contents do not matter.
    if (const char* status = std::getenv("TEST_SHARD_STATUS_FILE"))
      std::ofstream(status, std::ios::app);
  }
  return disable_test_cases(
      root, [&shard](const test_case&, unsigned long n) { return n % shard.count != shard.index; });
}

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
