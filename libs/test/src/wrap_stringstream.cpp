// Compiles the string stream wrapper into probelib.
#include <ormel/test/impl/wrap_stringstream.ipp>
