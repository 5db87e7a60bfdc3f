// weak_ptr: std::weak_ptr, as the object it observes (null when expired); loaded, it observes
// the object that the archive's shared pointers to it own.
#ifndef ORMEL_SERIALIZATION_WEAK_PTR_HPP
#define ORMEL_SERIALIZATION_WEAK_PTR_HPP

#include <ormel/serialization/shared_ptr.hpp>

#include <memory>

namespace ormel {
namespace serialization {

template <class T>
struct implementation_level<std::weak_ptr<T>> : std::integral_constant<int, object_serializable> {};
template <class T> struct is_pointer_item<std::weak_ptr<T>> : std::true_type {};

// Unlike a shared_ptr, a weak_ptr may refer to an object whose data is still loading: that is
// how a cycle closes. An object that no loaded shared_ptr owns is freed with the archive.
template <class Archive, class T>
void serialize(Archive& ar, std::weak_ptr<T>& p, const unsigned int) {
  using archive::detail::pointer_kind;
  if constexpr (Archive::is_saving::value)
    archive::detail::save_pointer(ar, p.lock().get(), pointer_kind::weak);
  else
    p = detail::load_shared<Archive, T>(ar, pointer_kind::weak);
}

} // namespace serialization
} // namespace ormel

#endif
