// Compilation unit of the colours of the log and report.
#include <ormel/test/impl/color.ipp>
