// Tests of utf8_codecvt_facet: the encode and decode tables, errors and partial conversions,
// length, a round trip of every code point through a wide file stream, and agreement with the
// C library's UTF-8 conversion for every Unicode scalar value.
#include <ormel/archive/detail/utf8_codecvt_facet.hpp>

#include "conversion_test_support.hpp"

#include <climits>
#include <clocale>
#include <cstdint>
#include <gtest/gtest.h>

using ormel::archive::detail::utf8_codecvt_facet;
using namespace conversion_test;

namespace {
// The tests need a wchar_t of 32 bits, as on Linux; with 16 bits 0x1F600 would be cut to 0xF600.
// Where wchar_t is signed, values from 0x80000000 up become negative.
wchar_t wc(std::uint32_t value) { return static_cast<wchar_t>(value); }

// The last value is included, so it must stay below 0xFFFFFFFF for the loop to end. Up to 0x10FFFF
// this gives 1114112 characters, or 1112064 without the 2048 surrogates.
std::wstring every_code_point(std::uint32_t last, bool with_surrogates) {
  std::wstring text;
  text.reserve(last + 1);
  for (std::uint32_t c = 0; c <= last; ++c)
    if (with_surrogates || c < 0xD800 || c > 0xDFFF)
      text += wc(c);
  return text;
}
} // namespace

TEST(utf8_codecvt_facet, encodes_and_decodes_the_table_of_boundaries) {
  struct row {
    std::uint32_t value;
    const char* octets;
  };
  // Most rows are the last value of one length or the first of the next. The bits are split into
  // groups of six from the right: 0x20AC is 0010 000010 101100, which gives E2, 82 and AC once the
  // marker bits are added.
  const row rows[] = {
      {0x0000, ""}, // the NUL octet, added below
      {0x007F, "\x7F"},
      {0x0080, "\xC2\x80"},
      {0x07FF, "\xDF\xBF"},
      {0x0800, "\xE0\xA0\x80"},
      {0x20AC, "\xE2\x82\xAC"},
      {0xD800, "\xED\xA0\x80"}, // a lone surrogate is encoded like any value
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0x1FFFFF, "\xF7\xBF\xBF\xBF"},
      {0x200000, "\xF8\x88\x80\x80\x80"},
      {0x3FFFFFF, "\xFB\xBF\xBF\xBF\xBF"},
      {0x4000000, "\xFC\x84\x80\x80\x80\x80"},
      {0x7FFFFFFF, "\xFD\xBF\xBF\xBF\xBF\xBF"},
  };
  const utf8_codecvt_facet facet;
  for (const row& r : rows) {
    // A C string ends at its first zero octet, so the row for 0 cannot carry its own and the
    // string is built by length.
    const std::string octets = r.value == 0 ? std::string(1, '\0') : std::string(r.octets);
    SCOPED_TRACE(testing::Message() << std::hex << "U+" << r.value);
    const auto encoded = out(facet, std::wstring(1, wc(r.value)), 8);
    EXPECT_EQ(encoded.result, std::codecvt_base::ok);
    EXPECT_EQ(encoded.from_consumed, 1);
    EXPECT_EQ(encoded.stored, octets);
    // This function counts the octets after the lead, hence the + 1: 0x20AC gives 2 + 1 = 3. The
    // check below gets the full count from the lead octet alone.
    EXPECT_EQ(facet.get_cont_octet_out_count(wc(r.value)) + 1, octets.size());
    EXPECT_EQ(utf8_codecvt_facet::get_octet_count(static_cast<unsigned char>(octets[0])),
              octets.size());
    const auto decoded = in(facet, octets, 4);
    EXPECT_EQ(decoded.result, std::codecvt_base::ok);
    EXPECT_EQ(decoded.from_consumed, static_cast<std::ptrdiff_t>(octets.size()));
    EXPECT_EQ(decoded.stored, std::wstring(1, wc(r.value)));
  }
}

TEST(utf8_codecvt_facet, decodes_overlong_forms_without_complaint) {
  const utf8_codecvt_facet facet;
  EXPECT_EQ(in(facet, "\xC0\x80", 4).stored, std::wstring(1, L'\0'));
  // The payload bits are 0, 1 and 1, so the value is 1 * 64 + 1 = 65, the letter A, although one
  // octet would do. The last line is an ordinary shortest form and takes the same path.
  EXPECT_EQ(in(facet, "\xE0\x81\x81", 4).stored, L"A");
  EXPECT_EQ(in(facet, "\xF0\x9F\x98\x80", 4).stored, std::wstring(1, wc(0x1F600)));
}

TEST(utf8_codecvt_facet, counts_octets_by_lead_octet) {
  struct range {
    unsigned first, last, octets;
  };
  // Octets that cannot start a character still get a count: 0x80 to 0xBF, 0xFE and 0xFF all give
  // 6. The length test below depends on this for a stray continuation octet.
  const range ranges[] = {{0x00, 0x7F, 1}, {0x80, 0xBF, 6}, {0xC0, 0xDF, 2}, {0xE0, 0xEF, 3},
                          {0xF0, 0xF7, 4}, {0xF8, 0xFB, 5}, {0xFC, 0xFF, 6}};
  // The loop variable is wider than an octet; as an unsigned char it would wrap from 0xFF to 0 and
  // never pass the last range.
  for (const range& r : ranges)
    for (unsigned lead = r.first; lead <= r.last; ++lead)
      EXPECT_EQ(utf8_codecvt_facet::get_octet_count(static_cast<unsigned char>(lead)), r.octets)
          << std::hex << lead;
}

TEST(utf8_codecvt_facet, stops_at_a_bad_octet_with_nothing_stored_for_it) {
  struct row {
    std::string octets;
    std::ptrdiff_t from_next;
    std::wstring stored;
  };
  // The position is that of the offending octet, not of the character it spoils: in "ab", E2, 82,
  // 41 it is 4, past the good lead and continuation. One literal is split because b is a hex digit
  // and would be read as part of the escape.
  const row rows[] = {
      {"\xFE", 0, L""},
      {"\xFF", 0, L""},
      {"\x80", 0, L""},
      {"\xBF", 0, L""},
      {"\xE2\x41", 1, L""},
      {"ab\xE2\x82\x41", 4, L"ab"},
      {"a\x80"
       "b",
       1, L"a"},
      {"\xF0\x9F\xC0\x80", 2, L""},
  };
  const utf8_codecvt_facet facet;
  for (const row& r : rows) {
    const auto result = in(facet, r.octets, 8);
    EXPECT_EQ(result.result, std::codecvt_base::error) << testing::PrintToString(r.octets);
    EXPECT_EQ(result.from_consumed, r.from_next) << testing::PrintToString(r.octets);
    EXPECT_EQ(result.stored, r.stored) << testing::PrintToString(r.octets);
  }
}

TEST(utf8_codecvt_facet, leaves_a_character_cut_by_the_end_of_input_or_output) {
  const utf8_codecvt_facet facet;
  // Unlike a bad octet, a missing one is no error. The position stays at the start of the
  // unfinished character, here 2, so that the caller can supply the rest and convert it again from
  // its lead octet.
  const auto cut = in(facet, "ab\xE2\x82", 8);
  EXPECT_EQ(cut.result, std::codecvt_base::partial);
  EXPECT_EQ(cut.from_consumed, 2);
  EXPECT_EQ(cut.stored, L"ab");
  // The lead FC asks for six octets and five are there.
  const auto six = in(facet, "\xFC\x84\x80\x80\x80", 8);
  EXPECT_EQ(six.result, std::codecvt_base::partial);
  EXPECT_EQ(six.from_consumed, 0);

  const auto full = in(facet, "abc", 2);
  EXPECT_EQ(full.result, std::codecvt_base::partial);
  EXPECT_EQ(full.from_consumed, 2);
  EXPECT_EQ(full.stored, L"ab");

  const std::wstring euro(1, wc(0x20AC));
  // A character is written whole or not at all: the euro sign needs 3 octets, so with room for 2
  // nothing is stored and nothing is consumed.
  const auto no_room = out(facet, euro, 2);
  EXPECT_EQ(no_room.result, std::codecvt_base::partial);
  EXPECT_EQ(no_room.from_consumed, 0);
  EXPECT_EQ(no_room.stored, "");
  // The letter takes 1 of the 3 octets, and the remaining 2 are too few for the euro sign.
  const auto after_a = out(facet, L"a" + euro, 3);
  EXPECT_EQ(after_a.result, std::codecvt_base::partial);
  EXPECT_EQ(after_a.from_consumed, 1);
  EXPECT_EQ(after_a.stored, "a");
  const auto emoji = out(facet, std::wstring(1, wc(0x1F600)), 3);
  EXPECT_EQ(emoji.result, std::codecvt_base::partial);
  EXPECT_EQ(emoji.stored, "");
  const auto whole = out(facet, L"ab", 1);
  EXPECT_EQ(whole.result, std::codecvt_base::partial);
  EXPECT_EQ(whole.from_consumed, 1);
  EXPECT_EQ(whole.stored, "a");
}

TEST(utf8_codecvt_facet, refuses_to_encode_values_above_31_bits) {
  const utf8_codecvt_facet facet;
  // The longest form has six octets and carries 1 + 5 * 6 = 31 bits, so these values have no
  // encoding. The letter before them is already stored, and the one after them is not reached.
  for (std::uint32_t value : {0x80000000u, 0xFFFFFFFFu}) {
    const auto r = out(facet, L"a" + std::wstring(1, wc(value)) + L"b", 16);
    EXPECT_EQ(r.result, std::codecvt_base::error) << std::hex << value;
    EXPECT_EQ(r.from_consumed, 1);
    EXPECT_EQ(r.stored, "a");
  }
}

TEST(utf8_codecvt_facet, measures_whole_characters_within_the_range) {
  const utf8_codecvt_facet facet;
  // The result is a number of octets, while max is a number of characters. An unfinished character
  // at the end is not counted.
  auto length = [&](const std::string& octets, std::size_t max) {
    std::mbstate_t state{};
    return facet.length(state, octets.data(), octets.data() + octets.size(), max);
  };
  EXPECT_EQ(length("ab\xE2\x82", 100), 2);
  EXPECT_EQ(length("ab\xE2\x82", 1), 1);
  EXPECT_EQ(length("", 100), 0);
  EXPECT_EQ(length("ab", 0), 0);
  // One octet for the letter and three for the euro sign make 4; a limit of 3 characters also
  // takes in the b and gives 5.
  EXPECT_EQ(length("a\xE2\x82\xAC"
                   "b",
                   2),
            4);
  EXPECT_EQ(length("a\xE2\x82\xAC"
                   "b",
                   3),
            5);
  // A stray continuation octet counts as the start of a six-octet character.
  EXPECT_EQ(length("\x80"
                   "abcde",
                   10),
            6);
  // Two octets are fewer than the six that the first one announces, so no whole character is
  // found.
  EXPECT_EQ(length("\x80"
                   "a",
                   10),
            0);
}

TEST(utf8_codecvt_facet, reports_variable_width_up_to_six_octets) {
  const utf8_codecvt_facet facet;
  // For a codecvt, 0 means that the number of octets per character varies and that no shift state
  // is kept. That is also why unshift below has nothing to write and leaves next at the start of
  // the buffer.
  EXPECT_EQ(facet.encoding(), 0);
  EXPECT_EQ(facet.max_length(), 6);
  EXPECT_FALSE(facet.always_noconv());
  std::mbstate_t state{};
  char buffer[4];
  char* next = nullptr;
  EXPECT_EQ(facet.unshift(state, buffer, buffer + 4, next), std::codecvt_base::ok);
  EXPECT_EQ(next, buffer);
}

TEST(utf8_codecvt_facet, round_trips_every_code_point_through_a_wide_file_stream) {
  const std::wstring text = every_code_point(0x10FFFF, true);
  const scratch_file file;
  const std::wstring read = round_trip(new utf8_codecvt_facet, file, text);
  // The sizes are compared first, and the contents with a plain ==, so a failure does not print
  // more than a million characters.
  ASSERT_EQ(read.size(), text.size());
  EXPECT_TRUE(read == text);
  // The ranges take 128, 3840, 190464 and 4194304 octets, 4388736 in all. The surrogates are part
  // of the three-octet range, since they are written too.
  const std::size_t expected_size =
      0x80 * 1 + (0x800 - 0x80) * 2 + (0x10000 - 0x800) * 3 + (0x110000 - 0x10000) * 4;
  EXPECT_EQ(file.bytes().size(), expected_size);
}

TEST(utf8_codecvt_facet, agrees_with_the_c_library_for_every_scalar_value) {
  // wcrtomb follows the character type locale in force, so this object has to live until the loop
  // below is done.
  const ctype_locale utf8("C.UTF-8");
  if (!utf8.active())
    GTEST_SKIP() << "no C.UTF-8 locale";
  // Surrogates are left out because the C library refuses them, which would trip the assertion in
  // the loop.
  const std::wstring scalars = every_code_point(0x10FFFF, false);
  std::string oracle;
  oracle.reserve(scalars.size() * 4);
  for (wchar_t c : scalars) {
    char octets[MB_LEN_MAX];
    std::mbstate_t state{};
    // For the NUL character wcrtomb stores one zero octet and returns 1, so the oracle has an
    // entry for it as well.
    const std::size_t n = std::wcrtomb(octets, c, &state);
    ASSERT_NE(n, static_cast<std::size_t>(-1)) << std::hex << c;
    oracle.append(octets, n);
  }
  const utf8_codecvt_facet facet;
  // The room is exactly what the oracle takes, so a single octet too many would end in partial
  // instead of ok.
  const auto encoded = out(facet, scalars, oracle.size());
  EXPECT_EQ(encoded.result, std::codecvt_base::ok);
  ASSERT_EQ(encoded.stored.size(), oracle.size());
  EXPECT_TRUE(encoded.stored == oracle);
  const auto decoded = in(facet, oracle, scalars.size());
  EXPECT_EQ(decoded.result, std::codecvt_base::ok);
  EXPECT_TRUE(decoded.stored == scalars);
}
