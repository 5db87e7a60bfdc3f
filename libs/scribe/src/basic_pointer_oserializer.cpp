// basic_pointer_oserializer: construction from the type record.
#include "ormel/archive/detail/basic_pointer_oserializer.hpp"

namespace ormel {
namespace archive {
namespace detail {

basic_pointer_oserializer::basic_pointer_oserializer(const serialization::extended_type_info& eti)
    : basic_serializer(eti) {}

basic_pointer_oserializer::~basic_pointer_oserializer() = default;

} // namespace detail
} // namespace archive
} // namespace ormel
