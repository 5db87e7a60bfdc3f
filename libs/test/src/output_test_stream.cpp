// Compiles the output test stream into probelib.
#include <ormel/test/impl/output_test_stream.ipp>
