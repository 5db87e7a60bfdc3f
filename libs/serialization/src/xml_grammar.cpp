// basic_xml_grammar over wide characters.
#include <ormel/archive/impl/basic_xml_grammar.ipp>

namespace ormel {
namespace archive {

template class basic_xml_grammar<wchar_t>;

} // namespace archive
} // namespace ormel
