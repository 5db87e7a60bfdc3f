// tuple: std::tuple, as its elements in order.
#ifndef ORMEL_SERIALIZATION_TUPLE_HPP
#define ORMEL_SERIALIZATION_TUPLE_HPP

#include <ormel/serialization/level.hpp>
#include <ormel/serialization/nvp.hpp>

#include <tuple>

namespace ormel {
namespace serialization {

// Saves and loads a tuple by handing its elements to the archive one after another, first to last.
template <class... T>
struct implementation_level<std::tuple<T...>> : std::integral_constant<int, object_serializable> {};

template <class Archive, class... T>
void serialize(Archive& ar, std::tuple<T...>& t, const unsigned int) {
  // The left fold expands to ((ar & e0) & e1); for an empty tuple it is just ar, which the cast
  // discards.
  std::apply(
      [&ar](auto&... element) { static_cast<void>((ar & ... & make_nvp("element", element))); }, t);
}

} // namespace serialization
} // namespace ormel

#endif
