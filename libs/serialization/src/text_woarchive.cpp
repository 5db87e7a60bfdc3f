// text_woarchive: the output text archive and its pointer-serializer registry.
#include "ormel/archive/text_woarchive.hpp"

#include <ormel/archive/impl/archive_pointer_oserializer.ipp>
#include <ormel/archive/impl/archive_serializer_map.ipp>
#include <ormel/archive/impl/basic_text_oarchive.ipp>
#include <ormel/archive/impl/text_oarchive_impl.ipp>

#include <ostream>

namespace ormel {
namespace archive {

template class basic_text_oarchive<text_woarchive>;
template class text_oarchive_impl<text_woarchive, std::wostream>;
template class detail::archive_serializer_map<text_woarchive>;
template class detail::archive_pointer_oserializer<text_woarchive>;

} // namespace archive
} // namespace ormel
