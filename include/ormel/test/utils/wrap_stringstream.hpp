// basic_wrap_stringstream with its string stream complete, so that stream() can be used as the
// std::basic_ostringstream it is.
#ifndef ORMEL_TEST_UTILS_WRAP_STRINGSTREAM_HPP
#define ORMEL_TEST_UTILS_WRAP_STRINGSTREAM_HPP

#include <ormel/test/utils/wrap_stringstream_fwd.hpp>

#include <sstream>

#endif
