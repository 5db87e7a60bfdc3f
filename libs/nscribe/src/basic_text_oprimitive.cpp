// basic_text_oprimitive over byte streams.
#include <ormel/archive/impl/basic_text_oprimitive.ipp>

#include <ostream>

namespace ormel {
namespace archive {

template class basic_text_oprimitive<std::ostream>;

} // namespace archive
} // namespace ormel
