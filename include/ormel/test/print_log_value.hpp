// print_log_value: how a check writes each value into the log, and the customisation point for
// types without an output operator.
#ifndef ORMEL_TEST_PRINT_LOG_VALUE_HPP
#define ORMEL_TEST_PRINT_LOG_VALUE_HPP

#include <ormel/config.hpp>

#include <cstddef>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

namespace ormel {
namespace test_tools {

// Writes a value of a check into the log. Specialize it for a type that has no
// operator<<(std::ostream&, const T&) in its own namespace (a standard type, a type of a library
// that cannot be changed):
//
//   template <> struct ormel::test_tools::print_log_value<my::type> {
//     void operator()(std::ostream& ostr, const my::type& t) const { ostr << t.name(); }
//   };
//
// The specialization is used wherever the value is printed, inside ranges, pairs, tuples,
// optionals and variants too.
template <typename T> struct print_log_value;

namespace tt_detail {

template <typename T, typename = void> struct has_output_operator : std::false_type {};
template <typename T>
struct has_output_operator<
    T, std::void_t<decltype(std::declval<std::ostream&>() << std::declval<const T&>())>>
    : std::true_type {};

// std::begin and std::end come with <string>, as the standard guarantees, so <iterator> stays out.
namespace range_lookup {
using std::begin;
using std::end;
template <typename T, typename = void> struct is_range : std::false_type {};
template <typename T>
struct is_range<T, std::void_t<decltype(begin(std::declval<const T&>())),
                               decltype(end(std::declval<const T&>()))>> : std::true_type {};
} // namespace range_lookup
using range_lookup::is_range;

template <typename T> struct is_optional : std::false_type {};
template <typename T> struct is_optional<std::optional<T>> : std::true_type {};
template <typename T> struct is_variant : std::false_type {};
template <typename... T> struct is_variant<std::variant<T...>> : std::true_type {};
template <typename T> struct is_tuple : std::false_type {};
template <typename... T> struct is_tuple<std::tuple<T...>> : std::true_type {};
template <typename A, typename B> struct is_tuple<std::pair<A, B>> : std::true_type {};

template <typename T>
constexpr bool is_character_v =
    std::is_same_v<T, char> || std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char> ||
    std::is_same_v<T, wchar_t> || std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>;

// Text values are quoted where they are one element of a bigger value.
template <typename T>
constexpr bool is_text_v = std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> ||
                           std::is_same_v<T, const char*> || std::is_same_v<T, char*>;

// Whether a check can print a value of T: print_log_value was specialized for it, or it is one
// of the kinds the generic printer knows.
template <typename T, typename = void> struct has_custom_printer : std::true_type {};
template <typename T>
struct has_custom_printer<T, std::void_t<typename print_log_value<T>::is_generic>>
    : std::false_type {};

template <typename T> struct has_printer;
template <typename T> constexpr bool has_printer_v = has_printer<T>::value;

template <typename T> struct elements_have_printers : std::true_type {};
template <typename T>
struct elements_have_printers<std::optional<T>> : std::bool_constant<has_printer_v<T>> {};
template <typename... T>
struct elements_have_printers<std::variant<T...>> : std::bool_constant<(has_printer_v<T> && ...)> {
};
template <typename... T>
struct elements_have_printers<std::tuple<T...>> : std::bool_constant<(has_printer_v<T> && ...)> {};
template <typename A, typename B>
struct elements_have_printers<std::pair<A, B>>
    : std::bool_constant<has_printer_v<A> && has_printer_v<B>> {};

template <typename T> constexpr bool range_elements_have_printers() {
  using std::begin;
  using element_t = std::decay_t<decltype(*begin(std::declval<const T&>()))>;
  return has_printer_v<element_t>;
}

template <typename T> struct has_printer {
  static constexpr bool value = [] {
    if constexpr (std::is_array_v<T>)
      return has_printer<std::remove_extent_t<T>>::value;
    else if constexpr (has_custom_printer<T>::value || has_output_operator<T>::value ||
                       std::is_enum_v<T> || std::is_same_v<T, std::nullptr_t> ||
                       std::is_same_v<T, std::wstring> || std::is_same_v<T, std::wstring_view>)
      return true;
    else if constexpr (is_optional<T>::value || is_variant<T>::value || is_tuple<T>::value)
      return elements_have_printers<T>::value;
    else if constexpr (is_range<T>::value)
      return range_elements_have_printers<T>();
    else
      return false;
  }();
};

// The compile-time error of a check that must print a value of a type it cannot print. T is
// named in the instantiation that the compiler reports above the message.
template <typename T> constexpr void require_printer() {
  static_assert(has_printer_v<T>,
                "this check prints its values on failure, and this type has no printer: define"
                " operator<<(std::ostream&, const T&) in the namespace of the type, or specialize"
                " ormel::test_tools::print_log_value<T> (see <ormel/test/print_log_value.hpp>),"
                " or declare ORMEL_TEST_DONT_PRINT_LOG_VALUE(T) at global scope");
}

// The printers of the kinds the generic printer knows; defined in the library.
ORMEL_TEST_DECL void print_character(std::ostream& ostr, char32_t c);
ORMEL_TEST_DECL void print_wide(std::ostream& ostr, const wchar_t* begin, const wchar_t* end);

template <typename T> void print_value(std::ostream& ostr, const T& t) {
  print_log_value<T>()(ostr, t);
}

// One value inside a range, pair, tuple, optional or variant.
template <typename T> void print_element(std::ostream& ostr, const T& t) {
  if constexpr (is_text_v<T>) {
    ostr << '"';
    print_value(ostr, t);
    ostr << '"';
  } else {
    print_value(ostr, t);
  }
}

template <typename Tuple, std::size_t... I>
void print_tuple(std::ostream& ostr, const Tuple& t, std::index_sequence<I...>) {
  ostr << '(';
  ((ostr << (I == 0 ? "" : ", "), print_element(ostr, std::get<I>(t))), ...);
  ostr << ')';
}

} // namespace tt_detail

// Numbers are written with enough digits to tell apart values that differ (11 for a 32-bit
// integer, 17 for a double); ranges as {a, b}, pairs and tuples as (a, b), an empty optional as
// nullopt, an enum without an operator<< by its underlying value.
template <typename T> struct print_log_value {
  // Marks the generic printer, so that a specialization is known to be one.
  using is_generic = void;

  void operator()(std::ostream& ostr, const T& t) const {
    using namespace tt_detail;
    if constexpr (std::is_same_v<T, std::nullptr_t>) {
      ostr << "nullptr";
    } else if constexpr (std::is_same_v<T, std::wstring> || std::is_same_v<T, std::wstring_view>) {
      print_wide(ostr, t.data(), t.data() + t.size());
    } else if constexpr (std::is_enum_v<T>) {
      using underlying_t = std::underlying_type_t<T>;
      // A scoped enum has an operator<< only when its user wrote one; an unscoped one converts to
      // its underlying type, which may be a character type.
      if constexpr (has_output_operator<T>::value && !std::is_convertible_v<T, underlying_t>)
        ostr << t;
      else
        print_value(
            ostr,
            static_cast<std::conditional_t<is_character_v<underlying_t>, int, underlying_t>>(t));
    } else if constexpr (std::is_same_v<T, signed char>) {
      ostr << static_cast<int>(t);
    } else if constexpr (is_character_v<T>) {
      print_character(ostr, static_cast<char32_t>(t));
    } else if constexpr (is_optional<T>::value) {
      if (t)
        print_element(ostr, *t);
      else
        ostr << "nullopt";
    } else if constexpr (is_variant<T>::value) {
      if (t.valueless_by_exception())
        ostr << "valueless";
      else
        std::visit([&ostr](const auto& v) { print_element(ostr, v); }, t);
    } else if constexpr (has_output_operator<T>::value) {
      using limits = std::numeric_limits<T>;
      if constexpr (limits::is_specialized && limits::radix == 2)
        ostr.precision(2 + limits::digits * 301 / 1000);
      ostr << t;
    } else if constexpr (is_tuple<T>::value) {
      print_tuple(ostr, t, std::make_index_sequence<std::tuple_size<T>::value>());
    } else if constexpr (is_range<T>::value) {
      using std::begin;
      using std::end;
      ostr << '{';
      const char* separator = "";
      for (const auto& element : t) {
        ostr << separator;
        print_element(ostr, element);
        separator = ", ";
      }
      ostr << '}';
    }
  }
};

// char is written as 'c' when it is printable, else by its code in hexadecimal; unsigned char
// always by its code. C strings as their text, or "null string"; wide ones through the process's
// multibyte locale.
template <> struct ORMEL_TEST_DECL print_log_value<char> {
  void operator()(std::ostream& ostr, char t) const;
};
template <> struct ORMEL_TEST_DECL print_log_value<unsigned char> {
  void operator()(std::ostream& ostr, unsigned char t) const;
};
template <> struct ORMEL_TEST_DECL print_log_value<const char*> {
  void operator()(std::ostream& ostr, const char* t) const;
};
template <> struct ORMEL_TEST_DECL print_log_value<const wchar_t*> {
  void operator()(std::ostream& ostr, const wchar_t* t) const;
};
template <> struct print_log_value<char*> : print_log_value<const char*> {};
template <> struct print_log_value<wchar_t*> : print_log_value<const wchar_t*> {};

} // namespace test_tools
} // namespace ormel

// At global scope: values of this type are not printed by the checks (for types without
// operator<<).
#define ORMEL_TEST_DONT_PRINT_LOG_VALUE(the_type)                                                  \
  namespace ormel {                                                                                \
  namespace test_tools {                                                                           \
  template <> struct print_log_value<the_type> {                                                   \
    void operator()(std::ostream&, const the_type&) const {}                                       \
  };                                                                                               \
  }                                                                                                \
  }

#endif
