// Compiles the context messages into probelib.
#include <ormel/test/impl/test_context.ipp>
