// predicate_result: the outcome of one check, with an optional message shared by its copies.
#ifndef ORMEL_TEST_PREDICATE_RESULT_HPP
#define ORMEL_TEST_PREDICATE_RESULT_HPP

#include <ormel/config.hpp>
#include <ormel/test/utils/wrap_stringstream_fwd.hpp>

#include <memory>
#include <string>

namespace ormel {
namespace test_tools {

class ORMEL_TEST_DECL predicate_result {
public:
  predicate_result(bool value) noexcept
      : p_predicate_value(value), message_() {} // NOLINT: from a condition

  bool operator!() const noexcept { return !p_predicate_value; }
  explicit operator bool() const noexcept { return p_predicate_value; }

  // True until message() was first called, even when nothing was written into it.
  bool has_empty_message() const noexcept { return !message_; }
  // The text about the outcome, created on first use; copies share it.
  wrap_stringstream& message();
  // The text written into the message so far; empty when there is none.
  std::string message_text() const { return message_ ? message_->str() : std::string(); }

  bool p_predicate_value;

private:
  std::shared_ptr<wrap_stringstream> message_;
};

} // namespace test_tools
} // namespace ormel

#endif
