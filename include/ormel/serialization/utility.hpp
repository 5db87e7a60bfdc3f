// utility: std::pair, as its first and second members.
#ifndef ORMEL_SERIALIZATION_UTILITY_HPP
#define ORMEL_SERIALIZATION_UTILITY_HPP

#include <ormel/serialization/level.hpp>
#include <ormel/serialization/nvp.hpp>

#include <type_traits>
#include <utility>

namespace ormel {
namespace serialization {

template <class F, class S>
struct implementation_level<std::pair<F, S>> : std::integral_constant<int, object_serializable> {};

template <class Archive, class F, class S>
void serialize(Archive& ar, std::pair<F, S>& p, const unsigned int) {
  // A map's key is const in the map; it is only ever loaded into a pair with a non-const key.
  ar& make_nvp("first", const_cast<std::remove_const_t<F>&>(p.first));
  ar& make_nvp("second", p.second);
}

} // namespace serialization
} // namespace ormel

#endif
