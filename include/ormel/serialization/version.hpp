// version: the current version of a class, 0 unless ORMEL_CLASS_VERSION gives another.
#ifndef ORMEL_SERIALIZATION_VERSION_HPP
#define ORMEL_SERIALIZATION_VERSION_HPP

namespace ormel {
namespace serialization {

template <class T> struct version { static constexpr unsigned int value = 0; };

} // namespace serialization
} // namespace ormel

// Used at global scope, after T is declared.
#define ORMEL_CLASS_VERSION(T, N)                                                                  \
  namespace ormel {                                                                                \
  namespace serialization {                                                                        \
  template <> struct version<T> { static constexpr unsigned int value = N; };                      \
  }                                                                                                \
  }

#endif
