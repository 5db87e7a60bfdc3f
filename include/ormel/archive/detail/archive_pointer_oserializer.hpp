// archive_pointer_oserializer: the base of the per-type objects that save the object a pointer
// points to with one archive type; each registers itself in that archive type's registry.
#ifndef ORMEL_ARCHIVE_DETAIL_ARCHIVE_POINTER_OSERIALIZER_HPP
#define ORMEL_ARCHIVE_DETAIL_ARCHIVE_POINTER_OSERIALIZER_HPP

#include <ormel/archive/detail/basic_pointer_oserializer.hpp>
#include <ormel/config.hpp>

#include <typeinfo>

namespace ormel {
namespace archive {
namespace detail {

template <class Archive>
class ORMEL_ARCHIVE_DECL archive_pointer_oserializer : public basic_pointer_oserializer {
public:
  // The serializer registered for this type record with Archive, or null.
  static const basic_pointer_oserializer* find(const serialization::extended_type_info& eti);
  static const basic_pointer_oserializer* find(const std::type_info& type);

protected:
  explicit archive_pointer_oserializer(const serialization::extended_type_info& eti);
  ~archive_pointer_oserializer() override;
};

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
