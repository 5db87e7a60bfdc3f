// Context messages: text shown with every failure reported while the scope that set it runs.
#ifndef ORMEL_TEST_TEST_CONTEXT_HPP
#define ORMEL_TEST_TEST_CONTEXT_HPP

#include <ormel/config.hpp>
#include <ormel/test/utils/wrap_stringstream_fwd.hpp>

#include <string>
#include <vector>

namespace ormel {
namespace unit_test {
namespace ut_detail {

// Puts a message in force on the calling thread for the object's lifetime. Frames end in the
// reverse order of their start, as scopes do.
class ORMEL_TEST_DECL context_frame {
public:
  explicit context_frame(std::string message);
  ~context_frame();
  context_frame(const context_frame&) = delete;
  context_frame& operator=(const context_frame&) = delete;
};

// The messages in force on the calling thread, outermost first.
ORMEL_TEST_DECL const std::vector<std::string>& context_messages();

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#define ORMEL_TEST_CONTEXT_JOIN_I_(a, b) a##b
#define ORMEL_TEST_CONTEXT_JOIN_(a, b) ORMEL_TEST_CONTEXT_JOIN_I_(a, b)
#define ORMEL_TEST_CONTEXT_TEXT_(M) (::ormel::wrap_stringstream().ref() << M).str()

// The message is shown with every failure until the end of the enclosing block.
#define ORMEL_TEST_INFO(M)                                                                         \
  const ::ormel::unit_test::ut_detail::context_frame ORMEL_TEST_CONTEXT_JOIN_(                     \
      ormel_info_, __LINE__)(ORMEL_TEST_CONTEXT_TEXT_(M))

// The message is shown with every failure in the statement or block that follows:
//   ORMEL_TEST_CONTEXT("row " << i) { ORMEL_CHECK(...); }
#define ORMEL_TEST_CONTEXT(M)                                                                      \
  if (const ::ormel::unit_test::ut_detail::context_frame ORMEL_TEST_CONTEXT_JOIN_(                 \
          ormel_context_, __LINE__)(ORMEL_TEST_CONTEXT_TEXT_(M));                                  \
      false) {                                                                                     \
  } else

#endif
