// Exception-safety testing: a function run along every execution path its mock objects report.
#ifndef ORMEL_TEST_EXCEPTION_SAFETY_HPP
#define ORMEL_TEST_EXCEPTION_SAFETY_HPP

#include <ormel/config.hpp>
#include <ormel/test/detail/own_positions.hpp>
#include <ormel/test/interaction_manager.hpp>
#include <ormel/test/test_observer.hpp>
#include <ormel/test/utils/callback.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace ormel {
namespace itest {

// One recorded event of an execution path.
struct execution_path_point {
  enum point_kind : std::int32_t { scope = 0, forced_exception = 1, decision = 2, allocation = 3 };

  execution_path_point(point_kind k, const_string file, unsigned int line) noexcept
      : kind(k), file_name(file), line_num(line) {}

  point_kind kind;
  const_string file_name;
  unsigned int line_num;

  // decision: the branch to take, and the failure number in force when it was first met.
  bool value = true;
  unsigned int forced_exception_point = 0;
  // scope: how many points it spans, itself included (0 until left), and its name;
  // forced_exception: the description of the failure point.
  unsigned int scope_size = 0;
  const_string name;
  // allocation: the block (null once freed) and its size in bytes.
  void* ptr = nullptr;
  unsigned int size = 0;
};

// Runs the function again and again; each run fails one more exception point, or takes the
// other branch of a recorded decision, and is checked for failed invariants and leaks.
class ORMEL_TEST_DECL exception_safety_tester final : public manager,
                                                      public unit_test::test_observer {
public:
  explicit exception_safety_tester(const_string test_name);
  ~exception_safety_tester() override;

  // Evaluates the run that ended and sets up the next one; false when every path was run.
  bool next_execution_path();

  void exception_point(const_string file, unsigned int line_num, const_string description) override;
  bool decision_point(const_string file, unsigned int line_num) override;
  unsigned int enter_scope(const_string file, unsigned int line_num,
                           const_string scope_name) override;
  void leave_scope(unsigned int enter_scope_point) override;
  void allocated(const_string file, unsigned int line_num, void* p, unsigned int s) override;
  void freed(void* p) override;

  void assertion_result(bool passed) override;
  int priority() override { return 2147483647; }

  // Thrown to abandon the current run.
  class unique_exception {};

private:
  class activity_guard;
  friend class activity_guard;

  [[noreturn]] void failure_point();
  void report_error();
  // The replay check: the point at exec_path_point must be what the run reports now.
  void check_same_point(bool same, const unit_test::ut_detail::own_position& at);

  bool internal_activity_ = true;
  unsigned int exception_point_counter_ = 0;
  unsigned int forced_exception_point_ = 1;
  unsigned int exec_path_point_ = 0;
  std::vector<execution_path_point> execution_path_;
  unsigned int exec_path_counter_ = 1;
  unsigned int break_exec_path_ = 4294967295u;
  bool invariant_failed_ = false;
  std::map<void*, unsigned int> memory_in_use_;
};

// The exception-safety test of F; test_name selects the break_exec_path parameter's entry.
// Exceptions other than the tester's own leave it.
ORMEL_TEST_DECL void exception_safety(const unit_test::callback0<unit_test::ut_detail::unused>& F,
                                      const_string test_name);

} // namespace itest
} // namespace ormel

#endif
