// archive_pointer_iserializer: registration in the archive type's registry.
#include "ormel/archive/detail/archive_pointer_iserializer.hpp"

#include <ormel/archive/detail/archive_serializer_map.hpp>

namespace ormel {
namespace archive {
namespace detail {

template <class Archive>
archive_pointer_iserializer<Archive>::archive_pointer_iserializer(
    const serialization::extended_type_info& eti)
    : basic_pointer_iserializer(eti) {
  archive_serializer_map<Archive>::insert(this);
}

template <class Archive> archive_pointer_iserializer<Archive>::~archive_pointer_iserializer() {
  archive_serializer_map<Archive>::erase(this);
}

template <class Archive>
const basic_pointer_iserializer*
archive_pointer_iserializer<Archive>::find(const serialization::extended_type_info& eti) {
  return static_cast<const basic_pointer_iserializer*>(archive_serializer_map<Archive>::find(eti));
}

template <class Archive>
const basic_pointer_iserializer*
archive_pointer_iserializer<Archive>::find(const std::type_info& type) {
  return static_cast<const basic_pointer_iserializer*>(archive_serializer_map<Archive>::find(type));
}

} // namespace detail
} // namespace archive
} // namespace ormel
