// The exception-safety tester: the exploration of execution paths, its checks and its report.
#include "ormel/test/exception_safety.hpp"

#include <ormel/test/debug.hpp>
#include <ormel/test/framework.hpp>
#include <ormel/test/test_tools.hpp>
#include <ormel/test/unit_test_log.hpp>
#include <ormel/test/unit_test_parameters.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ios>
#include <sstream>
#include <string>

namespace ormel {
namespace itest {

namespace {

using unit_test::unit_test_log;
namespace log = unit_test::log;
namespace tt_detail = test_tools::tt_detail;

namespace tester_positions = unit_test::ut_detail::own_positions::exception_safety;

// The tokens of the break_exec_path parameter: ':' separates and is dropped, a space is a token
// of its own.
std::vector<const_string> break_path_tokens(const_string value) {
  std::vector<const_string> tokens;
  const char* start = value.begin();
  auto flush = [&](const char* end) {
    if (end != start)
      tokens.emplace_back(start, end);
  };
  for (const char* it = value.begin(); it != value.end(); ++it) {
    if (*it == ':' || *it == ' ') {
      flush(it);
      if (*it == ' ')
        tokens.emplace_back(it, it + 1);
      start = it + 1;
    }
  }
  flush(value.end());
  return tokens;
}

// Writes the points [first, last) of a path, a scope's span indented by two more spaces.
void format_path(std::ostream& out, const std::vector<execution_path_point>& path,
                 std::size_t first, std::size_t last, std::size_t indent) {
  const std::string pad(indent, ' ');
  for (std::size_t i = first; i < last; ++i) {
    const execution_path_point& p = path[i];
    switch (p.kind) {
    case execution_path_point::scope: {
      out << pad << "> \"" << p.name << "\"\n";
      const std::size_t span_end = p.scope_size == 0 ? i + 1 : std::min(last, i + p.scope_size);
      format_path(out, path, i + 1, span_end, indent + 2);
      out << pad << "< \"" << p.name << "\"\n";
      i = span_end - 1;
      break;
    }
    case execution_path_point::decision:
      out << pad << "Decision made as " << std::boolalpha << p.value << std::noboolalpha << '\n';
      break;
    case execution_path_point::forced_exception:
      out << pad << "Forced failure";
      if (!p.name.is_empty())
        out << ": " << p.name;
      out << '\n';
      break;
    case execution_path_point::allocation: {
      if (!p.ptr)
        break;
      // The address as uppercase hexadecimal digits after the "0x" written here: the stream's
      // own rendering of a pointer already carries a prefix on this platform.
      out << pad << "Allocated memory block 0x" << std::hex << std::uppercase
          << reinterpret_cast<std::uintptr_t>(p.ptr) << std::dec << ", " << p.size
          << " bytes long: <";
      const unsigned char* const bytes = static_cast<const unsigned char*>(p.ptr);
      const unsigned int shown = std::min(p.size, 8u);
      for (unsigned int b = 0; b < shown; ++b)
        out << (std::isprint(bytes[b]) ? static_cast<char>(bytes[b]) : '.');
      out << "> " << std::hex;
      for (unsigned int b = 0; b < shown; ++b)
        out << static_cast<unsigned int>(bytes[b]) << ' ';
      out << std::dec << std::nouppercase << '\n';
      break;
    }
    }
  }
}

} // namespace

// Marks the tester busy for the lifetime of the object, so that what the tester itself does
// (its allocations, its checks' assertions) is not taken for the function's. The earlier state
// comes back at exit, so a guarded step inside another one leaves the outer one busy.
class exception_safety_tester::activity_guard {
public:
  explicit activity_guard(exception_safety_tester& t) noexcept
      : tester_(t), was_active_(t.internal_activity_) {
    tester_.internal_activity_ = true;
  }
  ~activity_guard() { tester_.internal_activity_ = was_active_; }
  activity_guard(const activity_guard&) = delete;
  activity_guard& operator=(const activity_guard&) = delete;

private:
  exception_safety_tester& tester_;
  bool was_active_;
};

exception_safety_tester::exception_safety_tester(const_string test_name) {
  // The parameter is read before the tester joins the framework, so that a malformed one
  // leaves no observer behind.
  const const_string break_path = unit_test::runtime_config::break_exec_path();
  if (!break_path.is_empty()) {
    const std::vector<const_string> tokens = break_path_tokens(break_path);
    if (!tokens.empty() && tokens[0] == test_name)
      break_exec_path_ = detail::to_unsigned(tokens.size() > 1 ? tokens[1] : const_string());
  }
  unit_test::framework::register_observer(*this);
  internal_activity_ = false;
}

exception_safety_tester::~exception_safety_tester() {
  internal_activity_ = true;
  unit_test::framework::deregister_observer(*this);
  // The path and the map go before the manager's destructor makes the inert manager current.
  std::vector<execution_path_point>().swap(execution_path_);
  memory_in_use_.clear();
}

void exception_safety_tester::check_same_point(bool same,
                                               const unit_test::ut_detail::own_position& at) {
  unit_test_log.set_checkpoint(at.file_name(), at.line);
  tt_detail::check_impl(
      same, tt_detail::lazy_start << "Function under test exibit non-deterministic behavior",
      at.file_name(), at.line, tt_detail::require, tt_detail::check_msg, 0u);
}

void exception_safety_tester::exception_point(const_string file, unsigned int line_num,
                                              const_string description) {
  const activity_guard guard(*this);
  if (++exception_point_counter_ != forced_exception_point_)
    return;
  execution_path_point p(execution_path_point::forced_exception, file, line_num);
  p.name = description;
  execution_path_.push_back(p);
  ++exec_path_point_;
  failure_point();
}

bool exception_safety_tester::decision_point(const_string file, unsigned int line_num) {
  const activity_guard guard(*this);
  if (exec_path_point_ < execution_path_.size()) {
    const execution_path_point& p = execution_path_[exec_path_point_];
    check_same_point(p.kind == execution_path_point::decision && p.file_name == file &&
                         p.line_num == line_num,
                     tester_positions::same_decision);
  } else {
    execution_path_point p(execution_path_point::decision, file, line_num);
    p.value = true;
    p.forced_exception_point = forced_exception_point_;
    execution_path_.push_back(p);
  }
  return execution_path_[exec_path_point_++].value;
}

unsigned int exception_safety_tester::enter_scope(const_string file, unsigned int line_num,
                                                  const_string scope_name) {
  const activity_guard guard(*this);
  if (exec_path_point_ < execution_path_.size()) {
    const execution_path_point& p = execution_path_[exec_path_point_];
    check_same_point(p.kind == execution_path_point::scope && p.file_name == file &&
                         p.line_num == line_num,
                     tester_positions::same_scope);
  } else {
    execution_path_.emplace_back(execution_path_point::scope, file, line_num);
  }
  execution_path_point& p = execution_path_[exec_path_point_];
  p.scope_size = 0;
  p.name = scope_name;
  return exec_path_point_++;
}

void exception_safety_tester::leave_scope(unsigned int enter_scope_point) {
  const activity_guard guard(*this);
  check_same_point(enter_scope_point < execution_path_.size() &&
                       execution_path_[enter_scope_point].kind == execution_path_point::scope,
                   tester_positions::scope_left);
  execution_path_[enter_scope_point].scope_size = exec_path_point_ - enter_scope_point;
}

void exception_safety_tester::allocated(const_string file, unsigned int line_num, void* p,
                                        unsigned int s) {
  // Blocks the log takes while it writes an entry (a failed check's inside the function, say)
  // are the framework's, not the function's: its stream may keep them.
  if (internal_activity_ || unit_test::ut_detail::s_log_hot.entry_in_progress)
    return;
  const activity_guard guard(*this);
  if (exec_path_point_ < execution_path_.size())
    check_same_point(execution_path_[exec_path_point_].kind == execution_path_point::allocation,
                     tester_positions::same_allocation);
  else
    execution_path_.emplace_back(execution_path_point::allocation, file, line_num);
  execution_path_point& point = execution_path_[exec_path_point_];
  point.ptr = p;
  point.size = s;
  memory_in_use_.emplace(p, exec_path_point_);
  ++exec_path_point_;
}

void exception_safety_tester::freed(void* p) {
  if (internal_activity_)
    return;
  const activity_guard guard(*this);
  const auto it = memory_in_use_.find(p);
  if (it == memory_in_use_.end())
    return;
  execution_path_[it->second].ptr = nullptr;
  memory_in_use_.erase(it);
}

void exception_safety_tester::assertion_result(bool passed) {
  if (!internal_activity_ && !passed) {
    invariant_failed_ = true;
    failure_point();
  }
}

void exception_safety_tester::failure_point() {
  if (exec_path_counter_ == break_exec_path_)
    debug::debugger_break();
  throw unique_exception();
}

bool exception_safety_tester::next_execution_path() {
  const activity_guard guard(*this);
  if (!execution_path_.empty()) {
    const bool errors_detected = invariant_failed_ || !memory_in_use_.empty();
    unit_test::framework::assertion_result(!errors_detected);
    if (errors_detected)
      report_error();
    memory_in_use_.clear();
  }

  ++exec_path_counter_;
  exec_path_point_ = 0;
  exception_point_counter_ = 0;
  invariant_failed_ = false;

  while (!execution_path_.empty()) {
    execution_path_point& last = execution_path_.back();
    if (last.kind == execution_path_point::forced_exception) {
      execution_path_.pop_back();
      ++forced_exception_point_;
      return true;
    }
    if (last.kind == execution_path_point::decision && last.value) {
      last.value = false;
      forced_exception_point_ = last.forced_exception_point;
      return true;
    }
    execution_path_.pop_back();
  }

  --exec_path_counter_;
  unit_test_log << log::begin(tester_positions::paths_tested.file_name(),
                              tester_positions::paths_tested.line);
  unit_test_log(unit_test::log_messages)
      << (tt_detail::lazy_start << "Total tested " << exec_path_counter_ << " execution path");
  return false;
}

void exception_safety_tester::report_error() {
  const activity_guard guard(*this);
  std::ostringstream text;
  if (invariant_failed_)
    text << "Failed invariant";
  if (!memory_in_use_.empty()) {
    if (invariant_failed_)
      text << " and ";
    text << memory_in_use_.size() << " memory leak";
    if (memory_in_use_.size() > 1)
      text << 's';
  }
  text << " detected in the execution path " << exec_path_counter_ << ":\n";
  format_path(text, execution_path_, 0, execution_path_.size(), 0);

  const std::string report = text.str();
  // At the last point that names a source position: blocks from the replaced global operator
  // new have none, and the framework's own work after a failed check may add such points.
  const auto located =
      std::find_if(execution_path_.rbegin(), execution_path_.rend(),
                   [](const execution_path_point& p) { return !p.file_name.is_empty(); });
  const execution_path_point& last =
      located != execution_path_.rend() ? *located : execution_path_.back();
  unit_test_log << log::begin(last.file_name, last.line_num);
  unit_test_log(unit_test::log_errors) << const_string(report);
}

void exception_safety(const unit_test::callback0<unit_test::ut_detail::unused>& F,
                      const_string test_name) {
  exception_safety_tester tester(test_name);
  do {
    try {
      F();
    } catch (const exception_safety_tester::unique_exception&) {
    }
  } while (tester.next_execution_path());
}

} // namespace itest
} // namespace ormel
