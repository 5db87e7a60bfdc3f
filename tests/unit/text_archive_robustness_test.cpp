// Feeds thousands of deterministic corruptions of a valid text archive to the input archives:
// every truncation point, character flips, huge numbers in place of every number, and byte
// damage to a real file. Each must load or throw an exception of the archive family. Also
// built with AddressSanitizer and UndefinedBehaviorSanitizer (tests/robustness).
#include <ormel/archive/text_wiarchive.hpp>
#include <ormel/archive/text_woarchive.hpp>

#include "archive_robustness_support.hpp"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace oa = ormel::archive;
using robustness::outcome;
using robustness::small_directory;

namespace {

std::wstring valid_archive() { return robustness::valid_archive<oa::text_woarchive>(); }
void load_text(const std::wstring& text, outcome& out) {
  robustness::load_text<oa::text_wiarchive>(text, out);
}

} // namespace

TEST(text_archive_robustness, the_valid_archive_loads) {
  std::wistringstream is(valid_archive());
  oa::text_wiarchive ar(is);
  model::directory d;
  ar >> ormel::serialization::make_nvp("directory", d);
  EXPECT_TRUE(d == small_directory());
}

TEST(text_archive_robustness, every_truncation_point) {
  const std::wstring text = valid_archive();
  outcome out;
  for (std::size_t n = 0; n < text.size(); ++n)
    load_text(text.substr(0, n), out);
  // Only the final line feed of the archive may go missing.
  EXPECT_EQ(out.loaded, 1);
  EXPECT_EQ(out.refused, static_cast<int>(text.size()) - 1);
}

TEST(text_archive_robustness, every_character_flipped) {
  const std::wstring text = valid_archive();
  const outcome out = robustness::flip_every_character<oa::text_wiarchive>(
      text, {L'9', L' ', L'-', L'\n', static_cast<wchar_t>(0x80000000)});
  EXPECT_EQ(out.loaded + out.refused, static_cast<int>(text.size() * 6));
  EXPECT_GT(out.refused, 0);
}

TEST(text_archive_robustness, huge_numbers_in_place_of_every_number) {
  int numbers = 0;
  const outcome out = robustness::replace_every_number<oa::text_wiarchive>(
      valid_archive(),
      {L"18446744073709551615", L"9223372036854775807", L"4294967296", L"2147483648", L"-1",
       L"99999999999999999999999999"},
      L" \n", L" \n", numbers);
  EXPECT_GT(numbers, 100);
  EXPECT_EQ(out.loaded + out.refused, numbers * 6);
}

TEST(text_archive_robustness, damaged_files) {
  robustness::damage_file<oa::text_woarchive, oa::naked_text_wiarchive>(
      "text_archive_robustness.txt");
}
