// Compilation unit of the framework registry and observers, initialisation and run.
#include <ormel/test/impl/framework.ipp>
