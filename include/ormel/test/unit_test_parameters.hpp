// runtime_config: the run-time parameters of a test program, from its command line and environment.
#ifndef ORMEL_TEST_UNIT_TEST_PARAMETERS_HPP
#define ORMEL_TEST_UNIT_TEST_PARAMETERS_HPP

#include <ormel/config.hpp>
#include <ormel/test/detail/levels.hpp>
#include <ormel/test/utils/basic_cstring.hpp>

#include <ostream>

namespace ormel {
namespace unit_test {
namespace runtime_config {

// Reads every parameter: an option "--name=value" in argv[1..*argc-1] wins over the environment
// variable. The first matching option is removed from argv (later pointers, the terminating null
// included, move down and *argc drops by 1); a repeated option stays. With a null argc only the
// environment is read. A random seed that is not a whole unsigned 32-bit decimal number throws
// an exception derived from std::bad_cast. May be called again and then reads everything anew.
ORMEL_TEST_DECL void init(int* argc, char** argv);

// The stored values; before init they are zero, false or the null string. Each accessor only
// returns a stored value.
ORMEL_TEST_DECL bool no_result_code();
ORMEL_TEST_DECL bool save_pattern();
ORMEL_TEST_DECL bool show_build_info();
ORMEL_TEST_DECL bool show_progress();
ORMEL_TEST_DECL bool catch_sys_errors();
ORMEL_TEST_DECL bool use_alt_stack();
ORMEL_TEST_DECL bool detect_fp_exceptions();
ORMEL_TEST_DECL const_string test_to_run();
ORMEL_TEST_DECL const_string break_exec_path();
// The 32 bits of the unsigned seed; 0 means no shuffling, 1 a seed taken from the clock.
ORMEL_TEST_DECL int random_seed();
ORMEL_TEST_DECL unit_test::log_level log_level();
ORMEL_TEST_DECL unit_test::report_level report_level();
ORMEL_TEST_DECL output_format report_format();
ORMEL_TEST_DECL output_format log_format();
ORMEL_TEST_DECL long detect_memory_leaks();
ORMEL_TEST_DECL bool auto_start_dbg();
// --test_timeout / ORMEL_TEST_TIMEOUT: the time limit, in whole seconds of wall time, of every
// test case without one of its own; 0 (the default) means none. A value that is not a whole
// number of seconds makes init throw framework::setup_error.
ORMEL_TEST_DECL unsigned test_timeout();

// The parameters beyond the seventeen, read after them in this order.

// --list_content (also =HRF, =DOT), ORMEL_TEST_LIST_CONTENT: print the tree instead of running it.
enum class content_format { none, hrf, dot };
ORMEL_TEST_DECL content_format list_content();
// --log_sink, ORMEL_TEST_LOG_SINK and --report_sink, ORMEL_TEST_REPORT_SINK: "stdout", "stderr"
// or a file path; empty when not given.
ORMEL_TEST_DECL const_string log_sink();
ORMEL_TEST_DECL const_string report_sink();
// --color_output=yes|no|auto, ORMEL_TEST_COLOR_OUTPUT; auto when absent.
enum class color_mode { automatic, always, never };
ORMEL_TEST_DECL color_mode color_output();

// Whether argv[1..argc-1] asks for the usage text: "--help", "--help=yes", "-h" or "-?".
ORMEL_TEST_DECL bool help_requested(int argc, char** argv);
// Every parameter with its option, variable, values and default, in lines of at most 80
// columns; program names the program in the usage line.
ORMEL_TEST_DECL void print_help(std::ostream& output, const_string program);

} // namespace runtime_config
} // namespace unit_test
} // namespace ormel

#endif
