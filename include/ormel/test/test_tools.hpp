// The assertion engine, its value printers and comparison helpers, and the check macros.
#ifndef ORMEL_TEST_TEST_TOOLS_HPP
#define ORMEL_TEST_TEST_TOOLS_HPP

#include <ormel/config.hpp>
#include <ormel/test/detail/pass_blockers.hpp>
#include <ormel/test/detail/source_position.hpp>
#include <ormel/test/detail/thread_role.hpp>
#include <ormel/test/execution_monitor.hpp>
#include <ormel/test/floating_point_comparison.hpp>
#include <ormel/test/framework.hpp>
#include <ormel/test/predicate_result.hpp>
#include <ormel/test/print_log_value.hpp>
#include <ormel/test/results_collector.hpp>
#include <ormel/test/unit_test_log.hpp>
#include <ormel/test/utils/basic_cstring.hpp>
#include <ormel/test/utils/lazy_ostream.hpp>
#include <ormel/test/utils/wrap_stringstream_fwd.hpp>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <type_traits>
#include <utility>

namespace ormel {
namespace test_tools {

using unit_test::const_string;
using unit_test::lazy_ostream;

namespace tt_detail {

enum tool_level : std::int32_t { warn = 0, check = 1, require = 2, pass = 3 };

enum check_type : std::int32_t {
  check_pred = 0,
  check_msg = 1,
  check_equal = 2,
  check_ne = 3,
  check_lt = 4,
  check_le = 5,
  check_gt = 6,
  check_ge = 7,
  check_close = 8,
  check_close_fraction = 9,
  check_small = 10,
  check_bitwise_equal = 11,
  check_pred_with_args = 12,
  check_equal_coll = 13
};

// Logs and accounts one check. The variable arguments are the expression texts (const char*)
// and value printers (const lazy_ostream*) that the check type reads. Returns whether the check
// passed; at the require level a failure leaves by execution_aborted.
ORMEL_TEST_DECL bool check_impl(const predicate_result& pr, const lazy_ostream& check_descr,
                                const_string file_name, unsigned int line_num, tool_level tl,
                                check_type ct, unsigned int num_of_args, ...);

// What check_impl does for a passing check without a message when the log does not show
// successes: the entry (at a level that shows nothing, so no piece is composed) and the passed
// assertion counted by the results collector, when no other observer needs telling. False,
// with nothing done, when the full path is needed. Inline, so that a passing check makes no
// call: the log's and the collector's operations are inline.
inline bool check_passed(const_string file_name, unsigned int line_num) {
  using namespace unit_test;
  if (unit_test_log_t::shows(log_successes) || !ut_detail::s_frk_hot.collector_only ||
      !ut_detail::on_test_thread())
    return false;
  unit_test_log << log::begin(file_name, line_num) << log_successes << log::end();
  results_collector.results_collector_t::assertion_result(true);
  return true;
}

// Where a check stands in the source: a constant of each check site, so that the checkpoint and
// the entry of a passed check are one pointer each, and the library is handed one address in
// place of a file name, its length and a line.
using check_site = unit_test::ut_detail::source_position;

// The checkpoint and the passing path of a check as calls into the library: all of them in a
// test file built without optimisation, where every inline helper would be a call of its own,
// and what the inline path leaves to the library otherwise. check_reached makes the site the
// checkpoint on the thread that runs the tests; check_passed_at does what check_passed does.
ORMEL_TEST_DECL void check_reached(const check_site& site) noexcept;
ORMEL_TEST_DECL bool check_passed_at(const check_site& site);

// The checkpoint of a check at its site, made before its arguments are evaluated, so that an
// exception thrown meanwhile is reported at it. True when the check is known to run on the thread
// that runs the tests, so that its passing path may be the inline one; false leaves the question
// to the library, and keeps the code that follows a call short. Inline is whether the test file
// is optimised: a template argument, so that the inline and the library forms of every helper
// are different functions and files of both kinds mix in one program.
template <bool Inline> ORMEL_FORCE_INLINE bool reach(const check_site& site) noexcept {
  if constexpr (Inline) {
    if (__builtin_expect(
            unit_test::ut_detail::t_thread_role == unit_test::ut_detail::thread_role::test, 1)) {
      unit_test::ut_detail::s_log_hot.checkpoint = &site;
      return true;
    }
  }
  check_reached(site);
  return false;
}

// What check_passed does for a check at its site, when nothing in the pass blockers asks for
// more: the log stream's format put back and the check's entry opened, as every log::begin
// does, and the assertion counted, on a thread known to run the tests. False, with nothing done,
// otherwise.
ORMEL_FORCE_INLINE bool pass_inline(const check_site& site, bool on_test_thread) noexcept {
  using namespace unit_test::ut_detail;
  if (__builtin_expect(!on_test_thread || s_pass_blockers != 0, 0))
    return false;
  log_hot_state& s = s_log_hot;
  s.format.put_back(*s.stream);
  s.passed_check = &site;
  ++s_rc_current_case->assertions_passed;
  return true;
}

// The passing path of a check at its site: inline in an optimised test file, else in the library.
template <bool Inline>
ORMEL_FORCE_INLINE bool pass_at(const check_site& site, bool on_test_thread) {
  if constexpr (Inline) {
    if (pass_inline(site, on_test_thread))
      return true;
  }
  (void)on_test_thread;
  return check_passed_at(site);
}

// check_impl for a predicate check at its site (ORMEL_CHECK and its kin): the condition as it
// is, and the description as a text or a chain.
ORMEL_TEST_DECL bool check_pred_impl(const check_site& site, bool value, const char* text,
                                     tool_level tl, check_type ct);
ORMEL_TEST_DECL bool check_pred_impl(const check_site& site, bool value,
                                     const lazy_ostream& check_descr, tool_level tl, check_type ct);
ORMEL_TEST_DECL bool check_pred_impl(const check_site& site, const predicate_result& pr,
                                     const char* text, tool_level tl, check_type ct);
ORMEL_TEST_DECL bool check_pred_impl(const check_site& site, const predicate_result& pr,
                                     const lazy_ostream& check_descr, tool_level tl, check_type ct);

// ORMEL_TEST_MESSAGE: a message entry, from any thread.
ORMEL_TEST_DECL void log_message(const_string file_name, unsigned line_num,
                                 const lazy_ostream& message);

// The helper of ORMEL_IS_DEFINED: expansion is "= " followed by the symbol's expansion.
ORMEL_TEST_DECL bool is_defined_impl(const_string symbol_name, const_string expansion);

// The start of the checks' lazy chains (descriptions and messages): a namespace-scope object of
// the library's, constant-initialized, so that a check does not test for its first use and a
// test file holds no copy of it.
struct ORMEL_TEST_DECL lazy_chain_start final : lazy_ostream {
  constexpr lazy_chain_start() noexcept : lazy_ostream(true) {}
};
ORMEL_TEST_DECL extern const lazy_chain_start lazy_start;

// The description of a predicate check: its expression text, one type for every text so that
// each check does not instantiate a chain link of its own. Its members are the library's.
class ORMEL_TEST_DECL text_descr final : public lazy_ostream {
public:
  explicit text_descr(const char* text) noexcept : lazy_ostream(false), text_(text) {}
  text_descr(const text_descr&) = delete;
  text_descr& operator=(const text_descr&) = delete;
  std::ostream& operator()(std::ostream& ostr) const override;

private:
  const char* text_;
};

} // namespace tt_detail

namespace tt_detail {

// The printed form of an array is that of a pointer to its first element.
template <typename T> struct printed_type { using type = T; };
template <typename T, std::size_t N> struct printed_type<T[N]> { using type = const T*; };

// Called first by every check that prints values, so that the error for a value it cannot print
// is reported from the check's own line.
template <typename... T> constexpr void require_printers() {
  (require_printer<typename printed_type<T>::type>(), ...);
}

// A value printer as a lazy_ostream, so that check_impl receives every value the same way.
template <typename T> class print_helper_t final : public lazy_ostream {
  using value_type = typename printed_type<T>::type;

public:
  explicit print_helper_t(const T& t) noexcept : lazy_ostream(false), t_(t) {}
  std::ostream& operator()(std::ostream& ostr) const override {
    print_log_value<value_type>()(ostr, t_);
    return ostr;
  }

private:
  // Arrays are held as a pointer (a copy), everything else by reference.
  std::conditional_t<std::is_array<T>::value, value_type, const T&> t_;
};

template <typename T> const lazy_ostream* as_printer(const print_helper_t<T>& p) noexcept {
  return &p;
}

inline bool passes_fast(const predicate_result& pr, const_string file_name, unsigned line_num) {
  return pr.p_predicate_value && pr.has_empty_message() && check_passed(file_name, line_num);
}

// ORMEL_CHECK, _MESSAGE, ORMEL_ERROR, ORMEL_FAIL and the exception checks. A plain condition
// becomes a predicate_result only on the way to check_impl.
inline bool check_pred_frwd(const predicate_result& pr, const lazy_ostream& check_descr,
                            const_string file_name, unsigned line_num, tool_level tl,
                            check_type ct) {
  return passes_fast(pr, file_name, line_num) ||
         check_impl(pr, check_descr, file_name, line_num, tl, ct, 0u);
}
inline bool check_pred_frwd(bool value, const lazy_ostream& check_descr, const_string file_name,
                            unsigned line_num, tool_level tl, check_type ct) {
  return (value && check_passed(file_name, line_num)) ||
         check_impl(predicate_result(value), check_descr, file_name, line_num, tl, ct, 0u);
}
// ORMEL_CHECK and its kin at a check site: a predicate_result as it is, anything else as a bool.
template <bool Inline, typename T, typename Descr>
ORMEL_FORCE_INLINE bool check_pred_at(const check_site& site, bool on_test_thread,
                                      const T& condition, const Descr& check_descr, tool_level tl,
                                      check_type ct) {
  if constexpr (std::is_same_v<T, predicate_result>) {
    if (condition.p_predicate_value && condition.has_empty_message() &&
        pass_at<Inline>(site, on_test_thread))
      return true;
    return check_pred_impl(site, condition, check_descr, tl, ct);
  } else {
    const bool value = static_cast<bool>(condition);
    if (value && pass_at<Inline>(site, on_test_thread))
      return true;
    return check_pred_impl(site, value, check_descr, tl, ct);
  }
}

// Passes up to max_predicate_args described values, given as two arrays, to check_impl.
constexpr unsigned max_predicate_args = 8;
ORMEL_TEST_DECL bool check_values_impl(const predicate_result& pr, const lazy_ostream& check_descr,
                                       const_string file_name, unsigned line_num, tool_level tl,
                                       check_type ct, const char* const* texts,
                                       std::initializer_list<const lazy_ostream*> values);

// Small trivially copyable values are printed from a copy made on the failure path, so that the
// checked variables are not seen to escape and can stay in registers while checks pass. The copy
// drops const and volatile: a volatile value is read once and printed as a plain one.
template <typename T>
using printed_copy_t =
    std::conditional_t<std::is_trivially_copyable<T>::value && !std::is_array<T>::value &&
                           sizeof(T) <= 2 * sizeof(void*),
                       std::remove_cv_t<T>, const T&>;
template <typename T> inline printed_copy_t<T> printed_copy(const T& t) { return t; }

// The outcome of a predicate that yields a plain bool becomes a predicate_result only on the way
// to check_impl.
inline bool passes_fast(bool value, const_string file_name, unsigned line_num) {
  return value && check_passed(file_name, line_num);
}

// The failure path of the two-value checks (and their passing path when it is not the fast one).
template <typename Result, typename Left, typename Right>
bool check_values_of(const Result& result, const lazy_ostream& check_descr, const_string file_name,
                     unsigned line_num, tool_level tl, check_type ct, const Left& left,
                     const char* left_text, const Right& right, const char* right_text) {
  const char* const texts[] = {left_text, right_text};
  return check_values_impl(
      predicate_result(result), check_descr, file_name, line_num, tl, ct, texts,
      {as_printer(print_helper_t<std::remove_cv_t<Left>>(printed_copy(left))),
       as_printer(print_helper_t<std::remove_cv_t<Right>>(printed_copy(right)))});
}

// The two-value checks: the comparisons and smallness (right is the tolerance).
template <typename Pred, typename Left, typename Right>
inline bool check_frwd(Pred pred, const lazy_ostream& check_descr, const_string file_name,
                       unsigned line_num, tool_level tl, check_type ct, const Left& left,
                       const char* left_text, const Right& right, const char* right_text) {
  require_printers<Left, Right>();
  const auto result = pred(left, right);
  return passes_fast(result, file_name, line_num) ||
         check_values_of(result, check_descr, file_name, line_num, tl, ct, left, left_text, right,
                         right_text);
}

// The rest of a two-value check at its site, out of line and on the cold path, with small values
// passed as copies, so that the checked values stay in registers while checks pass.
template <typename Left, typename Right, typename Result>
[[gnu::cold]] [[gnu::noinline]] bool
check_values_at(const check_site& site, printed_copy_t<Result> result, tool_level tl, check_type ct,
                printed_copy_t<Left> left, const char* left_text, printed_copy_t<Right> right,
                const char* right_text) {
  return check_values_of(result, lazy_start, site.file_name(), site.line, tl, ct, left, left_text,
                         right, right_text);
}

// check_frwd at a check site (see reach and pass_at).
template <bool Inline, typename Pred, typename Left, typename Right>
ORMEL_FORCE_INLINE bool
check_frwd_at(const check_site& site, bool on_test_thread, Pred pred, tool_level tl, check_type ct,
              const Left& left, const char* left_text, const Right& right, const char* right_text) {
  // Evaluated at compile time, so that it costs no call.
  constexpr bool printable = (require_printers<Left, Right>(), true);
  static_assert(printable);
  const auto result = pred(left, right);
  using result_t = std::decay_t<decltype(result)>;
  if constexpr (std::is_same_v<result_t, predicate_result>) {
    if (result.p_predicate_value && result.has_empty_message() &&
        pass_at<Inline>(site, on_test_thread))
      return true;
  } else if (result && pass_at<Inline>(site, on_test_thread)) {
    return true;
  }
  return check_values_at<Left, Right, result_t>(site, result, tl, ct, left, left_text, right,
                                                right_text);
}

// ORMEL_L_CLOSE and _CLOSE_FRACTION: the tolerance is the third value.
template <typename Left, typename Right, typename Tolerance>
inline bool check_close_frwd(const lazy_ostream& check_descr, const_string file_name,
                             unsigned line_num, tool_level tl, check_type ct, const Left& left,
                             const char* left_text, const Right& right, const char* right_text,
                             const Tolerance& tolerance, const char* tolerance_text) {
  require_printers<Left, Right>();
  const bool result = check_is_close(left, right, tolerance);
  if (passes_fast(result, file_name, line_num))
    return true;
  using tolerance_t = decltype(tolerance.value_);
  const char* const texts[] = {left_text, right_text, tolerance_text};
  return check_values_impl(
      result, check_descr, file_name, line_num, tl, ct, texts,
      {as_printer(print_helper_t<std::remove_cv_t<Left>>(printed_copy(left))),
       as_printer(print_helper_t<std::remove_cv_t<Right>>(printed_copy(right))),
       as_printer(print_helper_t<tolerance_t>(tolerance.value_))});
}

template <typename Pred, typename... Args>
inline bool check_pred_with_args_frwd(const Pred& pred, const lazy_ostream& check_descr,
                                      const_string file_name, unsigned line_num, tool_level tl,
                                      const char* const* texts, const Args&... args) {
  static_assert(
      sizeof...(Args) <= max_predicate_args,
      "ORMEL_WARN_PREDICATE, ORMEL_CHECK_PREDICATE and ORMEL_REQUIRE_PREDICATE take at most 8"
      " arguments");
  require_printers<Args...>();
  const predicate_result pr(pred(args...));
  // The printers are temporaries that live until the call returns.
  return passes_fast(pr, file_name, line_num) ||
         check_values_impl(pr, check_descr, file_name, line_num, tl, check_pred_with_args, texts,
                           {as_printer(print_helper_t<Args>(args))...});
}

// The checks whose entry shows expression texts only: bitwise equality and collections.
template <typename... Texts>
inline bool check_texts_frwd(const predicate_result& pr, const_string file_name, unsigned line_num,
                             tool_level tl, check_type ct, Texts... texts) {
  return passes_fast(pr, file_name, line_num) ||
         check_impl(pr, lazy_start, file_name, line_num, tl, ct,
                    static_cast<unsigned>(sizeof...(Texts)), static_cast<const char*>(texts)...);
}

// Equality helpers: C strings compare their characters, a null string equals only a null one.
ORMEL_TEST_DECL predicate_result equal_impl(const char* left, const char* right);
ORMEL_TEST_DECL predicate_result equal_impl(const wchar_t* left, const wchar_t* right);
ORMEL_TEST_DECL predicate_result equal_impl(const_string left, const_string right);
inline predicate_result equal_impl(unsigned int left, unsigned int right) { return left == right; }

// Integers of different signedness compare by their values, not after the usual arithmetic
// conversions that would turn -1 into a large unsigned number: -1 < 1u holds.
template <typename T>
constexpr bool is_integer_v = std::is_integral_v<T> && !std::is_same_v<T, bool>;
template <typename Left, typename Right>
constexpr bool mixed_signs_v =
    is_integer_v<Left>&& is_integer_v<Right>&& std::is_signed_v<Left> != std::is_signed_v<Right>;

// Negative, zero or positive as left is less than, equal to or greater than right.
template <typename Left, typename Right> constexpr int compare_integers(Left left, Right right) {
  if constexpr (std::is_signed_v<Left>) {
    if (left < 0)
      return -1;
  } else if (right < 0) {
    return 1;
  }
  // Both are non-negative now, so the widest unsigned type holds them exactly.
  const auto l = static_cast<unsigned long long>(left);
  const auto r = static_cast<unsigned long long>(right);
  return l < r ? -1 : r < l ? 1 : 0;
}

template <typename Left, typename Right>
ORMEL_FORCE_INLINE bool values_equal(const Left& left, const Right& right) {
  if constexpr (mixed_signs_v<Left, Right>)
    return compare_integers(left, right) == 0;
  else
    return static_cast<bool>(left == right);
}

template <typename Left, typename Right>
ORMEL_FORCE_INLINE bool equal_impl(const Left& left, const Right& right) {
  return values_equal(left, right);
}

// Character pointers and arrays compare as C strings.
template <typename T> struct is_c_string : std::false_type {};
template <> struct is_c_string<char*> : std::true_type {};
template <> struct is_c_string<const char*> : std::true_type {};
template <> struct is_c_string<wchar_t*> : std::true_type {};
template <> struct is_c_string<const wchar_t*> : std::true_type {};

// A bool for values, a predicate_result for C strings and unsigned ints.
template <typename Left, typename Right>
ORMEL_FORCE_INLINE auto equal_operands(const Left& left, const Right& right) {
  using left_t = std::decay_t<Left>;
  using right_t = std::decay_t<Right>;
  if constexpr (is_c_string<left_t>::value && is_c_string<right_t>::value)
    return equal_impl(static_cast<const std::remove_pointer_t<left_t>*>(left),
                      static_cast<const std::remove_pointer_t<right_t>*>(right));
  else
    return equal_impl(left, right);
}

struct equal_impl_frwd {
  template <typename Left, typename Right>
  ORMEL_FORCE_INLINE auto operator()(const Left& left, const Right& right) const {
    return equal_operands(left, right);
  }
};

struct ne_impl {
  template <typename Left, typename Right>
  ORMEL_FORCE_INLINE bool operator()(const Left& left, const Right& right) const {
    return !equal_operands(left, right);
  }
};

#define ORMEL_TEST_RELATION_PREDICATE_(name, op)                                                   \
  struct name {                                                                                    \
    template <typename Left, typename Right>                                                       \
    ORMEL_FORCE_INLINE bool operator()(const Left& left, const Right& right) const {               \
      if constexpr (mixed_signs_v<Left, Right>)                                                    \
        return compare_integers(left, right) op 0;                                                 \
      else                                                                                         \
        return static_cast<bool>(left op right);                                                   \
    }                                                                                              \
  };
ORMEL_TEST_RELATION_PREDICATE_(lt_impl, <)
ORMEL_TEST_RELATION_PREDICATE_(le_impl, <=)
ORMEL_TEST_RELATION_PREDICATE_(gt_impl, >)
ORMEL_TEST_RELATION_PREDICATE_(ge_impl, >=)
#undef ORMEL_TEST_RELATION_PREDICATE_

struct small_impl {
  template <typename Value, typename Tolerance>
  bool operator()(const Value& value, const Tolerance& tolerance) const {
    return check_is_small(value, tolerance);
  }
};

// Equal when every bit is; the message names the first differing bit (0 is the lowest) and a
// difference in width.
struct bitwise_equal_impl {
  template <typename Left, typename Right>
  predicate_result operator()(const Left& left, const Right& right) const {
    static_assert(std::is_integral<Left>::value && std::is_integral<Right>::value,
                  "ORMEL_L_BITWISE_EQUAL compares integral values");
    using left_bits_t = std::make_unsigned_t<Left>;
    using right_bits_t = std::make_unsigned_t<Right>;
    constexpr std::size_t left_width = sizeof(Left) * CHAR_BIT;
    constexpr std::size_t right_width = sizeof(Right) * CHAR_BIT;
    const auto l = static_cast<left_bits_t>(left);
    const auto r = static_cast<right_bits_t>(right);
    predicate_result res(true);
    for (std::size_t pos = 0; pos < (left_width < right_width ? left_width : right_width); ++pos)
      if (((l >> pos) & 1u) != ((r >> pos) & 1u)) {
        res.p_predicate_value = false;
        res.message() << "\nMismatch at position " << pos;
        break;
      }
    if (left_width != right_width) {
      res.p_predicate_value = false;
      res.message() << "\nOperands bit sizes mismatch: " << left_width << " != " << right_width;
    }
    return res;
  }
};

// Equal when both ranges have the same length and equal elements; the message names the first
// differing position with its two values, and the two lengths when they differ.
template <typename LeftIter, typename RightIter>
predicate_result equal_coll_impl(LeftIter left_begin, LeftIter left_end, RightIter right_begin,
                                 RightIter right_end) {
  using left_t = std::remove_cv_t<std::remove_reference_t<decltype(*left_begin)>>;
  using right_t = std::remove_cv_t<std::remove_reference_t<decltype(*right_begin)>>;
  require_printers<left_t, right_t>();
  predicate_result res(true);
  std::size_t pos = 0;
  for (; left_begin != left_end && right_begin != right_end; ++left_begin, ++right_begin, ++pos)
    if (res.p_predicate_value && !values_equal(*left_begin, *right_begin)) {
      res.p_predicate_value = false;
      auto&& l = *left_begin;
      auto&& r = *right_begin;
      res.message() << "\nMismatch at position " << pos << ": " << print_helper_t<left_t>(l)
                    << " != " << print_helper_t<right_t>(r);
    }
  std::size_t left_size = pos;
  std::size_t right_size = pos;
  for (; left_begin != left_end; ++left_begin)
    ++left_size;
  for (; right_begin != right_end; ++right_begin)
    ++right_size;
  if (left_size != right_size) {
    res.p_predicate_value = false;
    res.message() << "\nCollections size mismatch: " << left_size << " != " << right_size;
  }
  return res;
}

} // namespace tt_detail

} // namespace test_tools
} // namespace ormel

// ************************************************************************** //
// The check macros.

#define ORMEL_TEST_STRINGIZE_I_(s) #s
#define ORMEL_TEST_STRINGIZE(s) ORMEL_TEST_STRINGIZE_I_(s)
#define ORMEL_TEST_JOIN_I_(a, b) a##b
#define ORMEL_TEST_JOIN(a, b) ORMEL_TEST_JOIN_I_(a, b)

// The source file of a check, with its length known at compile time.
#define ORMEL_TEST_FILE_ ::ormel::unit_test::const_string(__FILE__, sizeof(__FILE__) - 1)
#define ORMEL_TEST_LAZY_(M) (::ormel::test_tools::tt_detail::lazy_start << M)
#define ORMEL_TEST_TT_ ::ormel::test_tools::tt_detail

#define ORMEL_TEST_PASSPOINT()                                                                     \
  ::ormel::unit_test::unit_test_log.set_checkpoint(ORMEL_TEST_FILE_, __LINE__)
#define ORMEL_TEST_CHECKPOINT(M)                                                                   \
  ::ormel::unit_test::unit_test_log.set_checkpoint(                                                \
      ORMEL_TEST_FILE_, __LINE__, (::ormel::wrap_stringstream().ref() << M).str())
#define ORMEL_TEST_MESSAGE(M)                                                                      \
  ::ormel::test_tools::tt_detail::log_message(ORMEL_TEST_FILE_, __LINE__, ORMEL_TEST_LAZY_(M))

// Ends the running test case as skipped, for the streamed reason.
#define ORMEL_TEST_SKIP(M)                                                                         \
  ::ormel::unit_test::framework::skip_test_case(                                                   \
      ::ormel::unit_test::const_string((::ormel::wrap_stringstream().ref() << M).str()))

// Every check first makes itself the last checkpoint, so that an exception thrown while its
// arguments are evaluated is reported at it.
#define ORMEL_TEST_TOOL_(call)                                                                     \
  do {                                                                                             \
    ORMEL_TEST_PASSPOINT();                                                                        \
    (void)ORMEL_TEST_TT_::call;                                                                    \
  } while (false)

// Whether the test file is optimised: then the checkpoint and the passing path of the checks at a
// site are inline and take a few instructions, else they are calls into the library.
#ifdef __OPTIMIZE__
#define ORMEL_TEST_INLINE_ true
#else
#define ORMEL_TEST_INLINE_ false
#endif
// A check at a site: the site's position in one constant, the checkpoint, then the check.
#define ORMEL_TEST_AT_(call)                                                                       \
  do {                                                                                             \
    /* Parentheses, so that the check can stand in another macro's argument. */                    \
    static constexpr ORMEL_TEST_TT_::check_site ormel_site_(__FILE__, sizeof(__FILE__) - 1,        \
                                                            __LINE__);                             \
    const bool ormel_on_test_thread_ = ORMEL_TEST_TT_::reach<ORMEL_TEST_INLINE_>(ormel_site_);     \
    (void)ORMEL_TEST_TT_::call;                                                                    \
  } while (false)
#define ORMEL_TEST_PRED_(P, descr, TL, CT)                                                         \
  ORMEL_TEST_AT_(check_pred_at<ORMEL_TEST_INLINE_>(ormel_site_, ormel_on_test_thread_, P, descr,   \
                                                   ORMEL_TEST_TT_::TL, ORMEL_TEST_TT_::CT))
#define ORMEL_TEST_FRWD_(pred, L, LT, R, RT, TL, CT)                                               \
  ORMEL_TEST_AT_(check_frwd_at<ORMEL_TEST_INLINE_>(ormel_site_, ormel_on_test_thread_,             \
                                                   ORMEL_TEST_TT_::pred(), ORMEL_TEST_TT_::TL,     \
                                                   ORMEL_TEST_TT_::CT, L, LT, R, RT))
#define ORMEL_TEST_CLOSE_(L, LT, R, RT, T, TT, tolerance, TL, CT)                                  \
  ORMEL_TEST_TOOL_(check_close_frwd(ORMEL_TEST_TT_::lazy_start, ORMEL_TEST_FILE_, __LINE__,        \
                                    ORMEL_TEST_TT_::TL, ORMEL_TEST_TT_::CT, L, LT, R, RT,          \
                                    ::ormel::test_tools::tolerance(T), TT))

// Up to eight expression texts of the arguments of a predicate check.
#define ORMEL_TEST_TEXTS_1_(a) #a
#define ORMEL_TEST_TEXTS_2_(a, ...) #a, ORMEL_TEST_TEXTS_1_(__VA_ARGS__)
#define ORMEL_TEST_TEXTS_3_(a, ...) #a, ORMEL_TEST_TEXTS_2_(__VA_ARGS__)
#define ORMEL_TEST_TEXTS_4_(a, ...) #a, ORMEL_TEST_TEXTS_3_(__VA_ARGS__)
#define ORMEL_TEST_TEXTS_5_(a, ...) #a, ORMEL_TEST_TEXTS_4_(__VA_ARGS__)
#define ORMEL_TEST_TEXTS_6_(a, ...) #a, ORMEL_TEST_TEXTS_5_(__VA_ARGS__)
#define ORMEL_TEST_TEXTS_7_(a, ...) #a, ORMEL_TEST_TEXTS_6_(__VA_ARGS__)
#define ORMEL_TEST_TEXTS_8_(a, ...) #a, ORMEL_TEST_TEXTS_7_(__VA_ARGS__)
#define ORMEL_TEST_COUNT_I_(_1, _2, _3, _4, _5, _6, _7, _8, n, ...) n
#define ORMEL_TEST_COUNT_(...) ORMEL_TEST_COUNT_I_(__VA_ARGS__, 8, 7, 6, 5, 4, 3, 2, 1, 0)
#define ORMEL_TEST_TEXTS_(...)                                                                     \
  ORMEL_TEST_JOIN(ORMEL_TEST_TEXTS_, ORMEL_TEST_JOIN(ORMEL_TEST_COUNT_(__VA_ARGS__), _))           \
  (__VA_ARGS__)
#define ORMEL_TEST_PREDICATE_(P, PT, TL, ...)                                                      \
  do {                                                                                             \
    ORMEL_TEST_PASSPOINT();                                                                        \
    static const char* const ormel_texts_[] = {ORMEL_TEST_TEXTS_(__VA_ARGS__)};                    \
    (void)ORMEL_TEST_TT_::check_pred_with_args_frwd(P, ORMEL_TEST_TEXT_(PT), ORMEL_TEST_FILE_,     \
                                                    __LINE__, ORMEL_TEST_TT_::TL, ormel_texts_,    \
                                                    __VA_ARGS__);                                  \
  } while (false)

#define ORMEL_TEST_EQUAL_COLL_(LB, LBT, LE, LET, RB, RBT, RE, RET, TL)                             \
  ORMEL_TEST_TOOL_(check_texts_frwd(ORMEL_TEST_TT_::equal_coll_impl(LB, LE, RB, RE),               \
                                    ORMEL_TEST_FILE_, __LINE__, ORMEL_TEST_TT_::TL,                \
                                    ORMEL_TEST_TT_::check_equal_coll, LBT, LET, RBT, RET))

// An execution_aborted from a require inside the statement is passed on, never counted as the
// statement's own exception.
#define ORMEL_TEST_THROW_(S, E, ET, P, TL)                                                         \
  do {                                                                                             \
    ORMEL_TEST_PASSPOINT();                                                                        \
    bool ormel_caught_ = false;                                                                    \
    bool ormel_accepted_ = false;                                                                  \
    try {                                                                                          \
      S;                                                                                           \
    } catch (const E& ormel_ex_) {                                                                 \
      ormel_caught_ = true;                                                                        \
      ORMEL_TEST_PASSPOINT();                                                                      \
      ormel_accepted_ = static_cast<bool>(P(ormel_ex_));                                           \
    }                                                                                              \
    (void)ORMEL_TEST_TT_::check_pred_frwd(                                                         \
        ormel_accepted_,                                                                           \
        ORMEL_TEST_LAZY_((!ormel_caught_    ? "exception " ET " is expected"                       \
                          : ormel_accepted_ ? "exception " ET " is caught"                         \
                                            : "incorrect exception " ET " is caught")),            \
        ORMEL_TEST_FILE_, __LINE__, ORMEL_TEST_TT_::TL, ORMEL_TEST_TT_::check_msg);                \
  } while (false)
#define ORMEL_TEST_ANY_EXCEPTION_(e) true
#define ORMEL_TEST_NO_THROW_(S, ST, TL)                                                            \
  do {                                                                                             \
    ORMEL_TEST_PASSPOINT();                                                                        \
    bool ormel_thrown_ = false;                                                                    \
    try {                                                                                          \
      S;                                                                                           \
    } catch (const ::ormel::execution_aborted&) {                                                  \
      throw;                                                                                       \
    } catch (...) {                                                                                \
      ormel_thrown_ = true;                                                                        \
    }                                                                                              \
    (void)ORMEL_TEST_TT_::check_pred_frwd(                                                         \
        !ormel_thrown_,                                                                            \
        ORMEL_TEST_LAZY_(                                                                          \
            (ormel_thrown_ ? "exception thrown by " ST : "no exceptions thrown by " ST)),          \
        ORMEL_TEST_FILE_, __LINE__, ORMEL_TEST_TT_::TL, ORMEL_TEST_TT_::check_msg);                \
  } while (false)

// The macros of one level. L is WARN, CHECK or REQUIRE; TL the tool level.
#define ORMEL_TEST_EQ_(L, LT, R, RT, TL, pred, CT) ORMEL_TEST_FRWD_(pred, L, LT, R, RT, TL, CT)

// Expression texts are taken by the macros that receive the expression, before it is expanded.
#define ORMEL_TEST_TEXT_(text) ORMEL_TEST_TT_::text_descr(text)
// The condition may hold top-level commas: ORMEL_CHECK(std::vector<int>{1, 2} == v).
#define ORMEL_WARN(...) ORMEL_TEST_PRED_((__VA_ARGS__), #__VA_ARGS__, warn, check_pred)
#define ORMEL_CHECK(...) ORMEL_TEST_PRED_((__VA_ARGS__), #__VA_ARGS__, check, check_pred)
#define ORMEL_REQUIRE(...) ORMEL_TEST_PRED_((__VA_ARGS__), #__VA_ARGS__, require, check_pred)

// The message is the last argument; everything before it is the condition, commas included.
#define ORMEL_TEST_COND_2_(a, m) a
#define ORMEL_TEST_COND_3_(a, b, m) a, b
#define ORMEL_TEST_COND_4_(a, b, c, m) a, b, c
#define ORMEL_TEST_COND_5_(a, b, c, d, m) a, b, c, d
#define ORMEL_TEST_COND_6_(a, b, c, d, e, m) a, b, c, d, e
#define ORMEL_TEST_COND_7_(a, b, c, d, e, f, m) a, b, c, d, e, f
#define ORMEL_TEST_COND_8_(a, b, c, d, e, f, g, m) a, b, c, d, e, f, g
#define ORMEL_TEST_MSG_2_(a, m) m
#define ORMEL_TEST_MSG_3_(a, b, m) m
#define ORMEL_TEST_MSG_4_(a, b, c, m) m
#define ORMEL_TEST_MSG_5_(a, b, c, d, m) m
#define ORMEL_TEST_MSG_6_(a, b, c, d, e, m) m
#define ORMEL_TEST_MSG_7_(a, b, c, d, e, f, m) m
#define ORMEL_TEST_MSG_8_(a, b, c, d, e, f, g, m) m
#define ORMEL_TEST_SPLIT_(part, ...)                                                               \
  ORMEL_TEST_JOIN(ORMEL_TEST_JOIN(ORMEL_TEST_, part),                                              \
                  ORMEL_TEST_JOIN(ORMEL_TEST_COUNT_(__VA_ARGS__), _))                              \
  (__VA_ARGS__)
#define ORMEL_TEST_PRED_MSG_(TL, ...)                                                              \
  ORMEL_TEST_PRED_((ORMEL_TEST_SPLIT_(COND_, __VA_ARGS__)),                                        \
                   ORMEL_TEST_LAZY_(ORMEL_TEST_SPLIT_(MSG_, __VA_ARGS__)), TL, check_msg)
#define ORMEL_WARN_MESSAGE(...) ORMEL_TEST_PRED_MSG_(warn, __VA_ARGS__)
#define ORMEL_CHECK_MESSAGE(...) ORMEL_TEST_PRED_MSG_(check, __VA_ARGS__)
#define ORMEL_REQUIRE_MESSAGE(...) ORMEL_TEST_PRED_MSG_(require, __VA_ARGS__)

#define ORMEL_ERROR(M) ORMEL_TEST_PRED_(false, ORMEL_TEST_LAZY_(M), check, check_msg)
#define ORMEL_FAIL(M) ORMEL_TEST_PRED_(false, ORMEL_TEST_LAZY_(M), require, check_msg)

#define ORMEL_WARN_EQUAL(L, R) ORMEL_TEST_EQ_(L, #L, R, #R, warn, equal_impl_frwd, check_equal)
#define ORMEL_CHECK_EQUAL(L, R) ORMEL_TEST_EQ_(L, #L, R, #R, check, equal_impl_frwd, check_equal)
#define ORMEL_REQUIRE_EQUAL(L, R)                                                                  \
  ORMEL_TEST_EQ_(L, #L, R, #R, require, equal_impl_frwd, check_equal)
#define ORMEL_WARN_NE(L, R) ORMEL_TEST_EQ_(L, #L, R, #R, warn, ne_impl, check_ne)
#define ORMEL_CHECK_NE(L, R) ORMEL_TEST_EQ_(L, #L, R, #R, check, ne_impl, check_ne)
#define ORMEL_REQUIRE_NE(L, R) ORMEL_TEST_EQ_(L, #L, R, #R, require, ne_impl, check_ne)
#define ORMEL_WARN_LT(L, R) ORMEL_TEST_EQ_(L, #L, R, #R, warn, lt_impl, check_lt)
#define ORMEL_CHECK_LT(L, R) ORMEL_TEST_EQ_(L, #L, R, #R, check, lt_impl, check_lt)
#define ORMEL_REQUIRE_LT(L, R) ORMEL_TEST_EQ_(L, #L, R, #R, require, lt_impl, check_lt)
#define ORMEL_WARN_LE(L, R) ORMEL_TEST_EQ_(L, #L, R, #R, warn, le_impl, check_le)
#define ORMEL_CHECK_LE(L, R) ORMEL_TEST_EQ_(L, #L, R, #R, check, le_impl, check_le)
#define ORMEL_REQUIRE_LE(L, R) ORMEL_TEST_EQ_(L, #L, R, #R, require, le_impl, check_le)
#define ORMEL_WARN_GT(L, R) ORMEL_TEST_EQ_(L, #L, R, #R, warn, gt_impl, check_gt)
#define ORMEL_CHECK_GT(L, R) ORMEL_TEST_EQ_(L, #L, R, #R, check, gt_impl, check_gt)
#define ORMEL_REQUIRE_GT(L, R) ORMEL_TEST_EQ_(L, #L, R, #R, require, gt_impl, check_gt)
#define ORMEL_WARN_GE(L, R) ORMEL_TEST_EQ_(L, #L, R, #R, warn, ge_impl, check_ge)
#define ORMEL_CHECK_GE(L, R) ORMEL_TEST_EQ_(L, #L, R, #R, check, ge_impl, check_ge)
#define ORMEL_REQUIRE_GE(L, R) ORMEL_TEST_EQ_(L, #L, R, #R, require, ge_impl, check_ge)

// Closeness: both |L - R| / |R| and |L - R| / |L| within the tolerance
// (floating_point_comparison.hpp).
#define ORMEL_WARN_CLOSE(L, R, T)                                                                  \
  ORMEL_TEST_CLOSE_(L, #L, R, #R, T, #T, percent_tolerance, warn, check_close)
#define ORMEL_CHECK_CLOSE(L, R, T)                                                                 \
  ORMEL_TEST_CLOSE_(L, #L, R, #R, T, #T, percent_tolerance, check, check_close)
#define ORMEL_REQUIRE_CLOSE(L, R, T)                                                               \
  ORMEL_TEST_CLOSE_(L, #L, R, #R, T, #T, percent_tolerance, require, check_close)
#define ORMEL_WARN_CLOSE_FRACTION(L, R, T)                                                         \
  ORMEL_TEST_CLOSE_(L, #L, R, #R, T, #T, fraction_tolerance, warn, check_close_fraction)
#define ORMEL_CHECK_CLOSE_FRACTION(L, R, T)                                                        \
  ORMEL_TEST_CLOSE_(L, #L, R, #R, T, #T, fraction_tolerance, check, check_close_fraction)
#define ORMEL_REQUIRE_CLOSE_FRACTION(L, R, T)                                                      \
  ORMEL_TEST_CLOSE_(L, #L, R, #R, T, #T, fraction_tolerance, require, check_close_fraction)

#define ORMEL_WARN_SMALL(V, T) ORMEL_TEST_EQ_(V, #V, T, #T, warn, small_impl, check_small)
#define ORMEL_CHECK_SMALL(V, T) ORMEL_TEST_EQ_(V, #V, T, #T, check, small_impl, check_small)
#define ORMEL_REQUIRE_SMALL(V, T) ORMEL_TEST_EQ_(V, #V, T, #T, require, small_impl, check_small)

#define ORMEL_TEST_BITWISE_(L, LT, R, RT, TL)                                                      \
  ORMEL_TEST_TOOL_(check_texts_frwd(ORMEL_TEST_TT_::bitwise_equal_impl()(L, R), ORMEL_TEST_FILE_,  \
                                    __LINE__, ORMEL_TEST_TT_::TL,                                  \
                                    ORMEL_TEST_TT_::check_bitwise_equal, LT, RT))
#define ORMEL_WARN_BITWISE_EQUAL(L, R) ORMEL_TEST_BITWISE_(L, #L, R, #R, warn)
#define ORMEL_CHECK_BITWISE_EQUAL(L, R) ORMEL_TEST_BITWISE_(L, #L, R, #R, check)
#define ORMEL_REQUIRE_BITWISE_EQUAL(L, R) ORMEL_TEST_BITWISE_(L, #L, R, #R, require)

#define ORMEL_WARN_PREDICATE(P, ...) ORMEL_TEST_PREDICATE_(P, #P, warn, __VA_ARGS__)
#define ORMEL_CHECK_PREDICATE(P, ...) ORMEL_TEST_PREDICATE_(P, #P, check, __VA_ARGS__)
#define ORMEL_REQUIRE_PREDICATE(P, ...) ORMEL_TEST_PREDICATE_(P, #P, require, __VA_ARGS__)

#define ORMEL_WARN_EQUAL_COLLECTIONS(LB, LE, RB, RE)                                               \
  ORMEL_TEST_EQUAL_COLL_(LB, #LB, LE, #LE, RB, #RB, RE, #RE, warn)
#define ORMEL_CHECK_EQUAL_COLLECTIONS(LB, LE, RB, RE)                                              \
  ORMEL_TEST_EQUAL_COLL_(LB, #LB, LE, #LE, RB, #RB, RE, #RE, check)
#define ORMEL_REQUIRE_EQUAL_COLLECTIONS(LB, LE, RB, RE)                                            \
  ORMEL_TEST_EQUAL_COLL_(LB, #LB, LE, #LE, RB, #RB, RE, #RE, require)

#define ORMEL_WARN_THROW(S, E) ORMEL_TEST_THROW_(S, E, #E, ORMEL_TEST_ANY_EXCEPTION_, warn)
#define ORMEL_CHECK_THROW(S, E) ORMEL_TEST_THROW_(S, E, #E, ORMEL_TEST_ANY_EXCEPTION_, check)
#define ORMEL_REQUIRE_THROW(S, E) ORMEL_TEST_THROW_(S, E, #E, ORMEL_TEST_ANY_EXCEPTION_, require)
#define ORMEL_WARN_EXCEPTION(S, E, P) ORMEL_TEST_THROW_(S, E, #E, P, warn)
#define ORMEL_CHECK_EXCEPTION(S, E, P) ORMEL_TEST_THROW_(S, E, #E, P, check)
#define ORMEL_REQUIRE_EXCEPTION(S, E, P) ORMEL_TEST_THROW_(S, E, #E, P, require)
#define ORMEL_WARN_NO_THROW(S) ORMEL_TEST_NO_THROW_(S, #S, warn)
#define ORMEL_CHECK_NO_THROW(S) ORMEL_TEST_NO_THROW_(S, #S, check)
#define ORMEL_REQUIRE_NO_THROW(S) ORMEL_TEST_NO_THROW_(S, #S, require)

// True when the preprocessor symbol is defined (to anything but its own name).
#define ORMEL_IS_DEFINED(symbol)                                                                   \
  ::ormel::test_tools::tt_detail::is_defined_impl(#symbol, ORMEL_TEST_STRINGIZE(= symbol))

#endif
