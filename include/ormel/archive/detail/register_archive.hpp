// ORMEL_SERIALIZATION_REGISTER_ARCHIVE: makes an archive type known to the class export, so that
// every class exported after the archive's header saves or loads through pointers with it.
#ifndef ORMEL_ARCHIVE_DETAIL_REGISTER_ARCHIVE_HPP
#define ORMEL_ARCHIVE_DETAIL_REGISTER_ARCHIVE_HPP

#include <ormel/archive/detail/pointer_iserializer.hpp>
#include <ormel/archive/detail/pointer_oserializer.hpp>
#include <ormel/archive/detail/serializer_registration.hpp>

namespace ormel {
namespace archive {
namespace detail {

struct adl_tag {};

// Naming type makes the pointer serializer of T for Archive at start-up.
template <class Archive, class T> struct ptr_serialization_support {
  static void instantiate() {
    if constexpr (Archive::is_saving::value)
      registered<pointer_oserializer<Archive, T>>::require();
    else
      registered<pointer_iserializer<Archive, T>>::require();
  }
  template <void (*)()> struct instantiator {};
  using type = instantiator<&ptr_serialization_support::instantiate>;
};

// The export calls instantiate_ptr_serialization((T*)nullptr, 0, adl_tag()): this overload is
// the one chosen, but deducing every archive's overload names its support type.
template <class T> void instantiate_ptr_serialization(T*, int, adl_tag) {}

} // namespace detail
} // namespace archive
} // namespace ormel

// At global scope, after the archive class is defined.
#define ORMEL_SERIALIZATION_REGISTER_ARCHIVE(Archive)                                              \
  namespace ormel {                                                                                \
  namespace archive {                                                                              \
  namespace detail {                                                                               \
  template <class T>                                                                               \
  typename ptr_serialization_support<Archive, T>::type instantiate_ptr_serialization(T*, Archive*, \
                                                                                     adl_tag);     \
  }                                                                                                \
  }                                                                                                \
  }

#endif
