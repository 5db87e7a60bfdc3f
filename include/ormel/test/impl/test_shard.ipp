// Sharding: the shard variables and the choice of the cases of one shard.
#ifndef ORMEL_TEST_IMPL_TEST_SHARD_IPP
#define ORMEL_TEST_IMPL_TEST_SHARD_IPP

#include "ormel/test/detail/test_shard.hpp"

#include <ormel/test/framework.hpp>
#include <ormel/test/test_case_filter.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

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

// The test cases below unit that would run, in registration order.
void running_cases(const test_unit& unit, bool runs, std::vector<const test_case*>& out) {
  runs = runs && unit.enabled;
  if (unit.type == unit_type_case) {
    if (runs)
      out.push_back(static_cast<const test_case*>(&unit));
    return;
  }
  for (unsigned long member : static_cast<const test_suite&>(unit).members)
    running_cases(framework::get<test_unit>(member), runs, out);
}

// For each running case, the number of the first running case it must share a shard with: a
// case runs only after the units it depends on (or its suites depend on) have passed, so a
// case and every case of those units go together, as do cases linked through a chain.
std::map<const test_case*, std::size_t> shard_groups(const test_suite& root) {
  std::vector<const test_case*> cases;
  running_cases(root, true, cases);
  std::map<const test_case*, std::size_t> index;
  for (std::size_t i = 0; i < cases.size(); ++i)
    index[cases[i]] = i;

  std::vector<std::size_t> parent(cases.size());
  for (std::size_t i = 0; i < parent.size(); ++i)
    parent[i] = i;
  const auto find = [&parent](std::size_t i) {
    while (parent[i] != i)
      i = parent[i] = parent[parent[i]];
    return i;
  };

  for (std::size_t i = 0; i < cases.size(); ++i) {
    for (const test_unit* unit = cases[i]; unit;) {
      for (unsigned long dependency : unit->dependencies) {
        std::vector<const test_case*> needed;
        running_cases(framework::get<test_unit>(dependency), true, needed);
        for (const test_case* tc : needed) {
          const auto it = index.find(tc);
          if (it == index.end())
            continue;
          // The smaller number stays the root, so a group is known by its first case.
          const std::size_t a = find(i), b = find(it->second);
          parent[std::max(a, b)] = std::min(a, b);
        }
      }
      unit = unit->parent_id == 0 || unit == &root ? nullptr
                                                   : &framework::get<test_unit>(unit->parent_id);
    }
  }

  std::map<const test_case*, std::size_t> group;
  for (std::size_t i = 0; i < cases.size(); ++i)
    group[cases[i]] = find(i);
  return group;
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
  const std::map<const test_case*, std::size_t> group = shard_groups(root);
  return disable_test_cases(root, [&shard, &group](const test_case& tc) {
    return group.at(&tc) % shard.count != shard.index;
  });
}

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
