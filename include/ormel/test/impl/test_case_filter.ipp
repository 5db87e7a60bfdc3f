// test_case_filter: parsing the run_test path and applying it to the test tree.
#ifndef ORMEL_TEST_IMPL_TEST_CASE_FILTER_IPP
#define ORMEL_TEST_IMPL_TEST_CASE_FILTER_IPP

#include "ormel/test/test_case_filter.hpp"

#include <algorithm>

namespace ormel {
namespace unit_test {

namespace {

// Calls f with every non-empty piece of text between separators.
template <typename F> void for_each_token(const_string text, char separator, F f) {
  const char* piece = text.begin();
  for (const char* p = text.begin();; ++p) {
    if (p == text.end() || *p == separator) {
      if (p != piece)
        f(const_string(piece, p));
      if (p == text.end())
        return;
      piece = p + 1;
    }
  }
}

bool begins_with(const_string name, const_string prefix) {
  return name.size() >= prefix.size() && name.substr(0, prefix.size()) == prefix;
}

bool ends_with(const_string name, const_string suffix) {
  return name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
}

} // namespace

test_case_filter::single_filter::single_filter(const_string pattern)
    : kind(match_exact), value(pattern) {
  const bool star_first = pattern.front() == '*';
  const bool star_last = pattern.back() == '*';
  if (pattern == "*") {
    kind = match_all;
    value.clear();
  } else if (star_first && star_last) {
    kind = match_substring;
    value.trim_left(1).trim_right(1);
  } else if (star_first) {
    kind = match_suffix;
    value.trim_left(1);
  } else if (star_last) {
    kind = match_prefix;
    value.trim_right(1);
  }
}

bool test_case_filter::single_filter::pass(const test_unit& unit) const {
  const const_string name = unit.name.get();
  switch (kind) {
  case match_all:
    return true;
  case match_prefix:
    return begins_with(name, value);
  case match_suffix:
    return ends_with(name, value);
  case match_substring:
    return name.find(value) != const_string::npos;
  case match_exact:
    return name == value;
  }
  return false;
}

test_case_filter::test_case_filter(const_string run_test_text) {
  for_each_token(run_test_text, '/', [this](const_string level) {
    std::vector<single_filter> patterns;
    for_each_token(level, ',',
                   [&patterns](const_string pattern) { patterns.emplace_back(pattern); });
    filters.push_back(std::move(patterns));
  });
}

bool test_case_filter::level_passes(unsigned level, const test_unit& unit) const {
  const std::vector<single_filter>& patterns = filters[level - 1];
  return std::any_of(patterns.begin(), patterns.end(),
                     [&unit](const single_filter& f) { return f.pass(unit); });
}

bool test_case_filter::test_suite_start(const test_suite& ts) {
  const unsigned d = depth++;
  if (d > filters.size())
    ts.enabled = true;
  else if (d >= 1)
    ts.enabled = level_passes(d, ts);
  if (!ts.enabled)
    --depth;
  return ts.enabled;
}

void test_case_filter::visit(const test_case& tc) {
  if (depth < filters.size())
    tc.enabled = false;
  else if (depth > filters.size())
    tc.enabled = true;
  else if (depth >= 1) // a case walked as the root of the walk is left as it is
    tc.enabled = level_passes(depth, tc);
}

void test_case_filter::test_suite_finish(const test_suite&) { --depth; }

} // namespace unit_test
} // namespace ormel

#endif
