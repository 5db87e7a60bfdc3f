// source_position: a file and a line, as the constant of a check site or a record of the log's.
#ifndef ORMEL_TEST_DETAIL_SOURCE_POSITION_HPP
#define ORMEL_TEST_DETAIL_SOURCE_POSITION_HPP

#include <ormel/test/utils/basic_cstring.hpp>

#include <cstddef>

namespace ormel {
namespace unit_test {
namespace ut_detail {

// The file is only viewed: a check site's is a literal, a record's must stay valid while the
// record is in use.
struct source_position {
  constexpr source_position() noexcept = default;
  constexpr source_position(const char* file_, std::size_t file_length_,
                            unsigned int line_) noexcept
      : file(file_), file_length(file_length_), line(line_) {}

  const char* file = nullptr;
  std::size_t file_length = 0;
  unsigned int line = 0;
  const_string file_name() const noexcept { return const_string(file, file_length); }
};

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
