// Compilation unit of the execution monitor.
#include <ormel/test/impl/execution_monitor.ipp>
