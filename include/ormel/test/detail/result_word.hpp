// The word that a results report gives a unit's outcome.
#ifndef ORMEL_TEST_DETAIL_RESULT_WORD_HPP
#define ORMEL_TEST_DETAIL_RESULT_WORD_HPP

#include <ormel/test/results_collector.hpp>
#include <ormel/test/utils/basic_cstring.hpp>

namespace ormel {
namespace unit_test {
namespace ut_detail {

inline const_string result_word(const test_results& tr) {
  if (tr.passed())
    return "passed";
  if (tr.skipped)
    return "skipped";
  if (tr.aborted)
    return "aborted";
  return "failed";
}

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
