// The vocabulary shared by scribe and the archives: option flags and the bookkeeping value types.
#ifndef ORMEL_ARCHIVE_DETAIL_BASIC_ARCHIVE_HPP
#define ORMEL_ARCHIVE_DETAIL_BASIC_ARCHIVE_HPP

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace ormel {
namespace archive {

// Option bits of the flags word every archive constructor takes.
enum archive_flags : unsigned int { omit_header = 1, keep_locale = 2, skip_tag_check = 4 };

namespace detail {

// For a static_assert that fires only when its template is instantiated.
template <class T> struct dependent_false : std::false_type {};

// A bookkeeping value with a type of its own, so that archives can overload on its meaning.
template <class Tag, class T> struct strong_value {
  using base_type = T;
  T t;
  constexpr strong_value() : t() {}
  explicit constexpr strong_value(T value) : t(value) {}
  constexpr operator T() const { return t; }
  operator T&() { return t; }
  friend constexpr bool operator==(strong_value a, strong_value b) { return a.t == b.t; }
  friend constexpr bool operator!=(strong_value a, strong_value b) { return a.t != b.t; }
};

} // namespace detail

// The version of a class as the archive holds it.
using version_type = detail::strong_value<struct version_tag, unsigned int>;
// The number an archive gives a class when it first meets it, counted from 0.
using class_id_type = detail::strong_value<struct class_id_tag, int>;
// A class id that only archives which show every item's class write (the XML archives).
using class_id_optional_type = detail::strong_value<struct class_id_optional_tag, int>;
// A class id of a class whose information was already written.
using class_id_reference_type = detail::strong_value<struct class_id_reference_tag, int>;
// The number of a tracked object, and a reference to an object saved earlier.
using object_id_type = detail::strong_value<struct object_id_tag, std::uint32_t>;
using object_reference_type = detail::strong_value<struct object_reference_tag, std::uint32_t>;
// Whether the objects of a class carry object ids.
using tracking_type = detail::strong_value<struct tracking_tag, bool>;

// The exported name of a class: a NUL-terminated text in a buffer of max_size characters.
struct class_name_type {
  static constexpr std::size_t max_size = 128;
  char* t;
  explicit class_name_type(char* name) : t(name) {}
  operator const char*() const { return t; }
};

} // namespace archive
} // namespace ormel

#endif
