// Compilation unit of the unit test monitor.
#include <ormel/test/impl/unit_test_monitor.ipp>
