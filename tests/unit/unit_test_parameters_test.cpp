// Tests of the runtime configuration: option and variable names, value rules, precedence and
// the removal of consumed options from the command line.
#include <ormel/test/unit_test_parameters.hpp>

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace ut = ormel::unit_test;
namespace rc = ormel::unit_test::runtime_config;
using strings = std::vector<std::string>;

namespace {

// The fixture unsets these around every test, and the help test looks for each of them in the help
// text. A new variable has to be added here, or a value from the calling shell could change the
// results.
const char* const all_variables[] = {
    "ORMEL_TEST_RESULT_CODE",
    "ORMEL_TEST_SAVE_PATTERN",
    "ORMEL_TEST_BUILD_INFO",
    "ORMEL_TEST_SHOW_PROGRESS",
    "ORMEL_TEST_CATCH_SYSTEM_ERRORS",
    "ORMEL_TEST_USE_ALT_STACK",
    "ORMEL_TEST_DETECT_FP_EXCEPTIONS",
    "ORMEL_TESTS_TO_RUN",
    "ORMEL_TEST_BREAK_EXEC_PATH",
    "ORMEL_TEST_RANDOM",
    "ORMEL_TEST_LOG_LEVEL",
    "ORMEL_TEST_REPORT_LEVEL",
    "ORMEL_TEST_REPORT_FORMAT",
    "ORMEL_TEST_LOG_FORMAT",
    "ORMEL_TEST_OUTPUT_FORMAT",
    "ORMEL_TEST_DETECT_MEMORY_LEAK",
    "ORMEL_TEST_AUTO_START_DBG",
    "ORMEL_TEST_LIST_CONTENT",
    "ORMEL_TEST_LOG_SINK",
    "ORMEL_TEST_REPORT_SINK",
    "ORMEL_TEST_COLOR_OUTPUT",
};

// A command line "prog args..." as main receives it. The argument strings stay in place, so
// text parameters can point into them.
class command_line {
public:
  // The program name goes in before any pointer is taken, since inserting moves the strings. For
  // the same reason storage_ must not change once argv is filled.
  explicit command_line(strings args) : storage_(std::move(args)) {
    storage_.insert(storage_.begin(), "prog");
    for (std::string& s : storage_)
      argv.push_back(&s[0]);
    // main guarantees that argv[argc] is null, so the list ends the same way here. The null is not
    // counted: two arguments give argc 3 and four entries in argv.
    argv.push_back(nullptr);
    argc = static_cast<int>(storage_.size());
  }

  // Reads the parameters from this command line.
  void init() { rc::init(&argc, argv.data()); }

  // argv[1] to argv[argc-1]; checks that the terminating null pointer moved along.
  strings remaining() const {
    // init lowers argc when it consumes options, but the vector keeps its size. The end of the
    // list is therefore argc, not argv.end(), and the null must be found at the new argc.
    EXPECT_EQ(argv[static_cast<std::size_t>(argc)], nullptr);
    EXPECT_STREQ(argv[0], "prog");
    return strings(argv.begin() + 1, argv.begin() + argc);
  }

  // Public and not const, because init takes its address and writes the reduced count back.
  int argc;
  std::vector<char*> argv;

private:
  strings storage_;
};

// The parameters and the environment are shared by the whole process, so each test starts without
// any of the variables. TearDown unsets them first and then reads again without a command line; in
// the other order the values of the finished test would be picked up once more.
class runtime_config : public ::testing::Test {
protected:
  void SetUp() override { unset_all(); }
  void TearDown() override {
    unset_all();
    rc::init(nullptr, nullptr);
  }
  static void unset_all() {
    for (const char* v : all_variables)
      ::unsetenv(v);
  }
  // The last argument makes setenv replace an existing value. An empty value leaves the variable
  // set to "", which is not the same as unsetting it.
  static void set(const char* variable, const char* value) { ::setenv(variable, value, 1); }

  // Reads the parameters from these arguments and returns what is left of them.
  static strings init_with(strings args) {
    // The argument strings die when this function returns. A test that reads the text of an option
    // afterwards needs a command_line of its own that is still alive, as in
    // text_parameters_are_kept_unchanged.
    command_line cl(std::move(args));
    cl.init();
    return cl.remaining();
  }
};

// Describes one yes/no parameter so that a single test can run the same checks on all of them. The
// expected results are derived from absent and switch_on alone.
struct bool_parameter {
  const char* option;
  const char* variable;
  bool (*value)();
  bool absent;           // the value without option and variable
  const char* switch_on; // the one text that gives !absent
};

// The first row is inverted: the function reports that there is no result code, so it is false by
// default and "no" makes it true.
const bool_parameter bool_parameters[] = {
    {"--result_code", "ORMEL_TEST_RESULT_CODE", rc::no_result_code, false, "no"},
    {"--save_pattern", "ORMEL_TEST_SAVE_PATTERN", rc::save_pattern, false, "yes"},
    {"--build_info", "ORMEL_TEST_BUILD_INFO", rc::show_build_info, false, "yes"},
    {"--show_progress", "ORMEL_TEST_SHOW_PROGRESS", rc::show_progress, false, "yes"},
    {"--catch_system_errors", "ORMEL_TEST_CATCH_SYSTEM_ERRORS", rc::catch_sys_errors, true, "no"},
    {"--use_alt_stack", "ORMEL_TEST_USE_ALT_STACK", rc::use_alt_stack, true, "no"},
    {"--detect_fp_exceptions", "ORMEL_TEST_DETECT_FP_EXCEPTIONS", rc::detect_fp_exceptions, false,
     "yes"},
};

// An empty value gives "--name=", which is an option that is present but empty, not an absent one.
std::string option(const char* name, const std::string& value) {
  return std::string(name) + "=" + value;
}

} // namespace

// Uses TEST and not the fixture, whose TearDown calls init. The threadsafe style runs the binary
// anew for the child process, so values read by earlier tests are not inherited, as they would be
// by a plain fork.
TEST(runtime_config_fresh, values_before_init_are_zero_false_or_empty) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child prints fourteen values that must be 0, then 1 for each of the two empty texts. Even
  // catch_sys_errors and use_alt_stack are 0 here, although they become true once init has run
  // without arguments.
  EXPECT_EXIT(
      {
        std::cerr << rc::no_result_code() << rc::save_pattern() << rc::show_build_info()
                  << rc::show_progress() << rc::catch_sys_errors() << rc::use_alt_stack()
                  << rc::detect_fp_exceptions() << rc::random_seed() << rc::log_level()
                  << rc::report_level() << rc::report_format() << rc::log_format()
                  << rc::detect_memory_leaks() << rc::auto_start_dbg()
                  << rc::test_to_run().is_empty() << rc::break_exec_path().is_empty() << std::endl;
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "^0000000000000011\n$");
}

TEST_F(runtime_config, yes_no_parameters_by_option_and_by_variable) {
  for (const bool_parameter& p : bool_parameters) {
    // The valid text that does not switch: for --use_alt_stack, where "no" switches, it is "yes".
    const std::string other = p.switch_on == std::string("yes") ? "no" : "yes";
    init_with({});
    EXPECT_EQ(p.value(), p.absent) << p.option << " absent";
    init_with({option(p.option, p.switch_on)});
    EXPECT_EQ(p.value(), !p.absent) << p.option;

    // Only the exact lower-case text switches.
    const std::string upper = p.switch_on == std::string("yes") ? "YES" : "NO";
    const std::string capital = p.switch_on == std::string("yes") ? "Yes" : "No";
    // Any other text gives the same value as an absent option. For example --use_alt_stack=NO
    // leaves the value true, and --save_pattern=YES leaves it false.
    for (const std::string& text : {other, upper, capital, std::string("true"), std::string("")}) {
      init_with({option(p.option, text)});
      EXPECT_EQ(p.value(), p.absent) << p.option << "=" << text;
    }

    set(p.variable, p.switch_on);
    init_with({});
    EXPECT_EQ(p.value(), !p.absent) << p.variable;
    // The variable still holds the switching text here, so getting the absent value proves that
    // the option was read instead.
    init_with({option(p.option, other)});
    EXPECT_EQ(p.value(), p.absent) << p.option << " over " << p.variable;
    // An empty option does not fall back to the variable: the result is the absent value even
    // though the variable would switch it.
    init_with({option(p.option, "")});
    EXPECT_EQ(p.value(), p.absent) << "empty " << p.option << " hides " << p.variable;
    ::unsetenv(p.variable);
  }
}

TEST_F(runtime_config, log_level_names_ignore_case) {
  // Several names share one level, such as "all" and "success". The last three rows show that a
  // shortened name, a lengthened one and an empty text give invalid_log_level and do not throw.
  struct {
    const char* name;
    ut::log_level level;
  } const cases[] = {
      {"all", ut::log_successes},
      {"ALL", ut::log_successes},
      {"All", ut::log_successes},
      {"success", ut::log_successes},
      {"test_suite", ut::log_test_units},
      {"Unit_Scope", ut::log_test_units},
      {"message", ut::log_messages},
      {"warning", ut::log_warnings},
      {"error", ut::log_errors},
      {"cpp_exception", ut::log_cpp_exceptions},
      {"system_error", ut::log_system_errors},
      {"FATAL_ERROR", ut::log_fatal_errors},
      {"nothing", ut::log_nothing},
      {"al", ut::invalid_log_level},
      {"errors", ut::invalid_log_level},
      {"", ut::invalid_log_level},
  };
  init_with({});
  EXPECT_EQ(rc::log_level(), ut::invalid_log_level);
  for (const auto& c : cases) {
    init_with({option("--log_level", c.name)});
    EXPECT_EQ(rc::log_level(), c.level) << c.name;
    set("ORMEL_TEST_LOG_LEVEL", c.name);
    init_with({});
    EXPECT_EQ(rc::log_level(), c.level) << "variable " << c.name;
    ::unsetenv("ORMEL_TEST_LOG_LEVEL");
  }
}

TEST_F(runtime_config, report_level_names_ignore_case) {
  // The name must match in full: "confirm" is accepted, while "confirmation" is not, although the
  // enumerator is called confirmation_report.
  struct {
    const char* name;
    ut::report_level level;
  } const cases[] = {
      {"confirm", ut::confirmation_report},
      {"Short", ut::short_report},
      {"DETAILED", ut::detailed_report},
      {"no", ut::no_report},
      {"NO", ut::no_report},
      {"confirmation", ut::invalid_report_level},
      {"", ut::invalid_report_level},
  };
  init_with({});
  EXPECT_EQ(rc::report_level(), ut::invalid_report_level);
  for (const auto& c : cases) {
    init_with({option("--report_level", c.name)});
    EXPECT_EQ(rc::report_level(), c.level) << c.name;
    set("ORMEL_TEST_REPORT_LEVEL", c.name);
    init_with({});
    EXPECT_EQ(rc::report_level(), c.level) << "variable " << c.name;
    ::unsetenv("ORMEL_TEST_REPORT_LEVEL");
  }
}

TEST_F(runtime_config, format_names_ignore_case) {
  // unused
  struct {
    const char* name;
    ut::output_format format;
  } const cases[] = {
      {"HRF", ut::HRF}, {"hrf", ut::HRF}, {"CLF", ut::HRF},  {"clf", ut::HRF}, {"XML", ut::XML},
      {"xml", ut::XML}, {"Xml", ut::XML}, {"xmll", ut::HRF}, {"", ut::HRF},
  };
  // Both formats follow the same rules, so the table of names is run once for each, through the
  // option and through the variable.
  struct {
    const char* option;
    const char* variable;
    ut::output_format (*value)();
  } const parameters[] = {{"--log_format", "ORMEL_TEST_LOG_FORMAT", rc::log_format},
                          {"--report_format", "ORMEL_TEST_REPORT_FORMAT", rc::report_format}};
  for (const auto& p : parameters) {
    init_with({});
    // HRF is the value when nothing is given and also the result for an unknown name such as
    // "xmll", so unlike the levels there is no separate invalid value.
    EXPECT_EQ(p.value(), ut::HRF) << p.option;
    for (const auto& c : cases) {
      init_with({option(p.option, c.name)});
      EXPECT_EQ(p.value(), c.format) << p.option << "=" << c.name;
      set(p.variable, c.name);
      init_with({});
      EXPECT_EQ(p.value(), c.format) << p.variable << "=" << c.name;
      ::unsetenv(p.variable);
    }
  }
}

TEST_F(runtime_config, output_format_replaces_both_formats_when_not_empty) {
  // A non-empty output format wins wherever it stands among the arguments, and even from the
  // variable: the last row turns --report_format=HRF into XML. An unknown name counts as
  // non-empty, so "bogus" replaces XML with HRF. An empty option hides the variable, which is why
  // the fourth row keeps XML for the log instead of taking HRF.
  struct {
    strings args;
    const char* variable; // ORMEL_TEST_OUTPUT_FORMAT, or null
    ut::output_format log;
    ut::output_format report;
  } const cases[] = {
      {{"--output_format=xml", "--log_format=HRF"}, nullptr, ut::XML, ut::XML},
      {{"--log_format=XML", "--report_format=xml", "--output_format=HRF"},
       nullptr,
       ut::HRF,
       ut::HRF},
      {{"--log_format=XML"}, "", ut::XML, ut::HRF},
      {{"--log_format=XML", "--output_format="}, "HRF", ut::XML, ut::HRF},
      {{"--output_format=bogus", "--log_format=XML"}, nullptr, ut::HRF, ut::HRF},
      {{"--report_format=HRF"}, "XML", ut::XML, ut::XML},
  };
  for (const auto& c : cases) {
    // Null leaves the variable unset, while "" sets it to an empty text; the third row needs the
    // latter.
    if (c.variable)
      set("ORMEL_TEST_OUTPUT_FORMAT", c.variable);
    // Options that are overruled are consumed like the others, so nothing may be left.
    EXPECT_TRUE(init_with(c.args).empty());
    EXPECT_EQ(rc::log_format(), c.log) << c.args.back();
    EXPECT_EQ(rc::report_format(), c.report) << c.args.back();
    ::unsetenv("ORMEL_TEST_OUTPUT_FORMAT");
  }
}

TEST_F(runtime_config, consumed_options_are_removed_from_argv) {
  // Each row lists what must stay, in the original order. In the second row three options go from
  // between the program's own arguments, which close up to "a", "b", "c" while argc falls from 7
  // to 4.
  struct {
    strings args;
    strings remaining;
    ut::log_level level;
  } const cases[] = {
      {{"--log_level=all", "x"}, {"x"}, ut::log_successes},
      {{"a", "--random=5", "b", "--log_level=error", "--show_progress=yes", "c"},
       {"a", "b", "c"},
       ut::log_errors},
      // Only the first of two equal options is read and consumed.
      {{"--log_level=error", "x", "--log_level=all"}, {"x", "--log_level=all"}, ut::log_errors},
      // Not options of the table, or not written as one argument with '='.
      {{"--log_level", "all"}, {"--log_level", "all"}, ut::invalid_log_level},
      {{"--log_levelx=all", "-log_level=all", "--LOG_LEVEL=all", "log_level=all"},
       {"--log_levelx=all", "-log_level=all", "--LOG_LEVEL=all", "log_level=all"},
       ut::invalid_log_level},
      {{"--log_level="}, {}, ut::invalid_log_level},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(init_with(c.args), c.remaining) << c.args.front();
    EXPECT_EQ(rc::log_level(), c.level) << c.args.front();
  }
}

TEST_F(runtime_config, option_wins_over_variable_and_an_empty_option_hides_it) {
  set("ORMEL_TEST_LOG_LEVEL", "message");
  init_with({});
  EXPECT_EQ(rc::log_level(), ut::log_messages);
  init_with({"--log_level=error"});
  EXPECT_EQ(rc::log_level(), ut::log_errors);
  // The variable still says "message", so the invalid level can only come from the empty option.
  init_with({"--log_level="});
  EXPECT_EQ(rc::log_level(), ut::invalid_log_level);

  // Without an argument count only the environment is read, and argv is left alone.
  command_line cl({"--log_level=error"});
  // The level must be that of the variable, not the "error" in argv. The same call with two null
  // pointers is how the fixture resets the parameters.
  rc::init(nullptr, cl.argv.data());
  EXPECT_EQ(rc::log_level(), ut::log_messages);
  EXPECT_EQ(cl.remaining(), strings{"--log_level=error"});
}

TEST_F(runtime_config, text_parameters_are_kept_unchanged) {
  struct {
    const char* option;
    const char* variable;
    ut::const_string (*value)();
  } const parameters[] = {{"--run_test", "ORMEL_TESTS_TO_RUN", rc::test_to_run},
                          {"--break_exec_path", "ORMEL_TEST_BREAK_EXEC_PATH", rc::break_exec_path}};
  for (const auto& p : parameters) {
    init_with({});
    EXPECT_TRUE(p.value().is_empty()) << p.option;

    // Blanks, commas, stars and slashes in the value must come through untouched, including the
    // blanks at both ends.
    command_line cl({option(p.option, " s1 ,*x*/t2 ")});
    // Taken before init, which removes the option and moves the later entries down; afterwards
    // argv[1] is the terminating null.
    const char* const text = cl.argv[1];
    cl.init();
    EXPECT_EQ(p.value(), " s1 ,*x*/t2 ") << p.option;
    // Compares addresses, not text: the value must begin right after the '='. For --run_test that
    // is offset 11, ten characters of name and one for the sign. The parameter is thus a view,
    // valid only as long as the argument string.
    EXPECT_EQ(p.value().begin(), text + std::string(p.option).size() + 1); // into the argument

    set(p.variable, "from/env");
    init_with({});
    EXPECT_EQ(p.value(), "from/env") << p.variable;
    init_with({option(p.option, "")});
    EXPECT_TRUE(p.value().is_empty()) << p.option;
    ::unsetenv(p.variable);
  }
}

TEST_F(runtime_config, random_seed_is_a_whole_unsigned_32_bit_number) {
  // The number is read as unsigned and returned as an int with the same 32 bits, so 4294967295
  // becomes -1 and 2147483648 becomes the smallest int. That one is written as -2147483647 - 1
  // because 2147483648 does not fit in an int. An empty text counts as 0.
  struct {
    const char* text;
    int seed;
  } const good[] = {{"", 0},
                    {"0", 0},
                    {"1", 1},
                    {"5", 5},
                    {"+5", 5},
                    {"4294967295", -1},
                    {"2147483648", -2147483647 - 1}};
  for (const auto& c : good) {
    init_with({option("--random", c.text)});
    EXPECT_EQ(rc::random_seed(), c.seed) << c.text;
  }
  set("ORMEL_TEST_RANDOM", "17");
  init_with({});
  EXPECT_EQ(rc::random_seed(), 17);
  ::unsetenv("ORMEL_TEST_RANDOM");

  // The whole text must be a decimal number in range. Blanks on either side, trailing characters
  // and every minus sign are refused, even "-0", and 4294967296 is one more than the largest
  // value.
  for (const char* bad : {"abc", " 5", "5 ", "5x", "0x10", "-1", "-0", "4294967296", "1e3"}) {
    // The command line is built outside EXPECT_THROW, so that only init can supply the expected
    // exception.
    command_line cl({option("--random", bad)});
    EXPECT_THROW(cl.init(), std::bad_cast) << bad;
  }
  set("ORMEL_TEST_RANDOM", "x");
  // A bad value from the environment throws in the same way as one from the command line.
  EXPECT_THROW(init_with({}), std::bad_cast);
}

TEST_F(runtime_config, memory_leak_number_takes_every_character_as_a_digit) {
  // Each character adds its code minus that of '0' to ten times the value so far, without a check
  // for digits. So "1a" is 10 + (97 - 48) = 59 and "1/" is 10 + (47 - 48) = 9. A leading minus
  // negates the result, and alone it gives 0. An empty text gives 1, as when the option is absent.
  struct {
    const char* text;
    long value;
  } const cases[] = {{"", 1},      {"0", 0},     {"-", 0},   {"7", 7},
                     {"123", 123}, {"-12", -12}, {"1a", 59}, {"1/", 9}};
  init_with({});
  EXPECT_EQ(rc::detect_memory_leaks(), 1);
  for (const auto& c : cases) {
    init_with({option("--detect_memory_leaks", c.text)});
    EXPECT_EQ(rc::detect_memory_leaks(), c.value) << c.text;
  }
  set("ORMEL_TEST_DETECT_MEMORY_LEAK", "0");
  // The variable name ends in LEAK and the option name in leaks, so neither can be derived from
  // the other.
  init_with({});
  EXPECT_EQ(rc::detect_memory_leaks(), 0);
}

TEST_F(runtime_config, auto_start_dbg_is_true_for_any_text_but_no) {
  // The rule is the reverse of the yes/no parameters: any text may name a debugger, so everything
  // except "" and the exact lower-case "no" counts as true. That includes "No".
  struct {
    const char* text;
    bool value;
  } const cases[] = {{"", false}, {"no", false}, {"yes", true}, {"gdb", true}, {"No", true}};
  init_with({});
  EXPECT_FALSE(rc::auto_start_dbg());
  for (const auto& c : cases) {
    init_with({option("--auto_start_dbg", c.text)});
    EXPECT_EQ(rc::auto_start_dbg(), c.value) << c.text;
    set("ORMEL_TEST_AUTO_START_DBG", c.text);
    init_with({});
    EXPECT_EQ(rc::auto_start_dbg(), c.value) << "variable " << c.text;
    ::unsetenv("ORMEL_TEST_AUTO_START_DBG");
  }
}

TEST_F(runtime_config, every_init_reads_everything_again) {
  init_with({"--show_progress=yes", "--log_level=all", "--random=9"});
  EXPECT_TRUE(rc::show_progress());
  // Nothing carries over from the call before: each of the three values must return to what it is
  // without options.
  init_with({});
  EXPECT_FALSE(rc::show_progress());
  EXPECT_EQ(rc::log_level(), ut::invalid_log_level);
  EXPECT_EQ(rc::random_seed(), 0);
}

TEST_F(runtime_config, listing_sinks_and_colours) {
  // --list_content is accepted without '=' and then means hrf, whereas --log_level without a value
  // is left in argv. Only a missing --list_content gives none.
  struct row {
    strings args;
    rc::content_format list;
    rc::color_mode color;
  };
  const row rows[] = {
      {{}, rc::content_format::none, rc::color_mode::automatic},
      {{"--list_content"}, rc::content_format::hrf, rc::color_mode::automatic},
      {{"--list_content=dot", "--color_output=yes"},
       rc::content_format::dot,
       rc::color_mode::always},
      {{"--list_content=HRF", "--color_output=no"}, rc::content_format::hrf, rc::color_mode::never},
      // Outside the tables: listed all the same, and the colour as when absent.
      {{"--list_content=tree", "--color_output=YES"},
       rc::content_format::hrf,
       rc::color_mode::automatic},
  };
  for (const row& r : rows) {
    ::testing::internal::CaptureStderr();
    // The last row has two unknown values, which are reported on stderr. The output is captured to
    // keep the test log quiet and then dropped, as the wording is checked in the next test. Both
    // options are consumed all the same.
    EXPECT_EQ(init_with(r.args), strings{});
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc::list_content(), r.list) << r.args.size();
    EXPECT_EQ(rc::color_output(), r.color) << r.args.size();
  }

  set("ORMEL_TEST_LOG_SINK", "log.xml");
  command_line cl({"--report_sink=stdout"}); // the text parameters view its strings
  cl.init();
  EXPECT_EQ(cl.remaining(), strings{});
  EXPECT_EQ(rc::log_sink(), "log.xml");
  EXPECT_EQ(rc::report_sink(), "stdout");
}

TEST_F(runtime_config, mistaken_options_warn_once_each_and_stay_in_argv) {
  struct row {
    strings args;
    std::string warnings;
  };
  const std::string w = "Test setup warning: ";
  // The warnings are compared as complete text, so an extra or repeated one fails too. In the row
  // with two formats only "xlm" is reported, because "junit" is a known name.
  const row rows[] = {
      {{"--run_tset=s1"}, w + "unknown option --run_tset=s1; did you mean --run_test=PATH?\n"},
      {{"--hepl"}, w + "unknown option --hepl; did you mean --help?\n"},
      {{"--log_level"}, w + "--log_level needs a value; expected --log_level=LEVEL\n"},
      {{"--random=2", "--random=3"},
       w + "--random=3 is given again; only the first --random is read\n"},
      {{"--report_level=detaild"},
       w + "unknown value in --report_level=detaild; expected --report_level=confirm|short|"
           "detailed|no\n"},
      {{"--log_format=junit", "--output_format=xlm"},
       w + "unknown value in --output_format=xlm; expected --output_format=HRF|XML|JUNIT\n"},
      // The program's own arguments and names far from every option are left alone.
      {{"--verbose", "--x", "-v", "data.txt", "--runs=3"}, ""},
  };
  for (const row& r : rows) {
    ::testing::internal::CaptureStderr();
    const strings left = init_with(r.args);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), r.warnings) << r.args[0];
    // Whatever is left must be one of the arguments exactly as given, never a corrected spelling.
    for (const std::string& arg : left)
      EXPECT_NE(std::find(r.args.begin(), r.args.end(), arg), r.args.end());
  }

  // An unknown value of a variable names the variable.
  set("ORMEL_TEST_LOG_LEVEL", "everything");
  ::testing::internal::CaptureStderr();
  // The warning quotes the variable on both sides, in the faulty setting and in the expected form,
  // so that the user knows where to look.
  init_with({});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            w + "unknown value in ORMEL_TEST_LOG_LEVEL=everything; expected "
                "ORMEL_TEST_LOG_LEVEL=LEVEL\n");
  EXPECT_EQ(rc::log_level(), ut::invalid_log_level);
}

TEST_F(runtime_config, help_forms_and_their_lines_fit_80_columns) {
  // Help is found in any position, here after an argument of the program, and --help may carry
  // "yes" as its value.
  for (const char* form : {"--help", "-h", "-?", "--help=yes"}) {
    command_line cl({"x", form});
    EXPECT_TRUE(rc::help_requested(cl.argc, cl.argv.data())) << form;
  }
  // "no" as the value turns the request off, and longer words that merely start with a help form
  // do not count.
  command_line other({"--help=no", "--helps", "-hh"});
  EXPECT_FALSE(rc::help_requested(other.argc, other.argv.data()));

  std::ostringstream text;
  rc::print_help(text, "/some/dir/prog");
  std::istringstream lines(text.str());
  std::string line;
  // The first line is read on its own because its text is fixed: the directory of the program path
  // must be gone, leaving "prog". The loop below measures the remaining lines.
  std::getline(lines, line);
  EXPECT_EQ(line, "Usage: prog [--OPTION=VALUE]... [ARGUMENTS OF THE PROGRAM]");
  while (std::getline(lines, line))
    EXPECT_LE(line.size(), 80u) << line;
  for (const char* variable : all_variables)
    EXPECT_NE(text.str().find(variable), std::string::npos) << variable;
}
