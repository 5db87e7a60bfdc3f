// The exception-safety tester: the exploration of execution paths, its checks and its report.
#include <ormel/test/debug.hpp>
#include <ormel/test/exception_safety.hpp>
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

// The position of the tester's own log entries and checks.
char const own_file[] = "ormel/test/impl/exception_safety.ipp";
unit_test::const_string own_source() { return {own_file, sizeof(own_file) - 1}; }

// The tokens of the break_exec_path parameter: ':' separates and is dropped, a space is a token
// of its own.
std::vector<const_string> break_path_tokens(const_string value) {
  std::vector<const_string> tokens;
  char const* start = value.begin();
  auto flush = [&](char const* end) {
    if (end != start)
      tokens.emplace_back(start, end);
  };
  for (char const* it = value.begin(); it != value.end(); ++it) {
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
void format_path(std::ostream& out, std::vector<execution_path_point> const& path,
                 std::size_t first, std::size_t last, std::size_t indent) {
  std::string const pad(indent, ' ');
  for (std::size_t i = first; i < last; ++i) {
    execution_path_point const& p = path[i];
    switch (p.kind) {
    case execution_path_point::scope: {
      out << pad << "> \"" << p.name << "\"\n";
      std::size_t const span_end = p.scope_size == 0 ? i + 1 : std::min(last, i + p.scope_size);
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
      unsigned char const* const bytes = static_cast<unsigned char const*>(p.ptr);
      unsigned int const shown = std::min(p.size, 8u);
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
      : m_tester(t), m_was_active(t.m_internal_activity) {
    m_tester.m_internal_activity = true;
  }
  ~activity_guard() { m_tester.m_internal_activity = m_was_active; }
  activity_guard(activity_guard const&) = delete;
  activity_guard& operator=(activity_guard const&) = delete;

private:
  exception_safety_tester& m_tester;
  bool m_was_active;
};

exception_safety_tester::exception_safety_tester(const_string test_name) {
  // The parameter is read before the tester joins the framework, so that a malformed one
  // leaves no observer behind.
  const_string const break_path = unit_test::runtime_config::break_exec_path();
  if (!break_path.is_empty()) {
    std::vector<const_string> const tokens = break_path_tokens(break_path);
    if (!tokens.empty() && tokens[0] == test_name)
      m_break_exec_path = detail::to_unsigned(tokens.size() > 1 ? tokens[1] : const_string());
  }
  unit_test::framework::register_observer(*this);
  m_internal_activity = false;
}

exception_safety_tester::~exception_safety_tester() {
  m_internal_activity = true;
  unit_test::framework::deregister_observer(*this);
  // The path and the map go before the manager's destructor makes the inert manager current.
  std::vector<execution_path_point>().swap(m_execution_path);
  m_memory_in_use.clear();
}

void exception_safety_tester::check_same_point(bool same, unsigned int line) {
  unit_test_log.set_checkpoint(own_source(), line);
  tt_detail::check_impl(
      same, tt_detail::lazy_start << "Function under test exibit non-deterministic behavior",
      own_source(), line, tt_detail::require, tt_detail::check_msg, 0u);
}

void exception_safety_tester::exception_point(const_string file, unsigned int line_num,
                                              const_string description) {
  activity_guard const guard(*this);
  if (++m_exception_point_counter != m_forced_exception_point)
    return;
  execution_path_point p(execution_path_point::forced_exception, file, line_num);
  p.name = description;
  m_execution_path.push_back(p);
  ++m_exec_path_point;
  failure_point();
}

bool exception_safety_tester::decision_point(const_string file, unsigned int line_num) {
  activity_guard const guard(*this);
  if (m_exec_path_point < m_execution_path.size()) {
    execution_path_point const& p = m_execution_path[m_exec_path_point];
    check_same_point(p.kind == execution_path_point::decision && p.file_name == file &&
                         p.line_num == line_num,
                     283);
  } else {
    execution_path_point p(execution_path_point::decision, file, line_num);
    p.value = true;
    p.forced_exception_point = m_forced_exception_point;
    m_execution_path.push_back(p);
  }
  return m_execution_path[m_exec_path_point++].value;
}

unsigned int exception_safety_tester::enter_scope(const_string file, unsigned int line_num,
                                                  const_string scope_name) {
  activity_guard const guard(*this);
  if (m_exec_path_point < m_execution_path.size()) {
    execution_path_point const& p = m_execution_path[m_exec_path_point];
    check_same_point(p.kind == execution_path_point::scope && p.file_name == file &&
                         p.line_num == line_num,
                     307);
  } else {
    m_execution_path.emplace_back(execution_path_point::scope, file, line_num);
  }
  execution_path_point& p = m_execution_path[m_exec_path_point];
  p.scope_size = 0;
  p.name = scope_name;
  return m_exec_path_point++;
}

void exception_safety_tester::leave_scope(unsigned int enter_scope_point) {
  activity_guard const guard(*this);
  check_same_point(enter_scope_point < m_execution_path.size() &&
                       m_execution_path[enter_scope_point].kind == execution_path_point::scope,
                   328);
  m_execution_path[enter_scope_point].scope_size = m_exec_path_point - enter_scope_point;
}

void exception_safety_tester::allocated(const_string file, unsigned int line_num, void* p,
                                        unsigned int s) {
  // Blocks the log takes while it writes an entry (a failed check's inside the function, say)
  // are the framework's, not the function's: its stream may keep them.
  if (m_internal_activity || unit_test::ut_detail::s_log_hot.entry_in_progress)
    return;
  activity_guard const guard(*this);
  if (m_exec_path_point < m_execution_path.size())
    check_same_point(m_execution_path[m_exec_path_point].kind == execution_path_point::allocation,
                     345);
  else
    m_execution_path.emplace_back(execution_path_point::allocation, file, line_num);
  execution_path_point& point = m_execution_path[m_exec_path_point];
  point.ptr = p;
  point.size = s;
  m_memory_in_use.emplace(p, m_exec_path_point);
  ++m_exec_path_point;
}

void exception_safety_tester::freed(void* p) {
  if (m_internal_activity)
    return;
  activity_guard const guard(*this);
  auto const it = m_memory_in_use.find(p);
  if (it == m_memory_in_use.end())
    return;
  m_execution_path[it->second].ptr = nullptr;
  m_memory_in_use.erase(it);
}

void exception_safety_tester::assertion_result(bool passed) {
  if (!m_internal_activity && !passed) {
    m_invariant_failed = true;
    failure_point();
  }
}

void exception_safety_tester::failure_point() {
  if (m_exec_path_counter == m_break_exec_path)
    debug::debugger_break();
  throw unique_exception();
}

bool exception_safety_tester::next_execution_path() {
  activity_guard const guard(*this);
  if (!m_execution_path.empty()) {
    bool const errors_detected = m_invariant_failed || !m_memory_in_use.empty();
    unit_test::framework::assertion_result(!errors_detected);
    if (errors_detected)
      report_error();
    m_memory_in_use.clear();
  }

  ++m_exec_path_counter;
  m_exec_path_point = 0;
  m_exception_point_counter = 0;
  m_invariant_failed = false;

  while (!m_execution_path.empty()) {
    execution_path_point& last = m_execution_path.back();
    if (last.kind == execution_path_point::forced_exception) {
      m_execution_path.pop_back();
      ++m_forced_exception_point;
      return true;
    }
    if (last.kind == execution_path_point::decision && last.value) {
      last.value = false;
      m_forced_exception_point = last.forced_exception_point;
      return true;
    }
    m_execution_path.pop_back();
  }

  --m_exec_path_counter;
  unit_test_log << log::begin(own_source(), 248);
  unit_test_log(unit_test::log_messages)
      << (tt_detail::lazy_start << "Total tested " << m_exec_path_counter << " execution path");
  return false;
}

void exception_safety_tester::report_error() {
  activity_guard const guard(*this);
  std::ostringstream text;
  if (m_invariant_failed)
    text << "Failed invariant";
  if (!m_memory_in_use.empty()) {
    if (m_invariant_failed)
      text << " and ";
    text << m_memory_in_use.size() << " memory leak";
    if (m_memory_in_use.size() > 1)
      text << 's';
  }
  text << " detected in the execution path " << m_exec_path_counter << ":\n";
  format_path(text, m_execution_path, 0, m_execution_path.size(), 0);

  std::string const report = text.str();
  // At the last point that names a source position: blocks from the replaced global operator
  // new have none, and the framework's own work after a failed check may add such points.
  auto const located =
      std::find_if(m_execution_path.rbegin(), m_execution_path.rend(),
                   [](execution_path_point const& p) { return !p.file_name.is_empty(); });
  execution_path_point const& last =
      located != m_execution_path.rend() ? *located : m_execution_path.back();
  unit_test_log << log::begin(last.file_name, last.line_num);
  unit_test_log(unit_test::log_errors) << const_string(report);
}

void exception_safety(unit_test::callback0<unit_test::ut_detail::unused> const& F,
                      const_string test_name) {
  exception_safety_tester tester(test_name);
  do {
    try {
      F();
    } catch (exception_safety_tester::unique_exception const&) {
    }
  } while (tester.next_execution_path());
}

} // namespace itest
} // namespace ormel
