// The report formatter interface's destructor.
#ifndef ORMEL_TEST_IMPL_REPORT_FORMATTER_IPP
#define ORMEL_TEST_IMPL_REPORT_FORMATTER_IPP

#include "ormel/test/report_formatter.hpp"

namespace ormel {
namespace unit_test {
namespace results_reporter {

format::~format() = default;

} // namespace results_reporter
} // namespace unit_test
} // namespace ormel

#endif
