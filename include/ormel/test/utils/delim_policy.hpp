// delim_policy: the test whether a character is a delimiter, used when splitting text.
#ifndef ORMEL_TEST_UTILS_DELIM_POLICY_HPP
#define ORMEL_TEST_UTILS_DELIM_POLICY_HPP

#include <ormel/test/utils/basic_cstring.hpp>

#include <algorithm>
#include <cctype>

namespace ormel {
namespace unit_test {
namespace ut_detail {

template <typename CharT> struct default_char_compare {
  bool operator()(CharT c1, CharT c2) const noexcept { return c1 == c2; }
};

// The kinds of delimiter: one of given characters, punctuation, white space, none.
enum ti_delimeter_type { dt_char = 0, dt_ispunct = 1, dt_isspace = 2, dt_none = 3 };

template <typename CharT, typename CharCompare = default_char_compare<CharT>> class delim_policy {
public:
  explicit delim_policy(ti_delimeter_type type = dt_char,
                        basic_cstring<const CharT> delimeters = basic_cstring<const CharT>())
      : type_(type) {
    set_delimeters(delimeters);
  }

  void set_delimeters(ti_delimeter_type type) noexcept { type_ = type; }
  // A non-empty set of characters switches the kind to dt_char.
  void set_delimeters(basic_cstring<const CharT> delimeters) noexcept {
    delimeters_ = delimeters;
    if (!delimeters_.is_empty())
      type_ = dt_char;
  }

  bool operator()(CharT c) const {
    switch (type_) {
    case dt_char:
      return std::any_of(delimeters_.begin(), delimeters_.end(),
                         [c](CharT d) { return CharCompare()(c, d); });
    case dt_ispunct:
      return std::ispunct(static_cast<unsigned char>(c)) != 0;
    case dt_isspace:
      return std::isspace(static_cast<unsigned char>(c)) != 0;
    case dt_none:
      break;
    }
    return false;
  }

private:
  basic_cstring<const CharT> delimeters_;
  ti_delimeter_type type_;
};

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
