// pointer_oserializer: saves, with one archive type, the object of class T a pointer points to;
// save_pointer: the bookkeeping of a pointer and the choice of its object's class.
#ifndef ORMEL_ARCHIVE_DETAIL_POINTER_OSERIALIZER_HPP
#define ORMEL_ARCHIVE_DETAIL_POINTER_OSERIALIZER_HPP

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/detail/archive_pointer_oserializer.hpp>
#include <ormel/archive/detail/basic_oarchive.hpp>
#include <ormel/archive/detail/serializer_registration.hpp>
#include <ormel/serialization/extended_type_info.hpp>
#include <ormel/serialization/level.hpp>
#include <ormel/serialization/serialization.hpp>
#include <ormel/serialization/tracking.hpp>
#include <ormel/serialization/version.hpp>

#include <type_traits>
#include <typeinfo>

namespace ormel {
namespace archive {
namespace detail {

template <class Archive, class T> void save_item(Archive& ar, const T& t);

template <class Archive, class T>
class pointer_oserializer : public archive_pointer_oserializer<Archive> {
public:
  pointer_oserializer()
      : archive_pointer_oserializer<Archive>(
            serialization::extended_type_info_typeid<T>::get_const_instance()) {}

  void save_object_ptr(basic_oarchive& ar, const void* x) const override {
    auto& archive = static_cast<Archive&>(ar);
    const T& t = *static_cast<const T*>(x);
    // The class information went with the pointer; other types save as they do by value.
    if constexpr (serialization::implementation_level<T>::value == serialization::object_class_info)
      serialization::serialize_adl(archive, const_cast<T&>(t), serialization::version<T>::value);
    else
      save_item(archive, t);
  }
  unsigned int class_version() const override { return serialization::version<T>::value; }
  int tracking() const override { return serialization::tracking_level<T>::value; }
};

template <class Archive, class T> void save_pointer(Archive& ar, const T* p, pointer_kind kind) {
  using serializer = pointer_oserializer<Archive, T>;
  registered<serializer>::require();
  if (p == nullptr) {
    ar.save_null_pointer();
    return;
  }
  if constexpr (std::is_polymorphic<T>::value) {
    const std::type_info& type = typeid(*p);
    if (type != typeid(T)) {
      const auto* derived = archive_pointer_oserializer<Archive>::find(type);
      if (derived == nullptr)
        throw archive_exception(archive_exception::class_not_registered);
      ar.save_pointer(dynamic_cast<const void*>(p), *derived, &typeid(T), kind);
      return;
    }
    ar.save_pointer(p, registered<serializer>::get(), &typeid(T), kind);
  } else {
    ar.save_pointer(p, registered<serializer>::get(), nullptr, kind);
  }
}

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
