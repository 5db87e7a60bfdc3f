// runtime_config: reading the run-time parameters from the command line and the environment.
#ifndef ORMEL_TEST_IMPL_UNIT_TEST_PARAMETERS_IPP
#define ORMEL_TEST_IMPL_UNIT_TEST_PARAMETERS_IPP

#include <ormel/test/debug.hpp>
#include <ormel/test/framework.hpp>
#include <ormel/test/unit_test_parameters.hpp>
#include <ormel/test/utils/fixed_mapping.hpp>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <typeinfo>

namespace ormel {
namespace unit_test {
namespace runtime_config {

namespace {

// Environment variables, each with the command-line option of option_names().
constexpr char RESULT_CODE[] = "ORMEL_TEST_RESULT_CODE";
constexpr char SAVE_PATTERN[] = "ORMEL_TEST_SAVE_PATTERN";
constexpr char BUILD_INFO[] = "ORMEL_TEST_BUILD_INFO";
constexpr char SHOW_PROGRESS[] = "ORMEL_TEST_SHOW_PROGRESS";
constexpr char CATCH_SYS_ERRORS[] = "ORMEL_TEST_CATCH_SYSTEM_ERRORS";
constexpr char USE_ALT_STACK[] = "ORMEL_TEST_USE_ALT_STACK";
constexpr char DETECT_FP_EXCEPT[] = "ORMEL_TEST_DETECT_FP_EXCEPTIONS";
constexpr char TESTS_TO_RUN[] = "ORMEL_TESTS_TO_RUN";
constexpr char BREAK_EXEC_PATH[] = "ORMEL_TEST_BREAK_EXEC_PATH";
constexpr char RANDOM_SEED[] = "ORMEL_TEST_RANDOM";
constexpr char LOG_LEVEL[] = "ORMEL_TEST_LOG_LEVEL";
constexpr char REPORT_LEVEL[] = "ORMEL_TEST_REPORT_LEVEL";
constexpr char REPORT_FORMAT[] = "ORMEL_TEST_REPORT_FORMAT";
constexpr char LOG_FORMAT[] = "ORMEL_TEST_LOG_FORMAT";
constexpr char OUTPUT_FORMAT[] = "ORMEL_TEST_OUTPUT_FORMAT";
constexpr char DETECT_MEM_LEAK[] = "ORMEL_TEST_DETECT_MEMORY_LEAK";
constexpr char AUTO_START_DBG[] = "ORMEL_TEST_AUTO_START_DBG";
constexpr char TEST_TIMEOUT[] = "ORMEL_TEST_TIMEOUT";

using name_table = fixed_mapping<const_string, const_string>;

// Built on first use and kept: it only depends on the names above.
const name_table& option_names() {
  static const name_table table(
      {
          {RESULT_CODE, "--result_code"},
          {SAVE_PATTERN, "--save_pattern"},
          {BUILD_INFO, "--build_info"},
          {SHOW_PROGRESS, "--show_progress"},
          {CATCH_SYS_ERRORS, "--catch_system_errors"},
          {USE_ALT_STACK, "--use_alt_stack"},
          {DETECT_FP_EXCEPT, "--detect_fp_exceptions"},
          {TESTS_TO_RUN, "--run_test"},
          {BREAK_EXEC_PATH, "--break_exec_path"},
          {RANDOM_SEED, "--random"},
          {LOG_LEVEL, "--log_level"},
          {REPORT_LEVEL, "--report_level"},
          {REPORT_FORMAT, "--report_format"},
          {LOG_FORMAT, "--log_format"},
          {OUTPUT_FORMAT, "--output_format"},
          {DETECT_MEM_LEAK, "--detect_memory_leaks"},
          {AUTO_START_DBG, "--auto_start_dbg"},
          {TEST_TIMEOUT, "--test_timeout"},
      },
      const_string(""));
  return table;
}

struct parameters {
  bool no_result_code = false;
  bool save_pattern = false;
  bool show_build_info = false;
  bool show_progress = false;
  bool catch_sys_errors = false;
  bool use_alt_stack = false;
  bool detect_fp_exceptions = false;
  const_string test_to_run;
  const_string break_exec_path;
  std::uint32_t random_seed = 0;
  unit_test::log_level log_level = log_successes;
  unit_test::report_level report_level = confirmation_report;
  output_format report_format = HRF;
  output_format log_format = HRF;
  long detect_memory_leaks = 0;
  bool auto_start_dbg = false;
  unsigned test_timeout = 0;
};

parameters& s_parameters() {
  static parameters values;
  return values;
}

// The malformed-seed failure of init.
class bad_random_seed : public std::bad_cast {
public:
  const char* what() const noexcept override { return "malformed random seed"; }
};

// The value of the option of variable in argv, consuming its first occurrence, else the value
// of the environment variable, else the null string. An empty option still hides the variable.
const_string fetch_parameter(const char* variable, int* argc, char** argv) {
  const const_string option = option_names()[variable];
  if (argc && argv && !option.is_empty()) {
    for (int i = 1; i < *argc; ++i) {
      const const_string arg(argv[i]);
      if (arg.size() > option.size() && arg.substr(0, option.size()) == option &&
          arg[option.size()] == '=') {
        for (int k = i; k < *argc; ++k)
          argv[k] = argv[k + 1];
        --*argc;
        return arg.substr(option.size() + 1);
      }
    }
  }
  return const_string(std::getenv(variable));
}

// A whole unsigned 32-bit decimal number, without white space or sign; empty gives 0. The
// stream alone would take a leading '-' and wrap the value around.
std::uint32_t read_seed(const_string text) {
  if (text.is_empty())
    return 0;
  std::uint32_t seed = 0;
  std::istringstream in(text.str());
  in >> std::noskipws;
  if (text.front() == '-' || !(in >> seed) || in.peek() != std::char_traits<char>::eof())
    throw bad_random_seed();
  return seed;
}

// Digits are taken as they come, no character being rejected; the sum wraps around instead of
// overflowing. Empty gives 1.
long read_leak_number(const_string text) {
  if (text.is_empty())
    return 1;
  const bool negative = text.front() == '-';
  if (negative)
    text.trim_left(1);
  unsigned long value = 0;
  for (char c : text)
    value = value * 10 + static_cast<unsigned long>(static_cast<long>(c) - 48);
  return static_cast<long>(negative ? 0 - value : value);
}

// Whole seconds, digits only and at most 2^31 - 1 (what the monitor's int setting holds); empty
// gives 0 (no limit).
unsigned read_timeout(const_string text) {
  constexpr unsigned long longest = 0x7FFFFFFF;
  unsigned long seconds = 0;
  for (char c : text) {
    if (c < '0' || c > '9' ||
        (seconds = seconds * 10 + static_cast<unsigned long>(c - '0')) > longest)
      throw framework::setup_error("--test_timeout (ORMEL_TEST_TIMEOUT) takes a whole number of "
                                   "seconds, not \"" +
                                   text.str() + "\"");
  }
  return static_cast<unsigned>(seconds);
}

} // namespace

void init(int* argc, char** argv) {
  const fixed_mapping<const_string, unit_test::log_level, case_ins_less<const char>> log_levels(
      {
          {"all", log_successes},
          {"success", log_successes},
          {"test_suite", log_test_units},
          {"unit_scope", log_test_units},
          {"message", log_messages},
          {"warning", log_warnings},
          {"error", log_errors},
          {"cpp_exception", log_cpp_exceptions},
          {"system_error", log_system_errors},
          {"fatal_error", log_fatal_errors},
          {"nothing", log_nothing},
      },
      invalid_log_level);
  const fixed_mapping<const_string, unit_test::report_level, case_ins_less<const char>>
      report_levels({{"confirm", confirmation_report},
                     {"short", short_report},
                     {"detailed", detailed_report},
                     {"no", no_report}},
                    invalid_report_level);
  const fixed_mapping<const_string, output_format, case_ins_less<const char>> formats(
      {{"HRF", HRF}, {"CLF", HRF}, {"XML", XML}}, HRF);

  auto fetch = [argc, argv](const char* variable) { return fetch_parameter(variable, argc, argv); };
  parameters& p = s_parameters();

  p.no_result_code = fetch(RESULT_CODE) == "no";
  p.save_pattern = fetch(SAVE_PATTERN) == "yes";
  p.show_build_info = fetch(BUILD_INFO) == "yes";
  p.show_progress = fetch(SHOW_PROGRESS) == "yes";
  p.catch_sys_errors = fetch(CATCH_SYS_ERRORS) != "no";
  p.use_alt_stack = fetch(USE_ALT_STACK) != "no";
  p.detect_fp_exceptions = fetch(DETECT_FP_EXCEPT) == "yes";
  p.test_to_run = fetch(TESTS_TO_RUN);
  p.break_exec_path = fetch(BREAK_EXEC_PATH);
  p.random_seed = read_seed(fetch(RANDOM_SEED));
  p.log_level = log_levels[fetch(LOG_LEVEL)];
  p.report_level = report_levels[fetch(REPORT_LEVEL)];
  p.report_format = formats[fetch(REPORT_FORMAT)];
  p.log_format = formats[fetch(LOG_FORMAT)];
  const const_string output = fetch(OUTPUT_FORMAT);
  if (!output.is_empty())
    p.report_format = p.log_format = formats[output];
  p.detect_memory_leaks = read_leak_number(fetch(DETECT_MEM_LEAK));

  const const_string debugger = fetch(AUTO_START_DBG);
  p.auto_start_dbg = !debugger.is_empty() && debugger != "no";
  if (p.auto_start_dbg && debugger != "yes")
    debug::set_debugger(debugger, debug::dbg_starter());

  p.test_timeout = read_timeout(fetch(TEST_TIMEOUT));
}

bool no_result_code() { return s_parameters().no_result_code; }
bool save_pattern() { return s_parameters().save_pattern; }
bool show_build_info() { return s_parameters().show_build_info; }
bool show_progress() { return s_parameters().show_progress; }
bool catch_sys_errors() { return s_parameters().catch_sys_errors; }
bool use_alt_stack() { return s_parameters().use_alt_stack; }
bool detect_fp_exceptions() { return s_parameters().detect_fp_exceptions; }
const_string test_to_run() { return s_parameters().test_to_run; }
const_string break_exec_path() { return s_parameters().break_exec_path; }
int random_seed() { return static_cast<int>(s_parameters().random_seed); }
unit_test::log_level log_level() { return s_parameters().log_level; }
unit_test::report_level report_level() { return s_parameters().report_level; }
output_format report_format() { return s_parameters().report_format; }
output_format log_format() { return s_parameters().log_format; }
long detect_memory_leaks() { return s_parameters().detect_memory_leaks; }
bool auto_start_dbg() { return s_parameters().auto_start_dbg; }
unsigned test_timeout() { return s_parameters().test_timeout; }

} // namespace runtime_config
} // namespace unit_test
} // namespace ormel

#endif
