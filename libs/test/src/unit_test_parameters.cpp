// Compilation unit of the runtime configuration.
#include <ormel/test/impl/unit_test_parameters.ipp>
