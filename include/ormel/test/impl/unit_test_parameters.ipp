// runtime_config: reading the run-time parameters from the command line and the environment.
#ifndef ORMEL_TEST_IMPL_UNIT_TEST_PARAMETERS_IPP
#define ORMEL_TEST_IMPL_UNIT_TEST_PARAMETERS_IPP

#include "ormel/test/unit_test_parameters.hpp"

#include <ormel/test/debug.hpp>
#include <ormel/test/framework.hpp>
#include <ormel/test/utils/fixed_mapping.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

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
constexpr char LIST_CONTENT[] = "ORMEL_TEST_LIST_CONTENT";
constexpr char LOG_SINK[] = "ORMEL_TEST_LOG_SINK";
constexpr char REPORT_SINK[] = "ORMEL_TEST_REPORT_SINK";
constexpr char COLOR_OUTPUT[] = "ORMEL_TEST_COLOR_OUTPUT";
constexpr char TEST_TIMEOUT[] = "ORMEL_TEST_TIMEOUT";

// The groups of the usage text, in the order it shows them.
enum help_group { help_listing, help_selection, help_log, help_report, help_monitor, help_other };

// One parameter as the usage text and the warnings describe it.
struct parameter_info {
  const char* variable;
  const char* option;
  const char* value;    // the form after '=' ("" when the option takes none)
  const char* fallback; // what absence means
  help_group group;
  const char* text;
};

// In the order in which init reads them.
const parameter_info parameter_table[] = {
    {RESULT_CODE, "--result_code", "yes|no", "yes", help_report,
     "no: the exit code is 0 whatever the results."},
    {SAVE_PATTERN, "--save_pattern", "yes|no", "no", help_other,
     "yes: output test streams write their pattern files instead of reading them."},
    {BUILD_INFO, "--build_info", "yes|no", "no", help_log,
     "yes: the log starts with the platform, compiler, library and version."},
    {SHOW_PROGRESS, "--show_progress", "yes|no", "no", help_log,
     "yes: a progress bar on the standard output."},
    {CATCH_SYS_ERRORS, "--catch_system_errors", "yes|no", "yes", help_monitor,
     "no: signals and system errors are not caught."},
    {USE_ALT_STACK, "--use_alt_stack", "yes|no", "yes", help_monitor,
     "no: signal handlers run on the normal stack."},
    {DETECT_FP_EXCEPT, "--detect_fp_exceptions", "yes|no", "no", help_monitor,
     "yes: floating-point division by zero, invalid operation and overflow are errors."},
    {TESTS_TO_RUN, "--run_test", "PATH", "everything", help_selection,
     "Runs only what PATH selects: levels suite/suite/case separated by '/', alternatives by "
     "',', '*' at the start or end of a name as a wildcard. !PATH runs everything except what "
     "PATH selects."},
    {BREAK_EXEC_PATH, "--break_exec_path", "PATH", "none", help_other,
     "The execution path at which the exception-safety tester stops in the debugger."},
    {RANDOM_SEED, "--random", "NUMBER", "0", help_selection,
     "Runs each suite's members in a shuffled order: 0 keeps the order, 1 takes the seed from "
     "the clock, any other number is the seed."},
    {LOG_LEVEL, "--log_level", "LEVEL", "error", help_log,
     "The lowest severity the log shows: all, success, test_suite, unit_scope, message, "
     "warning, error, cpp_exception, system_error, fatal_error or nothing."},
    {REPORT_LEVEL, "--report_level", "confirm|short|detailed|no", "confirm", help_report,
     "How much the results report shows."},
    {REPORT_FORMAT, "--report_format", "HRF|XML", "HRF", help_report,
     "The format of the report: human-readable or XML."},
    {LOG_FORMAT, "--log_format", "HRF|XML|JUNIT", "HRF", help_log,
     "The format of the log: human-readable, XML, or one JUnit XML document written when the "
     "run ends."},
    {OUTPUT_FORMAT, "--output_format", "HRF|XML|JUNIT", "none", help_log,
     "Sets both the log format and the report format (the report has no JUNIT form and keeps "
     "its own)."},
    {DETECT_MEM_LEAK, "--detect_memory_leaks", "NUMBER", "1", help_monitor,
     "0 switches memory leak detection off; a greater number switches it on and names the "
     "allocation to break at."},
    {AUTO_START_DBG, "--auto_start_dbg", "yes|no|DEBUGGER", "no", help_monitor,
     "yes or a debugger's name: a debugger is started when a system error is caught."},
    {LIST_CONTENT, "--list_content", "[=HRF|DOT]", "none", help_listing,
     "Prints the test tree as it would run after --run_test and exits with 0 without running "
     "it. HRF: suites indented, each unit with its file and line, and [disabled] after the "
     "units that would not run. DOT: a Graphviz graph."},
    {LOG_SINK, "--log_sink", "stdout|stderr|FILE", "stdout", help_log,
     "Where the log goes; a FILE is created or emptied."},
    {REPORT_SINK, "--report_sink", "stdout|stderr|FILE", "stderr", help_report,
     "Where the report goes; a FILE is created or emptied."},
    {COLOR_OUTPUT, "--color_output", "yes|no|auto", "auto", help_log,
     "Errors, warnings and the report's verdict in colour in the human-readable log and "
     "report. auto: only on a terminal and not when NO_COLOR is set."},
    {TEST_TIMEOUT, "--test_timeout", "SECONDS", "0", help_monitor,
     "The time limit, in whole seconds of wall time, of every test case without one of its "
     "own; 0: none. A case over its limit fails with a timeout error and the run goes on."},
};

const parameter_info& info_of(const char* variable) {
  for (const parameter_info& p : parameter_table)
    if (const_string(p.variable) == const_string(variable))
      return p;
  return parameter_table[0]; // not reached: every variable above has a row
}

using name_table = fixed_mapping<const_string, const_string>;

// Built on first use and kept: it only depends on the table above.
const name_table& option_names() {
  static const name_table table = [] {
    std::vector<std::pair<const_string, const_string>> pairs;
    for (const parameter_info& p : parameter_table)
      pairs.emplace_back(p.variable, p.option);
    return name_table(pairs.begin(), pairs.end(), const_string(""));
  }();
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
  runtime_config::content_format list_content = content_format::none;
  const_string log_sink;
  const_string report_sink;
  runtime_config::color_mode color_output = color_mode::automatic;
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
// With bare_value, the option written alone (without '=') counts too and gives bare_value.
const_string fetch_parameter(const char* variable, int* argc, char** argv,
                             const char* bare_value = nullptr) {
  const const_string option = option_names()[variable];
  if (argc && argv && !option.is_empty()) {
    for (int i = 1; i < *argc; ++i) {
      const const_string arg(argv[i]);
      const bool bare = bare_value && arg == option;
      if (bare || (arg.size() > option.size() && arg.substr(0, option.size()) == option &&
                   arg[option.size()] == '=')) {
        for (int k = i; k < *argc; ++k)
          argv[k] = argv[k + 1];
        --*argc;
        return bare ? const_string(bare_value) : arg.substr(option.size() + 1);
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

// The warnings go straight to the standard error stream: the report stream may not be set up
// yet, and a warning about the configuration must not depend on that configuration.
void warn(const std::string& text) { std::cerr << "Test setup warning: " << text << std::endl; }

// A value that is not in its parameter's table: it keeps the meaning absence or an unknown
// name has, and the warning names the mistake and the expected form.
void warn_unknown_value(const char* variable, const_string value) {
  const parameter_info& p = info_of(variable);
  const char* env = std::getenv(variable);
  const bool from_environment = env && value.begin() == env;
  const std::string name = from_environment ? p.variable : p.option;
  warn("unknown value in " + name + "=" + value.str() + "; expected " + name + "=" + p.value);
}

// Looks value up in table; warns when it is not empty and not there.
template <typename Value, typename Table>
Value checked_lookup(const Table& table, const char* variable, const_string value, Value missing) {
  const Value v = table[value];
  if (v == missing && !value.is_empty())
    warn_unknown_value(variable, value);
  return v;
}

// Optimal string alignment distance: insertions, deletions, substitutions and swaps of two
// neighbours, each costing 1.
std::size_t edit_distance(const_string a, const_string b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i)
    d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j)
    d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

std::string expected_form(const parameter_info& p) {
  const std::string value = p.value;
  return std::string(p.option) + (value.empty() || value[0] == '[' ? value : "=" + value);
}

// The arguments left after init that look like a mistaken option: a name one or two edits away
// from a known option, a known option without its '=' and value, or a repeated option (only
// the first of which is read). Every argument stays for the program as before.
void warn_about_arguments(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const const_string arg(argv[i]);
    if (arg.size() < 3 || arg.substr(0, 2) != "--")
      continue;
    const std::size_t eq = arg.find("=");
    const const_string name = arg.substr(0, eq);
    if (name == "--help")
      continue;
    const parameter_info* nearest = nullptr;
    std::size_t best = 3;
    for (const parameter_info& p : parameter_table) {
      if (name == p.option) {
        if (eq == const_string::npos)
          warn(name.str() + " needs a value; expected " + expected_form(p));
        else
          warn(arg.str() + " is given again; only the first " + name.str() + " is read");
        nearest = nullptr;
        best = 0;
        break;
      }
      const std::size_t distance = edit_distance(name.substr(2), const_string(p.option).substr(2));
      if (distance < best) {
        best = distance;
        nearest = &p;
      }
    }
    if (best != 0 && edit_distance(name.substr(2), "help") < best && name.size() > 4)
      warn("unknown option " + arg.str() + "; did you mean --help?");
    else if (nearest && name.size() > 4)
      warn("unknown option " + arg.str() + "; did you mean " + expected_form(*nearest) + "?");
  }
}

// Writes text after indent blanks, in lines of at most 80 columns, breaking at blanks.
void print_wrapped(std::ostream& output, const std::string& text, std::size_t indent = 6) {
  const std::size_t width = 80 - indent;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.size();
    if (end - pos > width) {
      end = text.rfind(' ', pos + width);
      if (end == std::string::npos || end <= pos)
        end = pos + width;
    }
    output << std::string(indent, ' ') << text.substr(pos, end - pos) << '\n';
    pos = end;
    while (pos < text.size() && text[pos] == ' ')
      ++pos;
  }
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
  // -1 marks a name outside the table; it means HRF, as an unknown name always has.
  constexpr int unknown_format = -1;
  const fixed_mapping<const_string, int, case_ins_less<const char>> formats(
      {{"HRF", HRF}, {"CLF", HRF}, {"XML", XML}, {"JUNIT", JUNIT}}, unknown_format);
  const fixed_mapping<const_string, content_format, case_ins_less<const char>> content_formats(
      {{"HRF", content_format::hrf}, {"DOT", content_format::dot}}, content_format::none);
  const fixed_mapping<const_string, color_mode> color_modes(
      {{"yes", color_mode::always}, {"no", color_mode::never}, {"auto", color_mode::automatic}},
      color_mode::automatic);

  auto fetch = [argc, argv](const char* variable) { return fetch_parameter(variable, argc, argv); };
  auto format = [&formats](const char* variable, const_string value) {
    const int f = checked_lookup(formats, variable, value, unknown_format);
    return f == unknown_format ? HRF : static_cast<output_format>(f);
  };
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
  p.log_level = checked_lookup(log_levels, LOG_LEVEL, fetch(LOG_LEVEL), invalid_log_level);
  p.report_level =
      checked_lookup(report_levels, REPORT_LEVEL, fetch(REPORT_LEVEL), invalid_report_level);
  p.report_format = format(REPORT_FORMAT, fetch(REPORT_FORMAT));
  p.log_format = format(LOG_FORMAT, fetch(LOG_FORMAT));
  const const_string output = fetch(OUTPUT_FORMAT);
  if (!output.is_empty())
    p.report_format = p.log_format = format(OUTPUT_FORMAT, output);
  p.detect_memory_leaks = read_leak_number(fetch(DETECT_MEM_LEAK));

  const const_string debugger = fetch(AUTO_START_DBG);
  p.auto_start_dbg = !debugger.is_empty() && debugger != "no";
  if (p.auto_start_dbg && debugger != "yes")
    debug::set_debugger(debugger, debug::dbg_starter());

  const const_string list = fetch_parameter(LIST_CONTENT, argc, argv, "HRF");
  p.list_content = checked_lookup(content_formats, LIST_CONTENT, list, content_format::none);
  if (p.list_content == content_format::none && !list.is_empty())
    p.list_content = content_format::hrf;
  p.log_sink = fetch(LOG_SINK);
  p.report_sink = fetch(REPORT_SINK);
  const const_string color = fetch(COLOR_OUTPUT);
  p.color_output = color_modes[color];
  if (!color.is_empty() && color != "yes" && color != "no" && color != "auto")
    warn_unknown_value(COLOR_OUTPUT, color);
  p.test_timeout = read_timeout(fetch(TEST_TIMEOUT));

  if (argc && argv)
    warn_about_arguments(*argc, argv);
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
content_format list_content() { return s_parameters().list_content; }
const_string log_sink() { return s_parameters().log_sink; }
const_string report_sink() { return s_parameters().report_sink; }
color_mode color_output() { return s_parameters().color_output; }
unsigned test_timeout() { return s_parameters().test_timeout; }

bool help_requested(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const const_string arg(argv[i]);
    if (arg == "--help" || arg == "--help=yes" || arg == "-h" || arg == "-?")
      return true;
  }
  return false;
}

void print_help(std::ostream& output, const_string program) {
  const std::size_t slash = program.str().rfind('/');
  output << "Usage: "
         << (slash == std::string::npos ? program.str() : program.str().substr(slash + 1))
         << " [--OPTION=VALUE]... [ARGUMENTS OF THE PROGRAM]\n\n";
  print_wrapped(output,
                "Runs the program's test tree and reports the results. Every parameter is an "
                "option or an environment variable; the option wins. Arguments the framework "
                "does not know are left to the program.",
                0);

  static const char* const titles[] = {"Help and listing", "Selecting test units", "Log",
                                       "Report",           "Execution monitor",    "Other"};
  for (int group = help_listing; group <= help_other; ++group) {
    output << '\n' << titles[group] << ":\n";
    if (group == help_listing) {
      output << "  --help, -h, -?\n";
      print_wrapped(output, "Prints this text and exits with 0 without running anything.");
    }
    for (const parameter_info& p : parameter_table) {
      if (p.group != group)
        continue;
      output << "  " << expected_form(p) << '\n';
      print_wrapped(output, std::string(p.variable) + "; default: " + p.fallback);
      print_wrapped(output, p.text);
    }
  }

  output << "\nEnvironment only:\n";
  output << "  ORMEL_TEST_SHARD_COUNT, ORMEL_TEST_SHARD_INDEX\n";
  print_wrapped(output, "Run only shard INDEX (from 0) of COUNT; every test case that is to run "
                        "runs in exactly one shard.");
  output << "  TEST_TOTAL_SHARDS, TEST_SHARD_INDEX, TEST_SHARD_STATUS_FILE\n";
  print_wrapped(output, "Bazel's sharding; the status file is touched.");
  output << "  XML_OUTPUT_FILE\n";
  print_wrapped(output, "A file that also receives the JUnit document of the run.");
  output << "  TEST_PREMATURE_EXIT_FILE\n";
  print_wrapped(output, "A file that exists while the program runs.");
  output << "  NO_COLOR\n";
  print_wrapped(output, "When set and not empty, --color_output=auto gives no colour.");
}

} // namespace runtime_config
} // namespace unit_test
} // namespace ormel

#endif
