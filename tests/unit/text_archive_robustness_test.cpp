// Feeds thousands of deterministic corruptions of a valid text archive to the input archives of
// both widths: every truncation point, character flips, huge numbers in place of every number,
// and byte damage to a real file. Each must load or throw an exception of the archive family.
// Also built with AddressSanitizer and UndefinedBehaviorSanitizer (tests/robustness).
#include <ormel/archive/text_iarchive.hpp>
#include <ormel/archive/text_oarchive.hpp>
#include <ormel/archive/text_wiarchive.hpp>
#include <ormel/archive/text_woarchive.hpp>

#include "archive_robustness_support.hpp"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace oa = ormel::archive;
using robustness::outcome;
using robustness::small_directory;

template <class Archives> class text_archive_robustness : public testing::Test {
protected:
  using char_type = typename Archives::char_type;
  using string_type = typename Archives::string_type;
  static string_type valid_archive() {
    return robustness::valid_archive<typename Archives::oarchive>();
  }
  static void load_text(const string_type& text, outcome& out) {
    robustness::load_text<typename Archives::iarchive>(text, out);
  }
};
using text_archives = testing::Types<
    robustness::archives<oa::text_woarchive, oa::text_wiarchive, oa::naked_text_wiarchive>,
    robustness::archives<oa::text_oarchive, oa::text_iarchive, oa::naked_text_iarchive>>;
TYPED_TEST_SUITE(text_archive_robustness, text_archives);

TYPED_TEST(text_archive_robustness, the_valid_archive_loads) {
  std::basic_istringstream<typename TestFixture::char_type> is(this->valid_archive());
  typename TypeParam::iarchive ar(is);
  model::directory d;
  ar >> ormel::serialization::make_nvp("directory", d);
  EXPECT_TRUE(d == small_directory());
}

TYPED_TEST(text_archive_robustness, every_truncation_point) {
  const auto text = this->valid_archive();
  outcome out;
  for (std::size_t n = 0; n < text.size(); ++n)
    this->load_text(text.substr(0, n), out);
  // Only the final line feed of the archive may go missing.
  EXPECT_EQ(out.loaded, 1);
  EXPECT_EQ(out.refused, static_cast<int>(text.size()) - 1);
}

TYPED_TEST(text_archive_robustness, every_character_flipped) {
  const auto text = this->valid_archive();
  const outcome out = robustness::flip_every_character<typename TypeParam::iarchive>(
      text, {'9', ' ', '-', '\n', TypeParam::foreign});
  EXPECT_EQ(out.loaded + out.refused, static_cast<int>(text.size() * 6));
  EXPECT_GT(out.refused, 0);
}

TYPED_TEST(text_archive_robustness, huge_numbers_in_place_of_every_number) {
  int numbers = 0;
  const outcome out = robustness::replace_every_number<typename TypeParam::iarchive>(
      this->valid_archive(),
      {"18446744073709551615", "9223372036854775807", "4294967296", "2147483648", "-1",
       "99999999999999999999999999"},
      " \n", " \n", numbers);
  EXPECT_GT(numbers, 100);
  EXPECT_EQ(out.loaded + out.refused, numbers * 6);
}

TYPED_TEST(text_archive_robustness, damaged_files) {
  robustness::damage_file<typename TypeParam::oarchive, typename TypeParam::naked_iarchive>(
      "text_archive_robustness.txt");
}
