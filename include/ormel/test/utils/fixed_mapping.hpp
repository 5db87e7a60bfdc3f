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
      const int cx = std::toupper(static_cast<unsigned char>(x[i]));
      const int cy = std::toupper(static_cast<unsigned char>(y[i]));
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
      : fixed_mapping(pairs.begin(), pairs.end(), std::move(missing)) {}

  template <typename Iterator>
  fixed_mapping(Iterator first, Iterator last, Value missing)
      : missing_(std::move(missing)), pairs_(first, last) {
    std::sort(pairs_.begin(), pairs_.end(),
              [](const pair_type& a, const pair_type& b) { return Compare()(a.first, b.first); });
  }

  // The value of the first pair whose key is equivalent to key, else the missing-key value.
  const Value& operator[](const Key& key) const {
    auto it =
        std::lower_bound(pairs_.begin(), pairs_.end(), key,
                         [](const pair_type& p, const Key& k) { return Compare()(p.first, k); });
    return it != pairs_.end() && !Compare()(key, it->first) ? it->second : missing_;
  }

private:
  Value missing_;
  std::vector<pair_type> pairs_;
};

} // namespace unit_test
} // namespace ormel

#endif
