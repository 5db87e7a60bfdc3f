// export: ORMEL_CLASS_EXPORT and ORMEL_CLASS_EXPORT_KEY register a class, so that a pointer to
// one of its base classes saves and loads the whole object, with every archive type whose
// header is included before the macro.
#ifndef ORMEL_SERIALIZATION_EXPORT_HPP
#define ORMEL_SERIALIZATION_EXPORT_HPP

#include <ormel/archive/detail/class_export_registry.hpp>
#include <ormel/archive/detail/register_archive.hpp>

namespace ormel {
namespace archive {
namespace detail {

// Registers the key of T for the process and makes T's pointer serializers for every archive
// type registered so far; the registration ends with the module.
template <class T> class class_export {
public:
  explicit class_export(const char* key) : key_(key) {
    register_class_key(typeid(T), key_);
    instantiate_ptr_serialization(static_cast<T*>(nullptr), 0, adl_tag());
  }
  ~class_export() { unregister_class_key(typeid(T), key_); }
  class_export(const class_export&) = delete;
  class_export& operator=(const class_export&) = delete;

private:
  const char* key_;
};

template <class T> struct export_key;

} // namespace detail
} // namespace archive
} // namespace ormel

// At global scope, after T and the archive headers, in a header or a source file; the key is
// written with the first object of T and must be unique in the program.
#define ORMEL_CLASS_EXPORT_KEY(T, K)                                                               \
  namespace ormel {                                                                                \
  namespace archive {                                                                              \
  namespace detail {                                                                               \
  template <> struct export_key<T> { static inline const class_export<T> registration{K}; };       \
  }                                                                                                \
  }                                                                                                \
  }

// The key is the class's name as written in the macro.
#define ORMEL_CLASS_EXPORT(T) ORMEL_CLASS_EXPORT_KEY(T, #T)

#endif
