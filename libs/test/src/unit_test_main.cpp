// Compilation unit of the test runner main.
#include <ormel/test/impl/unit_test_main.ipp>
