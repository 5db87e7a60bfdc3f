// binary_oarchive: the output binary archive and its pointer-serializer registry.
#include "ormel/archive/binary_oarchive.hpp"

#include <ormel/archive/impl/archive_pointer_oserializer.ipp>
#include <ormel/archive/impl/archive_serializer_map.ipp>
#include <ormel/archive/impl/binary_oarchive_impl.ipp>

namespace ormel {
namespace archive {

template class binary_oarchive_impl<binary_oarchive>;
template class detail::archive_serializer_map<binary_oarchive>;
template class detail::archive_pointer_oserializer<binary_oarchive>;

} // namespace archive
} // namespace ormel
