// Compilation unit of the output sinks.
#include <ormel/test/impl/output_sink.ipp>
