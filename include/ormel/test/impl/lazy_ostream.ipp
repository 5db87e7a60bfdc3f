// lazy_ostream: the members that are the library's own.
#ifndef ORMEL_TEST_IMPL_LAZY_OSTREAM_IPP
#define ORMEL_TEST_IMPL_LAZY_OSTREAM_IPP

#include "ormel/test/utils/lazy_ostream.hpp"

namespace ormel {
namespace unit_test {

lazy_ostream::~lazy_ostream() = default;

} // namespace unit_test
} // namespace ormel

#endif
