// Feeds thousands of deterministic corruptions of a valid text archive to the input archives:
// every truncation point, character flips, huge numbers in place of every number, and byte
// damage to a real file. Each must load or throw an exception of the archive family. Also
// built with AddressSanitizer and UndefinedBehaviorSanitizer (tests/robustness).
#include "archive_object_model.hpp"

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/iterators/dataflow_exception.hpp>
#include <ormel/archive/text_wiarchive.hpp>
#include <ormel/archive/text_woarchive.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace oa = ormel::archive;

namespace {

model::directory small_directory() {
  model::directory d = model::sample_directory();
  d.people.resize(2); // both branches of the optional member
  return d;
}

std::wstring valid_archive() {
  std::wostringstream os;
  {
    oa::text_woarchive ar(os);
    ar << small_directory();
  }
  return os.str();
}

struct outcome {
  int loaded = 0;
  int refused = 0;
};

// Loads a directory from is; anything thrown but an archive-family exception fails the test.
template <class Archive = oa::text_wiarchive> void load_from(std::wistream& is, outcome& out) {
  try {
    Archive ar(is);
    model::directory d;
    ar >> d;
    ++out.loaded;
  } catch (const oa::archive_exception&) {
    ++out.refused;
  } catch (const oa::iterators::dataflow_exception&) {
    ++out.refused;
  }
}

void load_text(const std::wstring& text, outcome& out) {
  std::wistringstream is(text);
  load_from(is, out);
}

} // namespace

TEST(text_archive_robustness, the_valid_archive_loads) {
  std::wistringstream is(valid_archive());
  oa::text_wiarchive ar(is);
  model::directory d;
  ar >> d;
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
  const wchar_t replacements[] = {L'9', L' ', L'-', L'\n', static_cast<wchar_t>(0x80000000)};
  outcome out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::wstring damaged = text;
    damaged[i] = static_cast<wchar_t>(text[i] ^ 1);
    load_text(damaged, out);
    for (wchar_t c : replacements) {
      damaged[i] = c;
      load_text(damaged, out);
    }
  }
  EXPECT_EQ(out.loaded + out.refused, static_cast<int>(text.size() * 6));
  EXPECT_GT(out.refused, 0);
}

TEST(text_archive_robustness, huge_numbers_in_place_of_every_number) {
  const std::wstring text = valid_archive();
  const std::wstring huge[] = {
      L"18446744073709551615",      L"9223372036854775807", L"4294967296", L"2147483648", L"-1",
      L"99999999999999999999999999"};
  outcome out;
  int numbers = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool starts =
        std::iswdigit(text[i]) && (i == 0 || text[i - 1] == L' ' || text[i - 1] == L'\n');
    if (!starts)
      continue;
    std::size_t end = i;
    while (end < text.size() && std::iswdigit(text[end]))
      ++end;
    if (end < text.size() && text[end] != L' ' && text[end] != L'\n')
      continue; // part of a string's characters, not a token of its own
    ++numbers;
    for (const std::wstring& h : huge)
      load_text(text.substr(0, i) + h + text.substr(end), out);
  }
  EXPECT_GT(numbers, 100);
  EXPECT_EQ(out.loaded + out.refused, numbers * 6);
}

TEST(text_archive_robustness, damaged_files) {
  const std::string path = testing::TempDir() + "text_archive_robustness.txt";
  {
    std::wofstream file(path);
    oa::text_woarchive ar(file);
    ar << small_directory();
  }
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const auto load_file = [&](const std::string& content, outcome& out) {
    {
      std::ofstream file(path, std::ios::binary | std::ios::trunc);
      file << content;
    }
    std::wifstream file(path);
    load_from<oa::naked_text_wiarchive>(file, out);
  };
  outcome out;
  // Cuts inside a character, and bytes changed in every position of a character.
  for (std::size_t n = 0; n < bytes.size(); n += 7)
    load_file(bytes.substr(0, n), out);
  for (std::size_t i = 0; i < bytes.size(); i += 13) {
    std::string damaged = bytes;
    damaged[i] = static_cast<char>(damaged[i] ^ 0x80);
    load_file(damaged, out);
  }
  std::remove(path.c_str());
  EXPECT_GT(out.refused, static_cast<int>(bytes.size() / 7) - 2);
}
