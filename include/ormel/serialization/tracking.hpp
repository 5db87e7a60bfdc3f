// tracking_level: whether the archives give the objects of a type object ids, so that an object
// reached twice is saved once and loaded once.
#ifndef ORMEL_SERIALIZATION_TRACKING_HPP
#define ORMEL_SERIALIZATION_TRACKING_HPP

#include <type_traits>

namespace ormel {
namespace serialization {

enum tracking_type {
  // Every pointer to an object saves and loads a copy of its own.
  track_never = 0,
  // Objects are tracked when the program saves or loads the type through pointers with that
  // archive type; then objects of the type saved by value are tracked too.
  track_selectively = 1,
  // Objects are tracked always, by value too.
  track_always = 2
};

template <class T> struct tracking_level : std::integral_constant<int, track_selectively> {};

} // namespace serialization
} // namespace ormel

// Used at global scope, after T is declared.
#define ORMEL_CLASS_TRACKING(T, L)                                                                 \
  namespace ormel {                                                                                \
  namespace serialization {                                                                        \
  template <> struct tracking_level<T> : std::integral_constant<int, L> {};                        \
  }                                                                                                \
  }

#endif
