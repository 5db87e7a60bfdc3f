// Compilation unit of the log formatter interface.
#include <ormel/test/impl/unit_test_log_formatter.ipp>
