// The identification of the platform, compiler, standard library and version of this build.
#ifndef ORMEL_TEST_DETAIL_BUILD_INFO_HPP
#define ORMEL_TEST_DETAIL_BUILD_INFO_HPP

#include <ormel/config.hpp>

#include <cstddef> // defines the standard library's version macros

#define ORMEL_BUILD_INFO_STRINGIZE_(x) #x
#define ORMEL_BUILD_INFO_STRINGIZE(x) ORMEL_BUILD_INFO_STRINGIZE_(x)

namespace ormel {
namespace unit_test {
namespace ut_detail {

constexpr const char build_platform[] = "linux";

#if defined(__clang__)
constexpr const char build_compiler[] = "Clang version " __clang_version__;
#elif defined(__GNUC__)
constexpr const char build_compiler[] = "GNU C++ version " __VERSION__;
#else
constexpr const char build_compiler[] = "unknown compiler";
#endif

#if defined(_LIBCPP_VERSION)
constexpr const char build_stl[] = "libc++ version " ORMEL_BUILD_INFO_STRINGIZE(_LIBCPP_VERSION);
#elif defined(__GLIBCXX__)
constexpr const char build_stl[] = "GNU libstdc++ version " ORMEL_BUILD_INFO_STRINGIZE(__GLIBCXX__);
#else
constexpr const char build_stl[] = "unknown standard library";
#endif

constexpr const char build_version[] = ORMEL_VERSION_STRING;

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
