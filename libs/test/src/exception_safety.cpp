// Compiles the exception-safety tester into probelib.
#include <ormel/test/impl/exception_safety.ipp>
