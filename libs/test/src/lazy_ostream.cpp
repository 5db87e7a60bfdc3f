// Compiles the lazy output chain into probelib.
#include <ormel/test/impl/lazy_ostream.ipp>
