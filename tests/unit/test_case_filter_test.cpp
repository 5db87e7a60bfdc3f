// Tests of the test case filter: how a run_test text splits into levels and patterns, what each
// pattern passes, and the flags a walk leaves.
#include <ormel/test/framework.hpp>
#include <ormel/test/test_case_filter.hpp>
#include <ormel/test/unit_test_suite.hpp>

#include "test_tree_helpers.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ut = ormel::unit_test;
namespace fw = ormel::unit_test::framework;
using filter = ut::test_case_filter;
using ormel_test::fresh_framework;
using ormel_test::make_case;

namespace {

const char* kind_name(filter::single_filter::match_kind kind) {
  switch (kind) {
  case filter::single_filter::match_all:
    return "all";
  case filter::single_filter::match_prefix:
    return "prefix";
  case filter::single_filter::match_suffix:
    return "suffix";
  case filter::single_filter::match_substring:
    return "substring";
  case filter::single_filter::match_exact:
    return "exact";
  }
  return "?";
}

// Each level as {kind:value ...}.
std::string parsed(const char* text) {
  std::string out;
  for (const auto& level : filter(text).filters) {
    out += "{";
    for (const auto& f : level)
      out += std::string(out.back() == '{' ? "" : " ") + kind_name(f.kind) + ":" + f.value.str();
    out += "}";
  }
  return out;
}

} // namespace

TEST(test_case_filter, splits_levels_and_patterns_and_classifies_each_pattern) {
  struct row {
    const char* text;
    const char* levels;
  } const rows[] = {
      {"s1/t2", "{exact:s1}{exact:t2}"},
      {"/s1//", "{exact:s1}"},
      {"/", ""},
      {"", ""},
      {"s1,,s2/,x,", "{exact:s1 exact:s2}{exact:x}"},
      {",/x", "{}{exact:x}"},
      {"*", "{all:}"},
      {"**", "{substring:}"},
      {"***", "{substring:*}"},
      {"*mid*,*_fast,pre*", "{substring:mid suffix:_fast prefix:pre}"},
      {"a*b", "{exact:a*b}"},
      {"s1, t2", "{exact:s1 exact: t2}"},
  };
  for (const row& r : rows)
    EXPECT_EQ(parsed(r.text), r.levels) << r.text;
}

using test_case_filter_units = fresh_framework;

TEST_F(test_case_filter_units, a_pattern_passes_names_case_sensitively) {
  struct row {
    const char* pattern;
    const char* name;
    bool passes;
  } const rows[] = {
      {"*", "", true},       {"ab*", "abc", true},  {"ab*", "a", false},  {"*bc", "abc", true},
      {"*abc", "bc", false}, {"*b*", "abc", true},  {"**", "abc", false}, {"abc", "abc", true},
      {"abc", "ABC", false}, {"a*b", "axb", false}, {"a*b", "a*b", true}, {"*b*", "b", true},
  };
  for (const row& r : rows) {
    ut::test_case* tc = make_case(r.name);
    EXPECT_EQ(filter::single_filter(r.pattern).pass(*tc), r.passes) << r.pattern << " " << r.name;
  }
}

// Level 1 picks suites; the cases directly in the master suite sit above the path's end; a unit
// disabled before is not walked and stays so; a level of commas alone matches nothing. The
// flags are written as the names of the enabled units.
TEST_F(test_case_filter_units, sets_the_flags_of_the_walked_units) {
  auto* s1 = new ut::test_suite("s1");
  auto* s2 = new ut::test_suite("s2");
  ut::test_case* t0 = make_case("t0");
  ut::test_case* t1 = make_case("t1");
  ut::test_case* off = make_case("off");
  off->enabled = false;
  s1->add(t1);
  s1->add(off);
  fw::master_test_suite().add(t0);
  fw::master_test_suite().add(s1);
  fw::master_test_suite().add(s2);

  auto walk = [units = std::vector<ut::test_unit*>{t0, s1, t1, off, s2}](const char* text) {
    filter f(text);
    ut::traverse_test_tree(fw::master_test_suite().id, f);
    std::string enabled = "depth " + std::to_string(f.depth) + ":";
    for (ut::test_unit* unit : units)
      if (unit->enabled)
        enabled += " " + unit->name.get();
    return enabled;
  };
  EXPECT_EQ(walk("s1"), "depth 0: s1 t1");
  EXPECT_EQ(walk(","), "depth 0: t1");
}

// The !PATH form and the disabling it shares with sharding: the selected cases go, everything
// else keeps its flag, and a suite left with nothing to run is disabled with them.
TEST_F(test_case_filter_units, an_exclamation_mark_runs_everything_but_the_path) {
  const auto build = [] {
    fw::clear();
    auto* s1 = new ut::test_suite("s1");
    auto* s2 = new ut::test_suite("s2");
    ut::test_case* off = make_case("off");
    off->enabled = false;
    s1->add(make_case("t1"));
    s1->add(make_case("t2"));
    s2->add(make_case("t1"));
    s2->add(off);
    fw::master_test_suite().add(make_case("t0"));
    fw::master_test_suite().add(s1);
    fw::master_test_suite().add(s2);
  };
  // The units that would run, as "suite/case" paths.
  const auto running = [](const ut::test_unit& unit, const std::string& path, bool runs,
                          const auto& self) -> std::string {
    runs = runs && unit.enabled;
    if (unit.type == ut::unit_type_case)
      return runs ? " " + path + unit.name.get() : "";
    const bool master = &unit == &fw::master_test_suite();
    std::string out = runs && !master ? " [" + path + unit.name.get() + "]" : "";
    for (unsigned long member : static_cast<const ut::test_suite&>(unit).members)
      out += self(fw::get<ut::test_unit>(member), master ? "" : path + unit.name.get() + "/", runs,
                  self);
    return out;
  };
  const struct {
    const char* run_test;
    const char* left;
  } rows[] = {
      {"!s1", " t0 [s2] s2/t1"},       {"!s1/t2", " t0 [s1] s1/t1 [s2] s2/t1"},
      {"!*/t1", " t0 [s1] s1/t2"},     {"!t0,s2", " [s1] s1/t1 s1/t2"},
      {"!s1,s2/t1", " t0 [s1] s1/t2"}, {"!nothing", " t0 [s1] s1/t1 s1/t2 [s2] s2/t1"},
      {"s1", " [s1] s1/t1 s1/t2"},
  };
  for (const auto& r : rows) {
    build();
    ut::apply_run_test(fw::master_test_suite(), r.run_test);
    EXPECT_EQ(running(fw::master_test_suite(), "", true, running), r.left) << r.run_test;
  }
}
