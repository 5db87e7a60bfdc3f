// save_item: how an item is saved, by the bookkeeping level of its type.
#ifndef ORMEL_ARCHIVE_DETAIL_OSERIALIZER_HPP
#define ORMEL_ARCHIVE_DETAIL_OSERIALIZER_HPP

#include <ormel/archive/detail/archive_pointer_oserializer.hpp>
#include <ormel/archive/detail/basic_archive.hpp>
#include <ormel/archive/detail/basic_oarchive.hpp>
#include <ormel/archive/detail/pointer_oserializer.hpp>
#include <ormel/serialization/extended_type_info.hpp>
#include <ormel/serialization/level.hpp>
#include <ormel/serialization/nvp.hpp>
#include <ormel/serialization/serialization.hpp>
#include <ormel/serialization/tracking.hpp>
#include <ormel/serialization/version.hpp>

#include <cstddef>
#include <cwchar>
#include <string>
#include <type_traits>

namespace ormel {
namespace archive {
namespace detail {

// A character array holds a C string: the characters up to its first NUL, or all of them.
template <class Archive, class Ch, std::size_t N>
void save_char_array(Archive& ar, const Ch (&a)[N]) {
  std::size_t length = 0;
  while (length < N && a[length] != Ch())
    ++length;
  ar.end_preamble();
  ar.save(std::basic_string<Ch>(a, length));
}

// Any other fixed array: its element count, then the elements.
template <class Archive, class T> void save_elements(Archive& ar, const T* items, std::size_t n) {
  ar << serialization::make_nvp("count", n);
  for (std::size_t i = 0; i < n; ++i)
    ar << serialization::make_nvp("item", items[i]);
}

template <class Archive, class T> void save_item(Archive& ar, const T& t) {
  using serialization::implementation_level;
  if constexpr (std::is_pointer<T>::value) {
    save_pointer(ar, t, pointer_kind::raw);
  } else if constexpr (std::is_array<T>::value) {
    using element = std::remove_extent_t<T>;
    if constexpr (std::is_same<element, char>::value || std::is_same<element, wchar_t>::value)
      save_char_array(ar, t);
    else
      save_elements(ar, &t[0], std::extent<T>::value);
  } else if constexpr (implementation_level<T>::value == serialization::primitive_type) {
    ar.end_preamble();
    if constexpr (std::is_enum<T>::value)
      ar.save(static_cast<std::underlying_type_t<T>>(t));
    else
      ar.save(t);
  } else {
    constexpr unsigned int version = serialization::version<T>::value;
    if constexpr (implementation_level<T>::value == serialization::object_class_info) {
      using find_type = const basic_pointer_oserializer* (*)(const std::type_info&);
      if (ar.save_class_info(serialization::extended_type_info_typeid<T>::get_const_instance(),
                             version, serialization::tracking_level<T>::value,
                             static_cast<find_type>(&archive_pointer_oserializer<Archive>::find)))
        ar.save_object_id(&t, typeid(T));
    }
    // serialize takes a non-const reference so that one function serves saving and loading.
    serialization::serialize_adl(ar, const_cast<T&>(t), version);
  }
}

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
