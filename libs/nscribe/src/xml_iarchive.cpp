// xml_iarchive and naked_xml_iarchive: the narrow input XML archives and their registries.
#include "ormel/archive/xml_iarchive.hpp"

#include <ormel/archive/impl/archive_pointer_iserializer.ipp>
#include <ormel/archive/impl/archive_serializer_map.ipp>
#include <ormel/archive/impl/basic_xml_iarchive.ipp>
#include <ormel/archive/impl/xml_iarchive_impl.ipp>

#include <istream>

namespace ormel {
namespace archive {

// Explicitly instantiates the templates behind two input XML archives, generating their member
// code here from the .ipp definitions. Both read narrow characters from std::istream, and each
// passes its own type as the archive argument.
template class basic_xml_iarchive<xml_iarchive>;
template class xml_iarchive_impl<xml_iarchive, std::istream>;
template class detail::archive_serializer_map<xml_iarchive>;
template class detail::archive_pointer_iserializer<xml_iarchive>;

// Instantiations for xml_iarchive do not serve this type: a different template argument makes
// different classes, so all four are needed again.
template class basic_xml_iarchive<naked_xml_iarchive>;
template class xml_iarchive_impl<naked_xml_iarchive, std::istream>;
template class detail::archive_serializer_map<naked_xml_iarchive>;
template class detail::archive_pointer_iserializer<naked_xml_iarchive>;

} // namespace archive
} // namespace ormel
