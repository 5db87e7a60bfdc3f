// Compilation unit of the program monitor entry.
#include <ormel/test/impl/cpp_main.ipp>
