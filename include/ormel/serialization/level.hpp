// implementation_level: how much bookkeeping the archives keep for a type.
#ifndef ORMEL_SERIALIZATION_LEVEL_HPP
#define ORMEL_SERIALIZATION_LEVEL_HPP

#include <type_traits>

namespace ormel {
namespace serialization {

enum level_type {
  // Written by the archive's own save/load: numbers, characters, enums, strings.
  primitive_type = 1,
  // Written by its serialize with no bookkeeping and a fixed layout: standard library types.
  object_serializable = 2,
  // Written by its serialize after its class information (id, tracking, version): user classes.
  object_class_info = 3
};

template <class T>
struct implementation_level
    : std::integral_constant<int, std::is_arithmetic<T>::value || std::is_enum<T>::value
                                      ? primitive_type
                                      : object_class_info> {};

// Items whose bookkeeping the XML archives write as attributes of the item's own element, so
// that they must be named: classes with class information, and pointers of every kind (the
// smart-pointer headers add theirs).
template <class T> struct is_pointer_item : std::is_pointer<T> {};

template <class T>
constexpr bool needs_name =
    implementation_level<T>::value == object_class_info || is_pointer_item<T>::value;

} // namespace serialization
} // namespace ormel

// Used at global scope, after T is declared.
#define ORMEL_CLASS_IMPLEMENTATION(T, L)                                                           \
  namespace ormel {                                                                                \
  namespace serialization {                                                                        \
  template <> struct implementation_level<T> : std::integral_constant<int, L> {};                  \
  }                                                                                                \
  }

#endif
