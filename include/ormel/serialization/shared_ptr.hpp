// shared_ptr: std::shared_ptr; every owner of one object loads as an owner of one object.
#ifndef ORMEL_SERIALIZATION_SHARED_PTR_HPP
#define ORMEL_SERIALIZATION_SHARED_PTR_HPP

#include <ormel/archive/detail/basic_oarchive.hpp>
#include <ormel/archive/detail/pointer_iserializer.hpp>
#include <ormel/archive/detail/pointer_oserializer.hpp>
#include <ormel/serialization/level.hpp>

#include <memory>
#include <type_traits>

namespace ormel {
namespace serialization {

template <class T>
struct implementation_level<std::shared_ptr<T>> : std::integral_constant<int, object_serializable> {
};
template <class T> struct is_pointer_item<std::shared_ptr<T>> : std::true_type {};

namespace detail {

// The loaded pointer of the kind, sharing the owner the archive keeps for its object: an
// object first loaded through a shared or weak pointer, or the one an object loaded by value
// is part of (so an aliasing pointer to a member shares the whole object's owner).
template <class Archive, class T>
std::shared_ptr<T> load_shared(Archive& ar, archive::detail::pointer_kind kind) {
  using object = std::remove_cv_t<T>;
  auto loaded = archive::detail::load_pointer<Archive, object>(ar, kind);
  if (loaded.target == nullptr)
    return nullptr;
  return std::shared_ptr<T>(std::move(loaded.owner), static_cast<object*>(loaded.target));
}

} // namespace detail

// A pointer that would own an object also held by a unique_ptr or a raw pointer that reached it
// first, or an object whose data is still being saved (a cycle of owners, never freed: close
// cycles with weak_ptr or raw pointers), is code 5 ("pointer conflict").
template <class Archive, class T>
void serialize(Archive& ar, std::shared_ptr<T>& p, const unsigned int) {
  using archive::detail::pointer_kind;
  if constexpr (Archive::is_saving::value)
    archive::detail::save_pointer(ar, p.get(), pointer_kind::shared);
  else
    p = detail::load_shared<Archive, T>(ar, pointer_kind::shared);
}

} // namespace serialization
} // namespace ormel

#endif
