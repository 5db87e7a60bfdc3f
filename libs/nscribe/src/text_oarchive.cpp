// text_oarchive: the narrow output text archive and its pointer-serializer registry.
#include "ormel/archive/text_oarchive.hpp"

#include <ormel/archive/impl/archive_pointer_oserializer.ipp>
#include <ormel/archive/impl/archive_serializer_map.ipp>
#include <ormel/archive/impl/basic_text_oarchive.ipp>
#include <ormel/archive/impl/text_oarchive_impl.ipp>

#include <ostream>

namespace ormel {
namespace archive {

template class basic_text_oarchive<text_oarchive>;
template class text_oarchive_impl<text_oarchive, std::ostream>;
template class detail::archive_serializer_map<text_oarchive>;
template class detail::archive_pointer_oserializer<text_oarchive>;

} // namespace archive
} // namespace ormel
