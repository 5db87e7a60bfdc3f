// basic_xml_grammar over bytes (UTF-8).
#include <ormel/archive/impl/basic_xml_grammar.ipp>

namespace ormel {
namespace archive {

template class basic_xml_grammar<char>;

} // namespace archive
} // namespace ormel
