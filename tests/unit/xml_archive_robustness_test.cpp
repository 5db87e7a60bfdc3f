// Feeds thousands of deterministic corruptions of a valid XML archive to the input archives:
// every truncation point, character flips, huge numbers in place of every number and
// attribute value, deep nesting, long pieces, and byte damage to a real UTF-8 file. Each must
// load or throw an exception of the archive family. Also built with AddressSanitizer and
// UndefinedBehaviorSanitizer (tests/robustness).
#include <ormel/archive/xml_wiarchive.hpp>
#include <ormel/archive/xml_woarchive.hpp>

#include "archive_robustness_support.hpp"

#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace oa = ormel::archive;
using robustness::outcome;

namespace {

std::wstring valid_archive() { return robustness::valid_archive<oa::xml_woarchive>(); }
void load_text(const std::wstring& text, outcome& out) {
  robustness::load_text<oa::xml_wiarchive>(text, out);
}

// The archive with one element's content replaced.
std::wstring with_content(const std::wstring& text, const std::wstring& tag,
                          const std::wstring& content) {
  const std::size_t start = text.find(L"<" + tag + L">") + tag.size() + 2;
  return text.substr(0, start) + content + text.substr(text.find(L'<', start));
}

} // namespace

TEST(xml_archive_robustness, the_valid_archive_loads) {
  outcome out;
  load_text(valid_archive(), out);
  EXPECT_EQ(out.loaded, 1);
}

TEST(xml_archive_robustness, every_truncation_point) {
  const std::wstring text = valid_archive();
  outcome out;
  for (std::size_t n = 0; n < text.size(); ++n)
    load_text(text.substr(0, n), out);
  // Once the last item's end tag is complete, only the wind-up misses what is cut.
  const std::size_t complete = text.rfind(L"</directory>") + 12;
  EXPECT_EQ(out.loaded, static_cast<int>(text.size() - complete));
  EXPECT_EQ(out.refused, static_cast<int>(complete));
}

TEST(xml_archive_robustness, every_character_flipped) {
  const std::wstring text = valid_archive();
  const outcome out = robustness::flip_every_character<oa::xml_wiarchive>(
      text, {L'<', L'>', L'&', L'"', L'9', static_cast<wchar_t>(0x80000000)});
  EXPECT_EQ(out.loaded + out.refused, static_cast<int>(text.size() * 7));
  EXPECT_GT(out.refused, static_cast<int>(text.size()));
}

TEST(xml_archive_robustness, huge_numbers_in_place_of_every_number) {
  // A number is element content or an attribute value.
  int numbers = 0;
  const outcome out = robustness::replace_every_number<oa::xml_wiarchive>(
      valid_archive(),
      {L"18446744073709551615", L"9223372036854775807", L"4294967296", L"2147483648", L"-1",
       L"99999999999999999999999999", L"_4294967296"},
      L">\"", L"<\"", numbers);
  EXPECT_GT(numbers, 150);
  EXPECT_EQ(out.loaded + out.refused, numbers * 7);
  EXPECT_GT(out.refused, numbers * 3);
}

TEST(xml_archive_robustness, deep_nesting_and_long_pieces) {
  const std::wstring text = valid_archive();
  std::wstring nested;
  for (int i = 0; i < 100000; ++i)
    nested += L"<item>";
  std::wstring attributes;
  for (int i = 0; i < 20000; ++i)
    attributes += L" a" + std::to_wstring(i) + L"=\"x\"";
  const std::wstring damaged[] = {
      // Elements nested far deeper than any class, inside a string and in place of the items.
      with_content(text, L"title", nested),
      text.substr(0, text.find(L"<people>") + 8) + nested,
      with_content(text, L"count", L"18446744073709551615"),
      // A name of a million characters, and a tag that never ends.
      text.substr(0, text.find(L"<title") + 1) + std::wstring(1000000, L'n') + L">",
      with_content(text, L"title", std::wstring(100000, L'&')),
      text.substr(0, text.find(L"<title") + 6) + std::wstring(1000000, L' '),
      // A character reference for every kind of value in a narrow string.
      with_content(text, L"name", L"&#0;&#x7FFFFFFF;&#4294967295;"),
  };
  outcome out;
  for (const std::wstring& d : damaged)
    load_text(d, out);
  EXPECT_EQ(out.refused, static_cast<int>(std::size(damaged)));
  // Attributes of kinds the grammar does not know are ignored, however many there are, and a
  // string of a million characters is just a long string.
  outcome long_ones;
  const std::size_t title = text.find(L"<title") + 6;
  load_text(text.substr(0, title) + attributes + text.substr(title), long_ones);
  load_text(with_content(text, L"title", std::wstring(1000000, L'x')), long_ones);
  EXPECT_EQ(long_ones.loaded, 2);
}

TEST(xml_archive_robustness, damaged_files) {
  robustness::damage_file<oa::xml_woarchive, oa::naked_xml_wiarchive>("xml_archive_robustness.xml");
}
