// forward_list: std::forward_list, as its element count and elements in order.
#ifndef ORMEL_SERIALIZATION_FORWARD_LIST_HPP
#define ORMEL_SERIALIZATION_FORWARD_LIST_HPP

#include <ormel/serialization/collections.hpp>
#include <ormel/serialization/level.hpp>
#include <ormel/serialization/nvp.hpp>

#include <cstddef>
#include <forward_list>
#include <iterator>

namespace ormel {
namespace serialization {

template <class T, class Allocator>
struct implementation_level<std::forward_list<T, Allocator>>
    : std::integral_constant<int, object_serializable> {};

template <class Archive, class T, class Allocator>
void serialize(Archive& ar, std::forward_list<T, Allocator>& c, const unsigned int) {
  if constexpr (Archive::is_saving::value) {
    std::size_t count = static_cast<std::size_t>(std::distance(c.begin(), c.end()));
    ar << make_nvp("count", count);
    for (const auto& item : c)
      ar << make_nvp("item", item);
  } else {
    const std::size_t count = detail::load_count(ar);
    c.clear();
    auto last = c.before_begin();
    // Each element is loaded in its node, so pointers to it stay valid.
    for (std::size_t i = 0; i < count; ++i) {
      last = c.emplace_after(last);
      ar >> make_nvp("item", *last);
    }
  }
}

} // namespace serialization
} // namespace ormel

#endif
