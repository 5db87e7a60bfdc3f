// Tests of output_test_stream: the comparisons and their messages, pattern files matched in
// text and binary mode, saved and matched again, mismatches and files that do not open.
#include <ormel/test/output_test_stream.hpp>

#include "interaction_test_helpers.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace tt = ormel::test_tools;

namespace {

// Checks how a test stream compares its collected output with strings, lengths and pattern files.
// Tests write to the stream, call a comparison and read the message of its result; log text and
// assertion counts come from the inherited fixture. pattern_file makes each pattern on disk and
// records its name, so that TearDown can remove it before the base class cleans up.
class output_test_stream : public logged_fixture {
protected:
  // A fresh file holding content; removed with the fixture.
  std::string pattern_file(const std::string& content) {
    // A writable array, because mkstemp replaces the six X characters in place with the name it
    // created.
    char name[] = "/tmp/ormel-ots-XXXXXX";
    const int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    close(fd);
    // Binary mode keeps bytes such as "\r\n" as given, which the carriage return test relies on.
    std::ofstream(name, std::ios::binary) << content;
    files_.emplace_back(name);
    return name;
  }
  void TearDown() override {
    for (const std::string& f : files_)
      std::remove(f.c_str());
    logged_fixture::TearDown();
  }
  std::vector<std::string> files_;
};

TEST_F(output_test_stream, comparisons_answer_and_flush) {
  tt::output_test_stream out;
  out << "abc";
  EXPECT_EQ(out.length(), 3u);
  EXPECT_EQ(out.length(), 3u) << "length does not discard the output";
  EXPECT_TRUE(out.is_equal("abc", false));
  EXPECT_FALSE(out.is_equal("abd", false));
  EXPECT_FALSE(out.is_equal("ab", false));
  EXPECT_TRUE(out.check_length(3, false));

  // false keeps the output after the failed check, so "abc" is still there for the comparison
  // below.
  const tt::predicate_result wrong_length = out.check_length(2, false);
  EXPECT_FALSE(wrong_length);
  EXPECT_EQ(wrong_length.message_text(), "Output content: \"abc\"");

  EXPECT_TRUE(out.is_equal("abc"));
  EXPECT_TRUE(out.is_empty()) << "flush_stream discards the output";
  out << "x";
  const tt::predicate_result not_empty = out.is_empty();
  EXPECT_EQ(not_empty.message_text(), "Output content: \"x\"") << "the message precedes the flush";
  EXPECT_TRUE(out.is_empty());
  EXPECT_EQ(take_log(), "") << "no pattern file, no check";
}

TEST_F(output_test_stream, mismatch_shows_both_sides_and_resynchronises) {
  const std::string file = pattern_file("hello there|next");
  tt::output_test_stream out(file);
  out << "hello world";
  const tt::predicate_result r = out.match_pattern();
  EXPECT_FALSE(r);
  // "hello " agrees, so the first difference is at index 6. The output's 11 characters use up 11
  // of the pattern, "hello there", even on failure, which leaves "|next" for the next call.
  EXPECT_EQ(r.message_text(), "Mismatch at position 6\n...world...\n...there...");
  out << "|next";
  EXPECT_TRUE(out.match_pattern()) << "the next call starts at the pattern's next stretch";
  out << "!";
  const tt::predicate_result past_end = out.match_pattern();
  // The pattern is used up, so its side is empty between the two sets of dots.
  EXPECT_EQ(past_end.message_text(), "Mismatch at position 0\n...!...\n......");
  EXPECT_EQ(counter_.passed_count, 1) << "the file opened: one passed check";
}

TEST_F(output_test_stream, carriage_returns_are_skipped_in_text_mode_only) {
  const std::string file = pattern_file("one\r\ntwo\r\n");
  tt::output_test_stream text(file);
  text << "one\ntwo\n";
  EXPECT_TRUE(text.match_pattern());

  tt::output_test_stream binary(file, true, false);
  binary << "one\ntwo\n";
  const tt::predicate_result r = binary.match_pattern();
  EXPECT_FALSE(r);
  // After "one" the output has "\n" where the file has "\r". Five output characters remain, so
  // five pattern characters are shown and the file's last "\r\n" is not.
  EXPECT_EQ(r.message_text(), "Mismatch at position 3\n...\ntwo\n...\n...\r\ntwo...");
}

TEST_F(output_test_stream, saved_stretches_match_later) {
  const std::string file = pattern_file("old content");
  {
    tt::output_test_stream save(file, false);
    save << "a";
    // In save mode a match writes the output to the file and discards it; otherwise the second
    // call would leave "aab" instead of "ab".
    EXPECT_TRUE(save.match_pattern());
    save << "b";
    EXPECT_TRUE(save.match_pattern());
  }
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
            "ab");

  tt::output_test_stream match(file);
  match << "a";
  EXPECT_TRUE(match.match_pattern());
  match << "b";
  EXPECT_TRUE(match.match_pattern());
  EXPECT_TRUE(match.match_pattern()) << "an empty output reads nothing and passes";
}

TEST_F(output_test_stream, a_file_that_does_not_open_warns_and_fails_every_match) {
  // Set before the stream is built, because its constructor logs the warning.
  ut::unit_test_log.set_threshold_level(ut::log_warnings);
  tt::output_test_stream out("/nonexistent/dir/p.txt");
  // The expected text contains a line number of test_tools.ipp and must follow when that line
  // moves.
  EXPECT_EQ(take_log(), "ormel/test/impl/test_tools.ipp(455): warning in \"case\": Couldn't open "
                        "pattern file /nonexistent/dir/p.txt for reading\n");
  out << "x";
  EXPECT_EQ(out.match_pattern().message_text(), "Pattern file could not be opened!");

  tt::output_test_stream save("/nonexistent/dir/p.txt", false);
  EXPECT_NE(take_log().find("for writing"), std::string::npos);

  tt::output_test_stream none;
  EXPECT_EQ(none.match_pattern().message_text(), "Pattern file could not be opened!");
  EXPECT_EQ(counter_.passed_count + counter_.failed_count, 0) << "warnings are not assertions";
}

} // namespace
