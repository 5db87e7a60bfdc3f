// basic_text_iprimitive over wide streams.
#include <ormel/archive/impl/basic_text_iprimitive.ipp>

#include <istream>

namespace ormel {
namespace archive {

template class basic_text_iprimitive<std::wistream>;

} // namespace archive
} // namespace ormel
