// Compilation unit of the test tree.
#include <ormel/test/impl/unit_test_suite.ipp>
