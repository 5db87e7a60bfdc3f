// The expectations logger: the file format, recording, and the checks made on replay.
#include "ormel/test/logged_expectations.hpp"

#include <ormel/test/detail/own_positions.hpp>
#include <ormel/test/test_tools.hpp>
#include <ormel/test/unit_test_log.hpp>

#include <string>

namespace ormel {
namespace itest {

namespace {

namespace tt_detail = test_tools::tt_detail;
using unit_test::unit_test_log;

using unit_test::ut_detail::own_position;
namespace logger_positions = unit_test::ut_detail::own_positions::logged_expectations;

const char FILE_SIG[] = "ELOG";
const char ELOG_VER[] = "1.0";
const char SCOPE_SIG[] = "SCOPE";
const char ALLOC_SIG[] = "ALLOC";
const char DP_SIG[] = "SWITCH";
const char DATA_SIG[] = "DATA";
const char RETURN_SIG[] = "RETURN";
const char CLMN_SEP = '|';

void require(bool condition, const unit_test::lazy_ostream& description, const own_position& at) {
  unit_test_log.set_checkpoint(at.file_name(), at.line);
  tt_detail::check_pred_frwd(condition, description, at.file_name(), at.line, tt_detail::require,
                             tt_detail::check_msg);
}

// A check-level equality check of a column against the expected text.
void check_column(const_string column, const_string expected, const char* expected_text,
                  const own_position& at) {
  unit_test_log.set_checkpoint(at.file_name(), at.line);
  tt_detail::check_frwd(tt_detail::equal_impl_frwd(), tt_detail::lazy_start, at.file_name(),
                        at.line, tt_detail::check, tt_detail::check_equal, column, "*tit", expected,
                        expected_text);
}

} // namespace

expectations_logger::expectations_logger(const_string log_file_name, bool check_mode)
    : check_mode_(check_mode) {
  require(!log_file_name.is_empty(), tt_detail::lazy_start << "Empty expectations log file name",
          logger_positions::empty_file_name);
  log_file_.open(log_file_name.str(), check_mode ? std::ios::in : std::ios::out);
  require(log_file_.is_open(),
          tt_detail::lazy_start << "Couldn't open expectations log file " << log_file_name
                                << " for " << (check_mode ? "reading" : "writing"),
          logger_positions::file_not_open);
  if (check_mode_) {
    read_line();
    const const_string* tit = tokens_;
    check_column(*tit, FILE_SIG, "FILE_SIG", logger_positions::file_signature);
    ++tit;
    check_column(*tit, ELOG_VER, "ELOG_VER", logger_positions::file_version);
  } else {
    write_line(FILE_SIG, ELOG_VER);
  }
}

expectations_logger::~expectations_logger() = default;

void expectations_logger::read_line() {
  std::getline(log_file_, line_);
  if (!log_file_)
    line_.clear();
  tokens_[0] = tokens_[1] = const_string();
  std::size_t count = 0;
  const char* start = line_.data();
  const char* const end = line_.data() + line_.size();
  for (const char* it = start; count < 2; ++it) {
    if (it == end || *it == CLMN_SEP) {
      if (it != start)
        tokens_[count++] = const_string(start, it);
      start = it + 1;
      if (it == end)
        break;
    }
  }
}

void expectations_logger::write_line(const_string signature, const_string value) {
  log_file_ << signature << CLMN_SEP << value << '\n';
}

bool expectations_logger::decision_point(const_string, unsigned int) {
  if (!check_mode_) {
    write_line(DP_SIG, "true");
    return true;
  }
  read_line();
  const const_string* tit = tokens_;
  check_column(*tit, DP_SIG, "DP_SIG", logger_positions::decision_signature);
  ++tit;
  return detail::to_bool(*tit);
}

unsigned int expectations_logger::enter_scope(const_string, unsigned int, const_string scope_name) {
  if (!check_mode_) {
    write_line(SCOPE_SIG, scope_name);
    return 0;
  }
  read_line();
  const const_string* tit = tokens_;
  check_column(*tit, SCOPE_SIG, "SCOPE_SIG", logger_positions::scope_signature);
  ++tit;
  check_column(*tit, scope_name, "scope_name", logger_positions::scope_name);
  return 0;
}

void expectations_logger::allocated(const_string, unsigned int, void*, unsigned int s) {
  if (!check_mode_) {
    write_line(ALLOC_SIG, std::to_string(s));
    return;
  }
  read_line();
  const const_string* tit = tokens_;
  check_column(*tit, ALLOC_SIG, "ALLOC_SIG", logger_positions::allocation_signature);
  ++tit;
  const own_position& at = logger_positions::allocation_size;
  unit_test_log.set_checkpoint(at.file_name(), at.line);
  tt_detail::check_frwd(tt_detail::equal_impl_frwd(), tt_detail::lazy_start, at.file_name(),
                        at.line, tt_detail::check, tt_detail::check_equal,
                        detail::to_unsigned(*tit), "detail::to_unsigned(*tit)", s, "s");
}

void expectations_logger::data_flow(const_string d) {
  if (!check_mode_) {
    write_line(DATA_SIG, d);
    return;
  }
  read_line();
  const const_string* tit = tokens_;
  check_column(*tit, DATA_SIG, "DATA_SIG", logger_positions::data_signature);
  ++tit;
  check_column(*tit, d, "d", logger_positions::data_value);
}

std::string expectations_logger::return_value(const_string default_value) {
  if (!check_mode_) {
    write_line(RETURN_SIG, default_value);
    return std::string();
  }
  read_line();
  const const_string* tit = tokens_;
  check_column(*tit, RETURN_SIG, "RETURN_SIG", logger_positions::return_signature);
  ++tit;
  return tit->str();
}

void logged_expectations(const unit_test::callback0<unit_test::ut_detail::unused>& F,
                         const_string log_file_name, bool check_mode) {
  const expectations_logger logger(log_file_name, check_mode);
  F();
}

} // namespace itest
} // namespace ormel
