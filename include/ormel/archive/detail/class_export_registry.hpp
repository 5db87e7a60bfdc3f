// class_export_registry: the keys of the exported classes, one table per process.
#ifndef ORMEL_ARCHIVE_DETAIL_CLASS_EXPORT_REGISTRY_HPP
#define ORMEL_ARCHIVE_DETAIL_CLASS_EXPORT_REGISTRY_HPP

#include <ormel/config.hpp>

#include <typeinfo>

namespace ormel {
namespace archive {
namespace detail {

// Registers the key of a class; every module of the process that exports the class registers
// it again. The first key registered for a class, and the first class for a key, stay.
ORMEL_SERIALIZATION_DECL void register_class_key(const std::type_info& type, const char* key);
// Forgets a registration when the module that made it goes away (program exit, unloading).
ORMEL_SERIALIZATION_DECL void unregister_class_key(const std::type_info& type, const char* key);
// The key of a class, or null when it is not exported.
ORMEL_SERIALIZATION_DECL const char* class_key(const std::type_info& type);
// The class registered under a key, or null.
ORMEL_SERIALIZATION_DECL const std::type_info* class_of_key(const char* key);

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
