// unique_ptr: std::unique_ptr, as a pointer that owns its object alone.
#ifndef ORMEL_SERIALIZATION_UNIQUE_PTR_HPP
#define ORMEL_SERIALIZATION_UNIQUE_PTR_HPP

#include <ormel/archive/detail/basic_oarchive.hpp>
#include <ormel/archive/detail/pointer_iserializer.hpp>
#include <ormel/archive/detail/pointer_oserializer.hpp>
#include <ormel/serialization/level.hpp>

#include <memory>
#include <type_traits>

namespace ormel {
namespace serialization {

template <class T>
struct implementation_level<std::unique_ptr<T>> : std::integral_constant<int, object_serializable> {
};
template <class T> struct is_pointer_item<std::unique_ptr<T>> : std::true_type {};

// An object that another pointer reached first is code 5 ("pointer conflict"), on saving and
// on loading: a unique owner cannot share it.
template <class Archive, class T>
void serialize(Archive& ar, std::unique_ptr<T>& p, const unsigned int) {
  using archive::detail::pointer_kind;
  if constexpr (Archive::is_saving::value) {
    archive::detail::save_pointer(ar, p.get(), pointer_kind::unique);
  } else {
    using object = std::remove_cv_t<T>;
    p.reset(static_cast<object*>(
        archive::detail::load_pointer<Archive, object>(ar, pointer_kind::unique).target));
  }
}

} // namespace serialization
} // namespace ormel

#endif
