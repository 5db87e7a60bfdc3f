// Compilation unit of the results collector.
#include <ormel/test/impl/results_collector.ipp>
