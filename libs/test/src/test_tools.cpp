// Compiles the assertion engine into probelib.
#include <ormel/test/impl/test_tools.ipp>
