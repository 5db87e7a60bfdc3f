// basic_text_iprimitive over byte streams.
#include <ormel/archive/impl/basic_text_iprimitive.ipp>

#include <istream>

namespace ormel {
namespace archive {

template class basic_text_iprimitive<std::istream>;

} // namespace archive
} // namespace ormel
