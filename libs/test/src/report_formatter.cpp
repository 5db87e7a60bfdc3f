// Compilation unit of the report formatter interface.
#include <ormel/test/impl/report_formatter.ipp>
