// Compilation unit of the debugger support.
#include <ormel/test/impl/debug.ipp>
