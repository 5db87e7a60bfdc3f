// archive_serializer_map: the pointer serializers of one archive type, by their type record.
#ifndef ORMEL_ARCHIVE_DETAIL_ARCHIVE_SERIALIZER_MAP_HPP
#define ORMEL_ARCHIVE_DETAIL_ARCHIVE_SERIALIZER_MAP_HPP

#include <ormel/archive/detail/basic_serializer.hpp>
#include <ormel/config.hpp>

#include <typeinfo>

namespace ormel {
namespace archive {
namespace detail {

// One registry per archive type, shared by all its instances, made on first use and destroyed
// at program exit. Registration happens during static initialisation and is not locked.
// Serializers are found by their class, so that one made in a shared library is found with the
// type record or the type_info of another module.
template <class Archive> class ORMEL_ARCHIVE_DECL archive_serializer_map {
public:
  // A second serializer for the same type record is not inserted.
  static void insert(const basic_serializer* s);
  // Does nothing once the registry has been destroyed at program exit.
  static void erase(const basic_serializer* s);
  static const basic_serializer* find(const serialization::extended_type_info& eti);
  static const basic_serializer* find(const std::type_info& type);
};

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
