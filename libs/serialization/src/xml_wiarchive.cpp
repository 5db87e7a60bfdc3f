// xml_wiarchive and naked_xml_wiarchive: the input XML archives and their registries.
#include "ormel/archive/xml_wiarchive.hpp"

#include <ormel/archive/impl/archive_pointer_iserializer.ipp>
#include <ormel/archive/impl/archive_serializer_map.ipp>
#include <ormel/archive/impl/basic_xml_iarchive.ipp>
#include <ormel/archive/impl/xml_iarchive_impl.ipp>

#include <istream>

namespace ormel {
namespace archive {

template class basic_xml_iarchive<xml_wiarchive>;
template class xml_iarchive_impl<xml_wiarchive, std::wistream>;
template class detail::archive_serializer_map<xml_wiarchive>;
template class detail::archive_pointer_iserializer<xml_wiarchive>;

// The templates take the archive type as a parameter, so the instantiations for xml_wiarchive do
// not serve naked_xml_wiarchive, which needs its own four.
template class basic_xml_iarchive<naked_xml_wiarchive>;
template class xml_iarchive_impl<naked_xml_wiarchive, std::wistream>;
template class detail::archive_serializer_map<naked_xml_wiarchive>;
template class detail::archive_pointer_iserializer<naked_xml_wiarchive>;

} // namespace archive
} // namespace ormel
