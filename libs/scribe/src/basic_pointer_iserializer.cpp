// basic_pointer_iserializer: construction from the type record.
#include "ormel/archive/detail/basic_pointer_iserializer.hpp"

namespace ormel {
namespace archive {
namespace detail {

basic_pointer_iserializer::basic_pointer_iserializer(const serialization::extended_type_info& eti)
    : basic_serializer(eti) {}

basic_pointer_iserializer::~basic_pointer_iserializer() = default;

} // namespace detail
} // namespace archive
} // namespace ormel
