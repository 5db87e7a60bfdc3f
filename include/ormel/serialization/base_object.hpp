// base_object: the base-class part of an object, saved and loaded as an item of its own.
#ifndef ORMEL_SERIALIZATION_BASE_OBJECT_HPP
#define ORMEL_SERIALIZATION_BASE_OBJECT_HPP

#include <type_traits>

namespace ormel {
namespace serialization {

// The base part carries the base class's own class information and version.
template <class Base, class Derived> Base& base_object(Derived& d) {
  static_assert(std::is_base_of<Base, Derived>::value, "Base must be a base class of Derived");
  return static_cast<Base&>(d);
}
template <class Base, class Derived> const Base& base_object(const Derived& d) {
  static_assert(std::is_base_of<Base, Derived>::value, "Base must be a base class of Derived");
  return static_cast<const Base&>(d);
}

} // namespace serialization
} // namespace ormel

#endif
