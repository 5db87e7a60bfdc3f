// Compilation unit of the progress monitor.
#include <ormel/test/impl/progress_monitor.ipp>
