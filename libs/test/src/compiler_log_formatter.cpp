// Compilation unit of the human-readable log formatter.
#include <ormel/test/impl/compiler_log_formatter.ipp>
