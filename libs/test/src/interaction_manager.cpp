// Compiles the current interaction manager into probelib.
#include <ormel/test/impl/interaction_manager.ipp>
