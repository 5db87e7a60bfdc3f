// binary_iarchive: the input binary archive and its pointer-serializer registry.
#include "ormel/archive/binary_iarchive.hpp"

#include <ormel/archive/impl/archive_pointer_iserializer.ipp>
#include <ormel/archive/impl/archive_serializer_map.ipp>
#include <ormel/archive/impl/binary_iarchive_impl.ipp>

namespace ormel {
namespace archive {

template class binary_iarchive_impl<binary_iarchive>;
template class detail::archive_serializer_map<binary_iarchive>;
template class detail::archive_pointer_iserializer<binary_iarchive>;

} // namespace archive
} // namespace ormel
