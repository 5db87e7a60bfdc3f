// optional: std::optional, as a flag saying whether it holds a value, then the value.
#ifndef ORMEL_SERIALIZATION_OPTIONAL_HPP
#define ORMEL_SERIALIZATION_OPTIONAL_HPP

#include <ormel/serialization/level.hpp>
#include <ormel/serialization/nvp.hpp>

#include <optional>
#include <utility>

namespace ormel {
namespace serialization {

template <class T>
struct implementation_level<std::optional<T>> : std::integral_constant<int, object_serializable> {};

template <class Archive, class T>
void serialize(Archive& ar, std::optional<T>& o, const unsigned int) {
  bool initialized = o.has_value();
  ar& make_nvp("initialized", initialized);
  if constexpr (Archive::is_saving::value) {
    if (initialized)
      ar << make_nvp("value", *o);
  } else if (initialized) {
    // In place, so that pointers to the value stay valid; a value that fails is not kept.
    o.emplace();
    try {
      ar >> make_nvp("value", *o);
    } catch (...) {
      o.reset();
      throw;
    }
  } else {
    o.reset();
  }
}

} // namespace serialization
} // namespace ormel

#endif
