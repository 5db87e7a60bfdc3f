// itest::manager: what mock objects report to, an inert object unless a test installs a real one.
#ifndef ORMEL_TEST_INTERACTION_MANAGER_HPP
#define ORMEL_TEST_INTERACTION_MANAGER_HPP

#include <ormel/config.hpp>
#include <ormel/test/utils/basic_cstring.hpp>

#include <string>
#include <typeinfo>

namespace ormel {
namespace itest {

using unit_test::const_string;

// The interface mock objects call. The default behaviour is that of the inert manager: every
// report is ignored, a decision goes the true way and a return value is left to the mock.
class ORMEL_TEST_DECL manager {
public:
  // A real manager becomes the current one for its lifetime; framework::setup_error "Couldn't
  // run two interation based test the same time" while another real one lives.
  manager();
  manager(const manager&) = delete;
  manager& operator=(const manager&) = delete;
  // NOLINTNEXTLINE(bugprone-exception-escape): clearing the current manager never throws
  virtual ~manager();

  virtual void exception_point(const_string /*file*/, unsigned int /*line_num*/,
                               const_string /*description*/) {}
  virtual bool decision_point(const_string /*file*/, unsigned int /*line_num*/) { return true; }
  // The returned value identifies the scope to leave_scope.
  virtual unsigned int enter_scope(const_string /*file*/, unsigned int /*line_num*/,
                                   const_string /*scope_name*/) {
    return 0;
  }
  virtual void leave_scope(unsigned int /*enter_scope_point*/) {}
  virtual void allocated(const_string /*file*/, unsigned int /*line_num*/, void* /*p*/,
                         unsigned int /*s*/) {}
  virtual void freed(void* /*p*/) {}
  virtual void data_flow(const_string /*d*/) {}
  // An empty result means "use your default".
  virtual std::string return_value(const_string /*default_value*/) { return std::string(); }

  // The current manager. reset with a null new_manager makes the inert manager current again;
  // reset with a manager installs it (setup_error when a real one is current).
  static manager* instance_ptr(bool reset = false, manager* new_manager = nullptr);
  static manager& instance() { return *instance_ptr(); }

protected:
  // Builds a manager that does not register itself: the inert one.
  struct inert_tag {};
  explicit manager(inert_tag) noexcept {}
};

// A token of an expectations log or of the break_exec_path parameter that does not read as the
// value asked for.
class ORMEL_TEST_DECL bad_conversion : public std::bad_cast {
public:
  bad_conversion(const_string token, const char* type_name);
  const char* what() const noexcept override;

private:
  std::string what_;
};

namespace detail {
// token as an unsigned decimal number of 32 bits; bad_conversion otherwise.
ORMEL_TEST_DECL unsigned int to_unsigned(const_string token);
// "true" or "false"; bad_conversion otherwise.
ORMEL_TEST_DECL bool to_bool(const_string token);
} // namespace detail

} // namespace itest
} // namespace ormel

#endif
