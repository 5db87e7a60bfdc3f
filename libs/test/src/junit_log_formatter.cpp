// Compilation unit of the JUnit log.
#include <ormel/test/impl/junit_log_formatter.ipp>
