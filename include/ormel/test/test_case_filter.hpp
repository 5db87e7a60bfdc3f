// test_case_filter: turns a run_test path into the enabled flags of the test units.
#ifndef ORMEL_TEST_TEST_CASE_FILTER_HPP
#define ORMEL_TEST_TEST_CASE_FILTER_HPP

#include <ormel/config.hpp>
#include <ormel/test/unit_test_suite.hpp>
#include <ormel/test/utils/basic_cstring.hpp>
#include <ormel/test/utils/callback.hpp>

#include <cstdint>
#include <vector>

namespace ormel {
namespace unit_test {

// A path of levels separated by '/', each a ','-separated list of name patterns; level k applies
// to the units at depth k below the master test suite. Empty levels and patterns are dropped.
// A pattern is "*" (any name), "*text*" (contains), "*text" (ends with), "text*" (begins with)
// or an exact name; matching is case-sensitive and blanks are part of the names.
//
// Walked over the tree, the filter disables every unit whose path does not match, and enables
// everything below the units that match the whole path.
class ORMEL_TEST_DECL test_case_filter : public test_tree_visitor {
public:
  class ORMEL_TEST_DECL single_filter {
  public:
    enum match_kind : std::int32_t {
      match_all = 0,
      match_prefix = 1,
      match_suffix = 2,
      match_substring = 3,
      match_exact = 4
    };

    // One pattern token, which must not be empty.
    explicit single_filter(const_string pattern);

    bool pass(const test_unit& unit) const;

    match_kind kind;
    // A view into the run_test text; the null string for match_all.
    const_string value;
  };

  // The text is only viewed: it must outlive the filter.
  explicit test_case_filter(const_string run_test_text);

  void visit(const test_case& tc) override;
  bool test_suite_start(const test_suite& ts) override;
  void test_suite_finish(const test_suite& ts) override;

  // One element per path level: the alternatives of that level in text order.
  std::vector<std::vector<single_filter>> filters;
  unsigned depth = 0;

private:
  // Whether a pattern of level (counted from 1) passes the unit.
  bool level_passes(unsigned level, const test_unit& unit) const;
};

// Applies a run_test text to the tree below root: a path walks the filter above over it; "!PATH"
// instead disables the test cases that PATH selects and leaves the rest as it was.
ORMEL_TEST_DECL void apply_run_test(const test_suite& root, const_string run_test_text);

namespace ut_detail {

// Disables every test case below root that would run and for which drop(case) is true; then
// disables the suites left with nothing to run that had something before. Returns how many
// cases are left to run.
ORMEL_TEST_DECL unsigned long disable_test_cases(const test_suite& root,
                                                 const callback1<const test_case&, bool>& drop);

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
