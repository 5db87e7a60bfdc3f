// Output sinks: the streams behind --log_sink, --report_sink and the JUnit file of a CI server.
#ifndef ORMEL_TEST_DETAIL_OUTPUT_SINK_HPP
#define ORMEL_TEST_DETAIL_OUTPUT_SINK_HPP

#include <ormel/config.hpp>
#include <ormel/test/utils/basic_cstring.hpp>

#include <ostream>

namespace ormel {
namespace unit_test {
namespace ut_detail {

// The stream a sink name stands for: "stdout" and "stderr" are the standard streams, anything
// else a file created (or emptied) now and kept open until program end. A file that cannot be
// opened throws framework::setup_error naming what (for example "log sink") and the path.
ORMEL_TEST_DECL std::ostream& open_sink(const_string name, const char* what);

// Whether writing to output reaches a terminal (the standard output or error on a tty).
ORMEL_TEST_DECL bool is_terminal(const std::ostream& output);

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
