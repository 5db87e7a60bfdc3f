// xml_oarchive: the narrow output XML archive and its pointer-serializer registry.
#include "ormel/archive/xml_oarchive.hpp"

#include <ormel/archive/impl/archive_pointer_oserializer.ipp>
#include <ormel/archive/impl/archive_serializer_map.ipp>
#include <ormel/archive/impl/basic_xml_oarchive.ipp>
#include <ormel/archive/impl/xml_oarchive_impl.ipp>

#include <ostream>

namespace ormel {
namespace archive {

template class basic_xml_oarchive<xml_oarchive>;
template class xml_oarchive_impl<xml_oarchive, std::ostream>;
template class detail::archive_serializer_map<xml_oarchive>;
template class detail::archive_pointer_oserializer<xml_oarchive>;

} // namespace archive
} // namespace ormel
