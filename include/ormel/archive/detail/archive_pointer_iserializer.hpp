// archive_pointer_iserializer: the base of the per-type objects that load the object a pointer will
// point to with one archive type; each registers itself in that archive type's registry.
#ifndef ORMEL_ARCHIVE_DETAIL_ARCHIVE_POINTER_ISERIALIZER_HPP
#define ORMEL_ARCHIVE_DETAIL_ARCHIVE_POINTER_ISERIALIZER_HPP

#include <ormel/archive/detail/basic_pointer_iserializer.hpp>
#include <ormel/config.hpp>

#include <typeinfo>

namespace ormel {
namespace archive {
namespace detail {

template <class Archive>
class ORMEL_ARCHIVE_DECL archive_pointer_iserializer : public basic_pointer_iserializer {
public:
  // The serializer registered for this type record with Archive, or null.
  static const basic_pointer_iserializer* find(const serialization::extended_type_info& eti);
  static const basic_pointer_iserializer* find(const std::type_info& type);

protected:
  explicit archive_pointer_iserializer(const serialization::extended_type_info& eti);
  ~archive_pointer_iserializer() override;
};

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
