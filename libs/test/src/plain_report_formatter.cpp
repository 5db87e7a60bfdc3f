// Compilation unit of the plain report formatter.
#include <ormel/test/impl/plain_report_formatter.ipp>
