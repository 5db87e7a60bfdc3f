// basic_pointer_oserializer: the base of the per-type objects that saves the object a pointer
// points to.
#ifndef ORMEL_ARCHIVE_DETAIL_BASIC_POINTER_OSERIALIZER_HPP
#define ORMEL_ARCHIVE_DETAIL_BASIC_POINTER_OSERIALIZER_HPP

#include <ormel/archive/detail/basic_serializer.hpp>
#include <ormel/config.hpp>

namespace ormel {
namespace archive {
namespace detail {

class basic_oarchive;

class ORMEL_SERIALIZATION_DECL basic_pointer_oserializer : public basic_serializer {
public:
  // Saves the data of the object at x, whose class is this serializer's (its class
  // information and object id are written already).
  virtual void save_object_ptr(basic_oarchive& ar, const void* x) const = 0;
  // The class's version and tracking level (serialization::tracking_type).
  virtual unsigned int class_version() const = 0;
  virtual int tracking() const = 0;

protected:
  explicit basic_pointer_oserializer(const serialization::extended_type_info& eti);
  virtual ~basic_pointer_oserializer();
};

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
