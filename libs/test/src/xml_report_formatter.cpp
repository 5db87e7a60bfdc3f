// Compilation unit of the XML report formatter.
#include <ormel/test/impl/xml_report_formatter.ipp>
