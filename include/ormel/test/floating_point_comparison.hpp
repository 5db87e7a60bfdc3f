// Closeness and smallness of floating-point values, with tolerances in percent or as a fraction.
#ifndef ORMEL_TEST_FLOATING_POINT_COMPARISON_HPP
#define ORMEL_TEST_FLOATING_POINT_COMPARISON_HPP

#include <limits>
#include <ostream>
#include <type_traits>

namespace ormel {
namespace test_tools {
namespace tt_detail {
// The type the comparison is made in: the common type, or double for integers.
template <typename... T>
using fpt_of = std::conditional_t<std::is_floating_point<std::common_type_t<T...>>::value,
                                  std::common_type_t<T...>, double>;

} // namespace tt_detail

// A tolerance given in percent of the compared values (ORMEL_L_CLOSE).
template <typename FPT> struct percent_tolerance_t {
  explicit percent_tolerance_t(FPT v) noexcept : value_(v) {}
  tt_detail::fpt_of<FPT> fraction() const noexcept {
    return static_cast<tt_detail::fpt_of<FPT>>(value_) / 100;
  }
  FPT value_;
};

// A tolerance given as a fraction of the compared values (ORMEL_L_CLOSE_FRACTION).
template <typename FPT> struct fraction_tolerance_t {
  explicit fraction_tolerance_t(FPT v) noexcept : value_(v) {}
  tt_detail::fpt_of<FPT> fraction() const noexcept {
    return static_cast<tt_detail::fpt_of<FPT>>(value_);
  }
  FPT value_;
};

template <typename FPT> percent_tolerance_t<FPT> percent_tolerance(FPT v) noexcept {
  return percent_tolerance_t<FPT>(v);
}
template <typename FPT> fraction_tolerance_t<FPT> fraction_tolerance(FPT v) noexcept {
  return fraction_tolerance_t<FPT>(v);
}

namespace tt_detail {

template <typename FPT> FPT fpt_abs(FPT v) noexcept { return v < 0 ? -v : v; }

// f1 / f2 for f1, f2 >= 0 without overflow or underflow: the largest value when the quotient
// would overflow (f2 of 0 among them), 0 when it would underflow.
template <typename FPT> FPT safe_fpt_division(FPT f1, FPT f2) noexcept {
  if (f2 < 1 && f1 > f2 * (std::numeric_limits<FPT>::max)())
    return (std::numeric_limits<FPT>::max)();
  if (f1 == 0 || (f2 > 1 && f1 < f2 * (std::numeric_limits<FPT>::min)()))
    return 0;
  return f1 / f2;
}

} // namespace tt_detail

// The strong closeness rule: left and right are close when they are equal, or when the
// difference |left - right| relative to each of them, |left - right| / |right| and
// |left - right| / |left|, is at most the tolerance fraction. A NaN is close to nothing; a zero
// is close only to zero.
template <typename Left, typename Right, typename Tolerance>
bool is_close(Left left, Right right, Tolerance fraction) noexcept {
  using fpt = tt_detail::fpt_of<Left, Right, Tolerance>;
  const fpt l = static_cast<fpt>(left);
  const fpt r = static_cast<fpt>(right);
  if (l == r)
    return true;
  const fpt diff = tt_detail::fpt_abs(l - r);
  const fpt tolerance = static_cast<fpt>(fraction);
  return tt_detail::safe_fpt_division(diff, tt_detail::fpt_abs(r)) <= tolerance &&
         tt_detail::safe_fpt_division(diff, tt_detail::fpt_abs(l)) <= tolerance;
}

template <typename Left, typename Right, typename FPT>
bool check_is_close(Left left, Right right, percent_tolerance_t<FPT> t) noexcept {
  return is_close(left, right, t.fraction());
}
template <typename Left, typename Right, typename FPT>
bool check_is_close(Left left, Right right, fraction_tolerance_t<FPT> t) noexcept {
  return is_close(left, right, t.fraction());
}

// Small: |value| is at most the tolerance.
template <typename Value, typename Tolerance>
bool check_is_small(Value value, Tolerance tolerance) noexcept {
  using fpt = tt_detail::fpt_of<Value, Tolerance>;
  return tt_detail::fpt_abs(static_cast<fpt>(value)) <= static_cast<fpt>(tolerance);
}

} // namespace test_tools
} // namespace ormel

#endif
