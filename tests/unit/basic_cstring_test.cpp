// Tests of the non-owning string view.
#include <ormel/test/utils/basic_cstring.hpp>

#include <gtest/gtest.h>
#include <sstream>

using ormel::unit_test::const_string;

// A null pointer is replaced by a shared empty string, so begin can be used without a null check,
// and front and back of an empty view give NUL.
TEST(basic_cstring, null_and_default_views_are_empty_with_non_null_pointers) {
  const_string from_null(static_cast<const char*>(nullptr));
  const_string by_default;
  for (const const_string& s : {from_null, by_default}) {
    EXPECT_TRUE(s.is_empty());
    EXPECT_NE(s.begin(), nullptr);
    EXPECT_EQ(s.begin(), const_string::null_str());
    EXPECT_EQ(s, "");
    EXPECT_EQ(s.front(), '\0');
    EXPECT_EQ(s.back(), '\0');
  }
  // The length given with a null pointer is ignored.
  EXPECT_EQ(const_string(nullptr, 5).size(), 0u);
  EXPECT_EQ(const_string::npos, static_cast<std::size_t>(-1));
}

TEST(basic_cstring, constructions_view_the_same_characters) {
  static const char text[] = "hello";
  const std::string owner = "hello";
  EXPECT_EQ(const_string(text).size(), 5u);
  EXPECT_EQ(const_string(text, 3), "hel");
  EXPECT_EQ(const_string(text + 1, text + 4), "ell");
  // The same address shows that the view refers to the owner's characters and does not copy them.
  EXPECT_EQ(const_string(owner).begin(), owner.data());
  EXPECT_EQ(const_string(text).front(), 'h');
  EXPECT_EQ(const_string(text).back(), 'o');
}

TEST(basic_cstring, substr_takes_an_end_position) {
  const const_string abc("abc");
  struct row {
    std::size_t from, to;
    const char* expected;
  };
  // The second number is a position, not a length as in std::string. An end past the text is cut
  // to its size, so 1..100 gives "bc"; a start at or after the end gives an empty view, as 2..1
  // does.
  for (row r : {row{5, 9, ""}, row{1, 100, "bc"}, row{1, abc.size() - 1, "b"}, row{0, 0, ""},
                row{3, const_string::npos, ""}, row{0, const_string::npos, "abc"}, row{2, 1, ""}}) {
    EXPECT_EQ(abc.substr(r.from, r.to), r.expected) << r.from << ".." << r.to;
  }
  EXPECT_EQ(abc.substr(5, 9).begin(), const_string::null_str());
}

TEST(basic_cstring, find) {
  const const_string s("abcabc");
  EXPECT_EQ(s.find("bc"), 1u);
  EXPECT_EQ(s.find("abc"), 0u);
  EXPECT_EQ(s.find("cab"), 2u);
  EXPECT_EQ(s.find("x"), const_string::npos);
  EXPECT_EQ(s.find("abcabcd"), const_string::npos);
  // An empty pattern is never found, whereas std::string would find it at 0.
  EXPECT_EQ(s.find(""), const_string::npos);
  EXPECT_EQ(const_string().find(""), const_string::npos);
}

TEST(basic_cstring, comparisons_are_case_sensitive_and_shorter_is_less) {
  EXPECT_EQ(const_string("abc"), "abc");
  EXPECT_NE(const_string("abc"), "ABC");
  EXPECT_NE(const_string("abc"), "ab");
  EXPECT_EQ("abc", const_string("abc"));
  EXPECT_EQ(const_string("abc"), std::string("abc"));
  // Length decides before content: "zz" has two characters and "aaa" three, so "zz" is less.
  EXPECT_LT(const_string("zz"), const_string("aaa"));
  EXPECT_LT(const_string("abc"), const_string("abd"));
  EXPECT_FALSE(const_string("abc") < const_string("abc"));
}

TEST(basic_cstring, streams_like_a_std_string) {
  std::ostringstream os;
  // The width applies to the first insertion only: four fill characters and "ab" make six, and
  // what follows is not padded.
  os.width(6);
  os.fill('*');
  os << const_string("ab") << '|' << const_string();
  EXPECT_EQ(os.str(), "****ab|");
}

TEST(basic_cstring, trims) {
  const_string s("abcdef");
  s.trim_left(2).trim_right(1);
  EXPECT_EQ(s, "cde");
  // Three characters are left, so trimming ten empties the view instead of moving past its end.
  s.trim_left(10);
  EXPECT_TRUE(s.is_empty());
}
