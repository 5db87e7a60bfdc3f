// fixed_mapping: an immutable sorted lookup table with a missing-key value; case_ins_less.
#ifndef ORMEL_TEST_UTILS_FIXED_MAPPING_HPP
#define ORMEL_TEST_UTILS_FIXED_MAPPING_HPP

#include <ormel/test/utils/basic_cstring.hpp>

#include <algorithm>
#include <cctype>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace ormel {
namespace unit_test {

// Orders views by length first, then by their characters converted with toupper.
template <typename CharT> struct case_ins_less {
  bool operator()(basic_cstring<CharT> x, basic_cstring<CharT> y) const noexcept {
    if (x.size() != y.size())
      return x.size() < y.size();
    for (std::size_t i = 0; i < x.size(); ++i) {
      int const cx = std::toupper(static_cast<unsigned char>(x[i]));
      int const cy = std::toupper(static_cast<unsigned char>(y[i]));
      if (cx != cy)
        return cx < cy;
    }
    return false;
  }
};

template <typename Key, typename Value, typename Compare = std::less<Key>> class fixed_mapping {
public:
  using pair_type = std::pair<Key, Value>;

  fixed_mapping(std::initializer_list<pair_type> pairs, Value missing)
      : m_missing(std::move(missing)), m_pairs(pairs) {
    std::sort(m_pairs.begin(), m_pairs.end(),
              [](pair_type const& a, pair_type const& b) { return Compare()(a.first, b.first); });
  }

  // The value of the first pair whose key is equivalent to key, else the missing-key value.
  Value const& operator[](Key const& key) const {
    auto it = std::lower_bound(
        m_pairs.begin(), m_pairs.end(), key,
        [](pair_type const& p, Key const& k) { return Compare()(p.first, k); });
    return it != m_pairs.end() && !Compare()(key, it->first) ? it->second : m_missing;
  }

private:
  Value m_missing;
  std::vector<pair_type> m_pairs;
};

} // namespace unit_test
} // namespace ormel

#endif
