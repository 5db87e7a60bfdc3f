// The positions the library reports for its own log entries and checks, one table for all.
#ifndef ORMEL_TEST_DETAIL_OWN_POSITIONS_HPP
#define ORMEL_TEST_DETAIL_OWN_POSITIONS_HPP

#include <ormel/test/utils/basic_cstring.hpp>

#include <cstddef>

namespace ormel {
namespace unit_test {
namespace ut_detail {

// A file name below include/ and a line number. Each is fixed here, not taken from __FILE__ and
// __LINE__, so that the outputs that show them stay the same when a source file is edited and
// never carry a path of the build machine.
struct own_position {
  template <std::size_t N>
  constexpr own_position(const char (&file_name)[N], unsigned int line_number) noexcept
      : file(file_name), file_length(N - 1), line(line_number) {}

  const_string file_name() const noexcept { return const_string(file, file_length); }

  const char* file;
  std::size_t file_length;
  unsigned int line;
};

// The table: a namespace per component that reports the position, an entry per place.
namespace own_positions {

namespace framework {
inline constexpr own_position shuffle_seed{"ormel/test/impl/framework.ipp", 407};
} // namespace framework

namespace unit_test_log {
inline constexpr own_position test_aborted{"ormel/test/impl/unit_test_log.ipp", 166};
} // namespace unit_test_log

namespace results_collector {
inline constexpr own_position fewer_failures{"ormel/test/impl/results_collector.ipp", 148};
inline constexpr own_position no_assertions{"ormel/test/impl/results_collector.ipp", 150};
} // namespace results_collector

// The output test stream reports its check as one of the testing tools.
namespace output_test_stream {
inline constexpr own_position pattern_file_open{"ormel/test/impl/test_tools.ipp", 455};
} // namespace output_test_stream

namespace exception_safety {
inline constexpr own_position paths_tested{"ormel/test/impl/exception_safety.ipp", 248};
inline constexpr own_position same_decision{"ormel/test/impl/exception_safety.ipp", 283};
inline constexpr own_position same_scope{"ormel/test/impl/exception_safety.ipp", 307};
inline constexpr own_position scope_left{"ormel/test/impl/exception_safety.ipp", 328};
inline constexpr own_position same_allocation{"ormel/test/impl/exception_safety.ipp", 345};
} // namespace exception_safety

namespace logged_expectations {
inline constexpr char file[] = "ormel/test/impl/logged_expectations.ipp";
inline constexpr own_position empty_file_name{file, 83};
inline constexpr own_position file_not_open{file, 89};
inline constexpr own_position file_signature{file, 99};
inline constexpr own_position file_version{file, 101};
inline constexpr own_position decision_signature{file, 121};
inline constexpr own_position scope_signature{file, 144};
inline constexpr own_position scope_name{file, 145};
inline constexpr own_position allocation_signature{file, 167};
inline constexpr own_position allocation_size{file, 168};
inline constexpr own_position data_signature{file, 188};
inline constexpr own_position data_value{file, 189};
inline constexpr own_position return_signature{file, 209};
} // namespace logged_expectations

} // namespace own_positions

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
