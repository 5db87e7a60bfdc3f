// Compiles the check outcome's message into probelib.
#include <ormel/test/impl/predicate_result.ipp>
