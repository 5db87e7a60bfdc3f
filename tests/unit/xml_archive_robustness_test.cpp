// Feeds thousands of deterministic corruptions of a valid XML archive to the input archives of
// both widths: every truncation point, character flips, huge numbers in place of every number
// and attribute value, deep nesting, long pieces, and byte damage to a real UTF-8 file. Each
// must load or throw an exception of the archive family. Also built with AddressSanitizer and
// UndefinedBehaviorSanitizer (tests/robustness).
#include <ormel/archive/xml_iarchive.hpp>
#include <ormel/archive/xml_oarchive.hpp>
#include <ormel/archive/xml_wiarchive.hpp>
#include <ormel/archive/xml_woarchive.hpp>

#include "archive_robustness_support.hpp"

#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace oa = ormel::archive;
using robustness::outcome;

template <class Archives> class xml_archive_robustness : public testing::Test {
protected:
  using char_type = typename Archives::char_type;
  using string_type = typename Archives::string_type;
  static string_type valid_archive() {
    return robustness::valid_archive<typename Archives::oarchive>();
  }
  static void load_text(const string_type& text, outcome& out) {
    robustness::load_text<typename Archives::iarchive>(text, out);
  }
  static string_type s(const std::string& ascii) { return robustness::text<char_type>(ascii); }
  // The archive with one element's content replaced.
  static string_type with_content(const string_type& text, const std::string& tag,
                                  const string_type& content) {
    const std::size_t start = text.find(s("<" + tag + ">")) + tag.size() + 2;
    return text.substr(0, start) + content + text.substr(text.find('<', start));
  }
};
using xml_archives = testing::Types<
    robustness::archives<oa::xml_woarchive, oa::xml_wiarchive, oa::naked_xml_wiarchive>,
    robustness::archives<oa::xml_oarchive, oa::xml_iarchive, oa::naked_xml_iarchive>>;
TYPED_TEST_SUITE(xml_archive_robustness, xml_archives);

TYPED_TEST(xml_archive_robustness, the_valid_archive_loads) {
  outcome out;
  this->load_text(this->valid_archive(), out);
  EXPECT_EQ(out.loaded, 1);
}

TYPED_TEST(xml_archive_robustness, every_truncation_point) {
  const auto text = this->valid_archive();
  outcome out;
  for (std::size_t n = 0; n < text.size(); ++n)
    this->load_text(text.substr(0, n), out);
  // Once the last item's end tag is complete, only the wind-up misses what is cut.
  const std::size_t complete = text.rfind(this->s("</directory>")) + 12;
  EXPECT_EQ(out.loaded, static_cast<int>(text.size() - complete));
  EXPECT_EQ(out.refused, static_cast<int>(complete));
}

TYPED_TEST(xml_archive_robustness, every_character_flipped) {
  const auto text = this->valid_archive();
  const outcome out = robustness::flip_every_character<typename TypeParam::iarchive>(
      text, {'<', '>', '&', '"', '9', TypeParam::foreign});
  EXPECT_EQ(out.loaded + out.refused, static_cast<int>(text.size() * 7));
  EXPECT_GT(out.refused, static_cast<int>(text.size()));
}

TYPED_TEST(xml_archive_robustness, huge_numbers_in_place_of_every_number) {
  // A number is element content or an attribute value.
  int numbers = 0;
  const outcome out = robustness::replace_every_number<typename TypeParam::iarchive>(
      this->valid_archive(),
      {"18446744073709551615", "9223372036854775807", "4294967296", "2147483648", "-1",
       "99999999999999999999999999", "_4294967296"},
      ">\"", "<\"", numbers);
  EXPECT_GT(numbers, 150);
  EXPECT_EQ(out.loaded + out.refused, numbers * 7);
  EXPECT_GT(out.refused, numbers * 3);
}

TYPED_TEST(xml_archive_robustness, deep_nesting_and_long_pieces) {
  using string_type = typename TestFixture::string_type;
  const auto s = [](const std::string& ascii) { return TestFixture::s(ascii); };
  const string_type text = this->valid_archive();
  string_type nested;
  for (int i = 0; i < 100000; ++i)
    nested += s("<item>");
  string_type attributes;
  for (int i = 0; i < 20000; ++i)
    attributes += s(" a" + std::to_string(i) + "=\"x\"");
  const string_type damaged[] = {
      // Elements nested far deeper than any class, inside a string and in place of the items.
      this->with_content(text, "title", nested),
      text.substr(0, text.find(s("<people>")) + 8) + nested,
      this->with_content(text, "count", s("18446744073709551615")),
      // A name of a million characters, and a tag that never ends.
      text.substr(0, text.find(s("<title")) + 1) + string_type(1000000, 'n') + s(">"),
      this->with_content(text, "title", string_type(100000, '&')),
      text.substr(0, text.find(s("<title")) + 6) + string_type(1000000, ' '),
      // A character reference for every kind of value in a narrow string.
      this->with_content(text, "name", s("&#0;&#x7FFFFFFF;&#4294967295;")),
  };
  outcome out;
  for (const string_type& d : damaged)
    this->load_text(d, out);
  EXPECT_EQ(out.refused, static_cast<int>(std::size(damaged)));
  // Attributes of kinds the grammar does not know are ignored, however many there are, and a
  // string of a million characters is just a long string.
  outcome long_ones;
  const std::size_t title = text.find(s("<title")) + 6;
  this->load_text(text.substr(0, title) + attributes + text.substr(title), long_ones);
  this->load_text(this->with_content(text, "title", string_type(1000000, 'x')), long_ones);
  EXPECT_EQ(long_ones.loaded, 2);
}

TYPED_TEST(xml_archive_robustness, damaged_files) {
  robustness::damage_file<typename TypeParam::oarchive, typename TypeParam::naked_iarchive>(
      "xml_archive_robustness.xml");
}
