// Compiles the registration helpers into probelib.
#include <ormel/test/impl/test_registration.ipp>
