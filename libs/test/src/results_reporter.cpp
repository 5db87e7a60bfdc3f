// Compilation unit of the results reporter.
#include <ormel/test/impl/results_reporter.ipp>
