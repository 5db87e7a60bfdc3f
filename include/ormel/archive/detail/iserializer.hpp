// load_item: how an item is loaded, mirroring save_item.
#ifndef ORMEL_ARCHIVE_DETAIL_ISERIALIZER_HPP
#define ORMEL_ARCHIVE_DETAIL_ISERIALIZER_HPP

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/detail/basic_archive.hpp>
#include <ormel/archive/detail/basic_iarchive.hpp>
#include <ormel/archive/detail/pointer_iserializer.hpp>
#include <ormel/serialization/extended_type_info.hpp>
#include <ormel/serialization/level.hpp>
#include <ormel/serialization/nvp.hpp>
#include <ormel/serialization/serialization.hpp>
#include <ormel/serialization/version.hpp>

#include <cstddef>
#include <type_traits>

namespace ormel {
namespace archive {
namespace detail {

// Loads the count written by save_elements; more elements than the array holds is code 7.
template <class Archive, class T> void load_elements(Archive& ar, T* items, std::size_t n) {
  std::size_t count = 0;
  ar >> serialization::make_nvp("count", count);
  if (count > n)
    throw archive_exception(archive_exception::array_too_short);
  for (std::size_t i = 0; i < count; ++i)
    ar >> serialization::make_nvp("item", items[i]);
}

template <class Archive, class T> void load_item(Archive& ar, T& t) {
  using serialization::implementation_level;
  if constexpr (std::is_pointer<T>::value) {
    using pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
    t = static_cast<pointee*>(load_pointer<Archive, pointee>(ar, pointer_kind::raw).target);
  } else if constexpr (std::is_array<T>::value) {
    using element = std::remove_extent_t<T>;
    if constexpr (std::is_same<element, char>::value || std::is_same<element, wchar_t>::value)
      ar.load(&t[0], std::extent<T>::value); // the bounded string load: code 7 if too long
    else
      load_elements(ar, &t[0], std::extent<T>::value);
  } else if constexpr (implementation_level<T>::value == serialization::primitive_type) {
    if constexpr (std::is_enum<T>::value) {
      std::underlying_type_t<T> value{};
      ar.load(value);
      t = static_cast<T>(value);
    } else {
      ar.load(t);
    }
  } else {
    unsigned int version = serialization::version<T>::value;
    if constexpr (implementation_level<T>::value == serialization::object_class_info) {
      const auto& record =
          ar.load_class_info(serialization::extended_type_info_typeid<T>::get_const_instance());
      // Data of a newer class version than this program knows cannot be read correctly.
      if (record.version > version)
        throw archive_exception(archive_exception::class_version_error);
      version = record.version;
      if (record.tracking)
        ar.load_object_id(&t, typeid(T));
    }
    serialization::serialize_adl(ar, t, version);
  }
}

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
