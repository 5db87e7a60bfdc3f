// The expectations logger: the file format, recording, and the checks made on replay.
#include <ormel/test/logged_expectations.hpp>
#include <ormel/test/test_tools.hpp>
#include <ormel/test/unit_test_log.hpp>

#include <string>

namespace ormel {
namespace itest {

namespace {

namespace tt_detail = test_tools::tt_detail;
using unit_test::unit_test_log;

char const own_file[] = "ormel/test/impl/logged_expectations.ipp";
const_string own_source() { return {own_file, sizeof(own_file) - 1}; }

char const FILE_SIG[] = "ELOG";
char const ELOG_VER[] = "1.0";
char const SCOPE_SIG[] = "SCOPE";
char const ALLOC_SIG[] = "ALLOC";
char const DP_SIG[] = "SWITCH";
char const DATA_SIG[] = "DATA";
char const RETURN_SIG[] = "RETURN";
char const CLMN_SEP = '|';

void require(bool condition, unit_test::lazy_ostream const& description, unsigned int line) {
  unit_test_log.set_checkpoint(own_source(), line);
  tt_detail::check_pred_frwd(condition, description, own_source(), line, tt_detail::require,
                             tt_detail::check_msg);
}

// A check-level equality check of a column against the expected text.
void check_column(const_string column, const_string expected, char const* expected_text,
                  unsigned int line) {
  unit_test_log.set_checkpoint(own_source(), line);
  tt_detail::check_frwd(tt_detail::equal_impl_frwd(), tt_detail::lazy_start, own_source(), line,
                        tt_detail::check, tt_detail::check_equal, column, "*tit", expected,
                        expected_text);
}

} // namespace

expectations_logger::expectations_logger(const_string log_file_name, bool check_mode)
    : m_check_mode(check_mode) {
  require(!log_file_name.is_empty(), tt_detail::lazy_start << "Empty expectations log file name",
          83);
  m_log_file.open(log_file_name.str(), check_mode ? std::ios::in : std::ios::out);
  require(m_log_file.is_open(),
          tt_detail::lazy_start << "Couldn't open expectations log file " << log_file_name
                                << " for " << (check_mode ? "reading" : "writing"),
          89);
  if (m_check_mode) {
    read_line();
    const_string const* tit = m_tokens;
    check_column(*tit, FILE_SIG, "FILE_SIG", 99);
    ++tit;
    check_column(*tit, ELOG_VER, "ELOG_VER", 101);
  } else {
    write_line(FILE_SIG, ELOG_VER);
  }
}

expectations_logger::~expectations_logger() = default;

void expectations_logger::read_line() {
  std::getline(m_log_file, m_line);
  if (!m_log_file)
    m_line.clear();
  m_tokens[0] = m_tokens[1] = const_string();
  std::size_t count = 0;
  char const* start = m_line.data();
  char const* const end = m_line.data() + m_line.size();
  for (char const* it = start; count < 2; ++it) {
    if (it == end || *it == CLMN_SEP) {
      if (it != start)
        m_tokens[count++] = const_string(start, it);
      start = it + 1;
      if (it == end)
        break;
    }
  }
}

void expectations_logger::write_line(const_string signature, const_string value) {
  m_log_file << signature << CLMN_SEP << value << '\n';
}

bool expectations_logger::decision_point(const_string, unsigned int) {
  if (!m_check_mode) {
    write_line(DP_SIG, "true");
    return true;
  }
  read_line();
  const_string const* tit = m_tokens;
  check_column(*tit, DP_SIG, "DP_SIG", 121);
  ++tit;
  return detail::to_bool(*tit);
}

unsigned int expectations_logger::enter_scope(const_string, unsigned int, const_string scope_name) {
  if (!m_check_mode) {
    write_line(SCOPE_SIG, scope_name);
    return 0;
  }
  read_line();
  const_string const* tit = m_tokens;
  check_column(*tit, SCOPE_SIG, "SCOPE_SIG", 144);
  ++tit;
  check_column(*tit, scope_name, "scope_name", 145);
  return 0;
}

void expectations_logger::allocated(const_string, unsigned int, void*, unsigned int s) {
  if (!m_check_mode) {
    write_line(ALLOC_SIG, std::to_string(s));
    return;
  }
  read_line();
  const_string const* tit = m_tokens;
  check_column(*tit, ALLOC_SIG, "ALLOC_SIG", 167);
  ++tit;
  unit_test_log.set_checkpoint(own_source(), 168);
  tt_detail::check_frwd(tt_detail::equal_impl_frwd(), tt_detail::lazy_start, own_source(), 168,
                        tt_detail::check, tt_detail::check_equal, detail::to_unsigned(*tit),
                        "detail::to_unsigned(*tit)", s, "s");
}

void expectations_logger::data_flow(const_string d) {
  if (!m_check_mode) {
    write_line(DATA_SIG, d);
    return;
  }
  read_line();
  const_string const* tit = m_tokens;
  check_column(*tit, DATA_SIG, "DATA_SIG", 188);
  ++tit;
  check_column(*tit, d, "d", 189);
}

std::string expectations_logger::return_value(const_string default_value) {
  if (!m_check_mode) {
    write_line(RETURN_SIG, default_value);
    return std::string();
  }
  read_line();
  const_string const* tit = m_tokens;
  check_column(*tit, RETURN_SIG, "RETURN_SIG", 209);
  ++tit;
  return tit->str();
}

void logged_expectations(unit_test::callback0<unit_test::ut_detail::unused> const& F,
                         const_string log_file_name, bool check_mode) {
  expectations_logger const logger(log_file_name, check_mode);
  F();
}

} // namespace itest
} // namespace ormel
