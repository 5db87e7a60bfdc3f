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

constexpr char const build_platform[] = "linux";

#if defined(__clang__)
constexpr char const build_compiler[] = "Clang version " __clang_version__;
#elif defined(__GNUC__)
constexpr char const build_compiler[] = "GNU C++ version " __VERSION__;
#else
constexpr char const build_compiler[] = "unknown compiler";
#endif

#if defined(_LIBCPP_VERSION)
constexpr char const build_stl[] = "libc++ version " ORMEL_BUILD_INFO_STRINGIZE(_LIBCPP_VERSION);
#elif defined(__GLIBCXX__)
constexpr char const build_stl[] = "GNU libstdc++ version " ORMEL_BUILD_INFO_STRINGIZE(__GLIBCXX__);
#else
constexpr char const build_stl[] = "unknown standard library";
#endif

constexpr char const build_version[] = ORMEL_VERSION_STRING;

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
