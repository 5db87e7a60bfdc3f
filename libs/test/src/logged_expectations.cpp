// Compiles the expectations logger into probelib.
#include <ormel/test/impl/logged_expectations.ipp>
