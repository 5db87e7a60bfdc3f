// Compilation unit of the unit test log.
#include <ormel/test/impl/unit_test_log.ipp>
