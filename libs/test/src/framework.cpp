// Compilation unit of the framework registry and observers.
#include <ormel/test/impl/framework.ipp>
