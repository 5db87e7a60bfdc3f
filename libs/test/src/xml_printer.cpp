// Compilation unit of the XML escaping of log and report text.
#include <ormel/test/impl/xml_printer.ipp>
