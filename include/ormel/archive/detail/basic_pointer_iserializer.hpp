// basic_pointer_iserializer: the base of the per-type objects that creates and loads the object a
// pointer will point to.
#ifndef ORMEL_ARCHIVE_DETAIL_BASIC_POINTER_ISERIALIZER_HPP
#define ORMEL_ARCHIVE_DETAIL_BASIC_POINTER_ISERIALIZER_HPP

#include <ormel/archive/detail/basic_serializer.hpp>
#include <ormel/config.hpp>

#include <memory>

namespace ormel {
namespace archive {
namespace detail {

class basic_iarchive;

class ORMEL_SERIALIZATION_DECL basic_pointer_iserializer : public basic_serializer {
public:
  // Loads the data of the object at x, made by create, as saved with file_version.
  virtual void load_object_ptr(basic_iarchive& ar, void* x, unsigned int file_version) const = 0;
  // A default-constructed object of the class, and its deletion.
  virtual void* create() const = 0;
  virtual void destroy(void* x) const = 0;
  // An owner of the object at x that deletes it as an object of the class.
  virtual std::shared_ptr<void> share(void* x) const = 0;
  // Throws x as a pointer to the class, so that a handler for a pointer to a base class finds
  // the base-class part: the one conversion that needs no registration of the bases.
  [[noreturn]] virtual void throw_pointer(void* x) const = 0;
  // The version this program knows.
  virtual unsigned int class_version() const = 0;

protected:
  explicit basic_pointer_iserializer(const serialization::extended_type_info& eti);
  virtual ~basic_pointer_iserializer();
};

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
