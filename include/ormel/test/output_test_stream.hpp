// output_test_stream: a string stream whose output is compared with texts or a pattern file.
#ifndef ORMEL_TEST_OUTPUT_TEST_STREAM_HPP
#define ORMEL_TEST_OUTPUT_TEST_STREAM_HPP

#include <ormel/config.hpp>
#include <ormel/test/predicate_result.hpp>
#include <ormel/test/utils/basic_cstring.hpp>

#include <memory>
#include <sstream>

namespace ormel {
namespace test_tools {

// Handed to the code under test in place of an output stream. Each question syncs the output
// first and, when flush_stream is true, discards it after answering. With a pattern file, in
// match mode match_pattern compares the output with the file's next stretch; in save mode it
// appends the output to the file.
class ORMEL_TEST_DECL output_test_stream : public std::ostringstream {
public:
  explicit output_test_stream(unit_test::const_string pattern_file_name = unit_test::const_string(),
                              bool match_or_save = true, bool text_or_binary = true);
  ~output_test_stream() override;

  output_test_stream(const output_test_stream&) = delete;
  output_test_stream& operator=(const output_test_stream&) = delete;

  predicate_result is_empty(bool flush_stream = true);
  predicate_result check_length(unsigned int length, bool flush_stream = true);
  predicate_result is_equal(unit_test::const_string arg, bool flush_stream = true);
  predicate_result match_pattern(bool flush_stream = true);

  // Discards the output (it is not written anywhere).
  void flush();
  unsigned int length();
  void sync();

private:
  predicate_result answer(bool verdict, bool flush_stream);

  struct impl;
  std::unique_ptr<impl> pimpl_;
};

} // namespace test_tools
} // namespace ormel

#endif
