// Compilation unit of the XML log formatter.
#include <ormel/test/impl/xml_log_formatter.ipp>
