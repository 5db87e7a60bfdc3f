// text_iarchive and naked_text_iarchive: the narrow input text archives and their registries.
#include "ormel/archive/text_iarchive.hpp"

#include <ormel/archive/impl/archive_pointer_iserializer.ipp>
#include <ormel/archive/impl/archive_serializer_map.ipp>
#include <ormel/archive/impl/basic_text_iarchive.ipp>
#include <ormel/archive/impl/text_iarchive_impl.ipp>

#include <istream>

namespace ormel {
namespace archive {

// Explicitly instantiates the templates behind two input text archives, so that their member code
// is generated here from the .ipp definitions. Both archives read from std::istream and differ in
// the archive type passed as the template argument.
template class basic_text_iarchive<text_iarchive>;
template class text_iarchive_impl<text_iarchive, std::istream>;
template class detail::archive_serializer_map<text_iarchive>;
template class detail::archive_pointer_iserializer<text_iarchive>;

// The same four templates are repeated because each archive type yields distinct classes,
// including a serializer map of its own.
template class basic_text_iarchive<naked_text_iarchive>;
template class text_iarchive_impl<naked_text_iarchive, std::istream>;
template class detail::archive_serializer_map<naked_text_iarchive>;
template class detail::archive_pointer_iserializer<naked_text_iarchive>;

} // namespace archive
} // namespace ormel
