// basic_serializer: what every per-type serializer holds first, the record of its type.
#ifndef ORMEL_ARCHIVE_DETAIL_BASIC_SERIALIZER_HPP
#define ORMEL_ARCHIVE_DETAIL_BASIC_SERIALIZER_HPP

#include <ormel/serialization/extended_type_info.hpp>

namespace ormel {
namespace archive {
namespace detail {

class basic_serializer {
public:
  explicit basic_serializer(const serialization::extended_type_info& eti) : eti_(&eti) {}
  basic_serializer(const basic_serializer&) = delete;
  basic_serializer& operator=(const basic_serializer&) = delete;

  const serialization::extended_type_info& get_eti() const { return *eti_; }

protected:
  ~basic_serializer() = default;

private:
  // First datum: registries of serializers order them by the address of the type record.
  const serialization::extended_type_info* eti_;
};

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
