// Tests of the XML log: a scripted run byte for byte, accepted by an XML parser, and the
// elements whose form depends on the checkpoint.
#include <ormel/test/output/xml_log_formatter.hpp>

#include "log_script_helpers.hpp"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace ut = ormel::unit_test;
using ormel_test::log_and_results;

namespace {

using xml_log = log_and_results;

TEST_F(xml_log, scripted_run_at_every_level) {
  configure({"--build_info=yes"});
  ut::unit_test_log.set_format(ut::XML);
  ut::unit_test_log.set_threshold_level(ut::log_successes);
  ormel_test::scripted_tree tree;
  ormel_test::run_script(tree);
  // The expected file ends in a newline for the editor's sake; the log writes none.
  const std::string expected = ormel_test::expected_text("script_log.xml");
  EXPECT_EQ(log_.str() + "\n", expected);
  EXPECT_EQ(log_.str().find('\n'), std::string::npos);
  EXPECT_TRUE(ormel_test::well_formed_xml(log_.str())) << log_.str();
}

TEST_F(xml_log, scripted_run_at_the_default_threshold) {
  ut::unit_test_log.set_format(ut::XML);
  ormel_test::scripted_tree tree;
  ormel_test::run_script(tree);
  EXPECT_EQ(log_.str() + "\n", ormel_test::expected_text("script_log_errors.xml"));
  EXPECT_TRUE(ormel_test::well_formed_xml(log_.str())) << log_.str();
}

TEST(xml_log_formatter, exception_with_and_without_checkpoint) {
  ut::output::xml_log_formatter f;
  ut::log_checkpoint_data checkpoint;
  auto exception = [&](const char* text) {
    std::ostringstream out;
    f.log_exception(out, checkpoint, text);
    return out.str();
  };
  EXPECT_EQ(exception(""), "<Exception></Exception>");
  checkpoint.file_name = "a&b.cpp";
  checkpoint.line_num = 12;
  EXPECT_EQ(exception("it's"),
            "<Exception>it&apos;s<LastCheckpoint file=\"a&amp;b.cpp\" line=\"12\"></LastCheckpoint>"
            "</Exception>");
  checkpoint.message = "x<y";
  EXPECT_EQ(exception("e"), "<Exception>e<LastCheckpoint file=\"a&amp;b.cpp\" line=\"12\">"
                            "x&lt;y</LastCheckpoint></Exception>");
}

} // namespace
