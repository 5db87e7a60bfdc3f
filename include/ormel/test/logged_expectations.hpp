// Logged expectations: the interactions of a function recorded to a file and checked against it.
#ifndef ORMEL_TEST_LOGGED_EXPECTATIONS_HPP
#define ORMEL_TEST_LOGGED_EXPECTATIONS_HPP

#include <ormel/config.hpp>
#include <ormel/test/interaction_manager.hpp>
#include <ormel/test/utils/callback.hpp>

#include <fstream>
#include <string>

namespace ormel {
namespace itest {

// In record mode writes one line per interaction; in check mode reads the next line for each,
// checks it, and answers decisions and return values from it.
class ORMEL_TEST_DECL expectations_logger final : public manager {
public:
  expectations_logger(const_string log_file_name, bool check_mode);
  ~expectations_logger() override;

  bool decision_point(const_string file, unsigned int line_num) override;
  unsigned int enter_scope(const_string file, unsigned int line_num,
                           const_string scope_name) override;
  void allocated(const_string file, unsigned int line_num, void* p, unsigned int s) override;
  void data_flow(const_string d) override;
  std::string return_value(const_string default_value) override;

private:
  // Check mode: the next line's first two columns (empty when missing).
  void read_line();
  void write_line(const_string signature, const_string value);

  bool check_mode_;
  std::fstream log_file_;
  std::string line_;
  const_string tokens_[2];
};

// Calls F with an expectations_logger for log_file_name installed.
ORMEL_TEST_DECL void
logged_expectations(const unit_test::callback0<unit_test::ut_detail::unused>& F,
                    const_string log_file_name, bool check_mode);

} // namespace itest
} // namespace ormel

#endif
