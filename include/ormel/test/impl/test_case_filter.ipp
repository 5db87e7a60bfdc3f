// test_case_filter: parsing the run_test path and applying it to the test tree.
#ifndef ORMEL_TEST_IMPL_TEST_CASE_FILTER_IPP
#define ORMEL_TEST_IMPL_TEST_CASE_FILTER_IPP

#include "ormel/test/test_case_filter.hpp"

#include <ormel/test/framework.hpp>

#include <algorithm>
#include <set>
#include <utility>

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
  // A disabled unit must be named, not matched by a wildcard.
  return std::any_of(patterns.begin(), patterns.end(), [&unit](const single_filter& f) {
    return f.pass(unit) && (!unit.disabled_by_default || f.kind == single_filter::match_exact);
  });
}

bool test_case_filter::test_suite_start(const test_suite& ts) {
  const unsigned d = depth++;
  if (d > filters.size())
    ts.enabled = !ts.disabled_by_default;
  else if (d >= 1)
    ts.enabled = level_passes(d, ts);
  if (!ts.enabled) {
    --depth;
    return false;
  }
  // The walk shows only enabled units, and a disabled one is to be decided too: by the patterns.
  for (unsigned long member : ts.members) {
    const test_unit& unit = framework::get<test_unit>(member);
    if (unit.disabled_by_default)
      unit.enabled = true;
  }
  return true;
}

void test_case_filter::visit(const test_case& tc) {
  if (depth < filters.size())
    tc.enabled = false;
  else if (depth > filters.size())
    tc.enabled = !tc.disabled_by_default;
  else if (depth >= 1) // a case walked as the root of the walk is left as it is
    tc.enabled = level_passes(depth, tc);
}

void test_case_filter::test_suite_finish(const test_suite&) { --depth; }

namespace {

// Calls f(unit, runs) for every unit below and including unit, in registration order; runs says
// whether the unit and every suite above it are enabled.
template <typename F> void walk_all(const test_unit& unit, bool runs, F& f) {
  runs = runs && unit.enabled;
  f(unit, runs);
  if (unit.type == unit_type_suite)
    for (unsigned long member : static_cast<const test_suite&>(unit).members)
      walk_all(framework::get<test_unit>(member), runs, f);
}

// The cases of the subtree that would run, after dropping those in dropped; disables a suite
// that had cases to run and has none left.
unsigned long prune(const test_unit& unit, bool runs, const std::set<const test_unit*>& dropped,
                    bool& had_any) {
  runs = runs && unit.enabled;
  if (unit.type != unit_type_suite) {
    had_any = runs;
    if (runs && dropped.count(&unit) != 0) {
      unit.enabled = false;
      return 0;
    }
    return runs ? 1 : 0;
  }
  unsigned long left = 0;
  bool had = false;
  for (unsigned long member : static_cast<const test_suite&>(unit).members) {
    bool member_had = false;
    left += prune(framework::get<test_unit>(member), runs, dropped, member_had);
    had = had || member_had;
  }
  if (had && left == 0)
    unit.enabled = false;
  had_any = had;
  return left;
}

} // namespace

namespace ut_detail {

unsigned long disable_test_cases(const test_suite& root,
                                 const callback1<const test_case&, bool>& drop) {
  std::set<const test_unit*> dropped;
  auto choose = [&](const test_unit& unit, bool runs) {
    if (runs && unit.type == unit_type_case && drop(static_cast<const test_case&>(unit)))
      dropped.insert(&unit);
  };
  walk_all(root, true, choose);
  bool had_any = false;
  // The root itself stays enabled: a run of nothing is reported by the run, not hidden here.
  const bool root_enabled = root.enabled;
  const unsigned long left = prune(root, true, dropped, had_any);
  root.enabled = root_enabled;
  return left;
}

} // namespace ut_detail

void apply_run_test(const test_suite& root, const_string run_test_text) {
  const bool exclude = !run_test_text.is_empty() && run_test_text.front() == '!';
  if (!exclude) {
    test_case_filter filter(run_test_text);
    traverse_test_tree(root, filter);
    return;
  }

  // Find what the path selects, put every flag back, then drop the selected cases.
  std::vector<std::pair<const test_unit*, bool>> saved;
  auto save = [&saved](const test_unit& unit, bool) { saved.emplace_back(&unit, unit.enabled); };
  walk_all(root, true, save);

  test_case_filter filter(run_test_text.substr(1));
  traverse_test_tree(root, filter);
  std::set<const test_unit*> selected;
  auto collect = [&selected](const test_unit& unit, bool runs) {
    if (runs && unit.type == unit_type_case)
      selected.insert(&unit);
  };
  walk_all(root, true, collect);

  for (const auto& unit_flag : saved)
    unit_flag.first->enabled = unit_flag.second;
  ut_detail::disable_test_cases(
      root, [&selected](const test_case& tc) { return selected.count(&tc) != 0; });
}

} // namespace unit_test
} // namespace ormel

#endif
