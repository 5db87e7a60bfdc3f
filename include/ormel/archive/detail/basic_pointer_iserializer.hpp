// basic_pointer_iserializer: the base of the per-type objects that creates and loads the object a
// pointer will point to.
#ifndef ORMEL_ARCHIVE_DETAIL_BASIC_POINTER_ISERIALIZER_HPP
#define ORMEL_ARCHIVE_DETAIL_BASIC_POINTER_ISERIALIZER_HPP

#include <ormel/archive/detail/basic_serializer.hpp>
#include <ormel/config.hpp>

namespace ormel {
namespace archive {
namespace detail {

class basic_iarchive;

class ORMEL_SERIALIZATION_DECL basic_pointer_iserializer : public basic_serializer {
public:
  virtual void load_object_ptr(basic_iarchive& ar, void*& x, unsigned int file_version) const = 0;

protected:
  explicit basic_pointer_iserializer(const serialization::extended_type_info& eti);
  virtual ~basic_pointer_iserializer();
};

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
