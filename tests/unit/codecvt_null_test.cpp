// Tests of codecvt_null<wchar_t>: native bytes per wide character, partial input and output, and
// its use in a wide file stream.
#include <ormel/archive/codecvt_null.hpp>

#include "conversion_test_support.hpp"

#include <cstring>
#include <gtest/gtest.h>

using ormel::archive::codecvt_null;
using namespace conversion_test;

namespace {
// Copies the characters' own memory, so the expected bytes follow the host's byte order and the
// size of wchar_t instead of fixing either. An empty text gives an empty string.
std::string native_bytes(const std::wstring& text) {
  std::string bytes(text.size() * sizeof(wchar_t), '\0');
  std::memcpy(bytes.data(), text.data(), bytes.size());
  return bytes;
}
} // namespace

TEST(codecvt_null, writes_each_character_as_its_native_bytes) {
  const codecvt_null<wchar_t> facet;
  const auto a = out(facet, L"A", 16);
  EXPECT_EQ(a.result, std::codecvt_base::ok);
  EXPECT_EQ(a.from_consumed, 1);
  // The explicit length 4 keeps the three zero bytes; built from the literal alone, the string
  // would end after 0x41.
  EXPECT_EQ(a.stored, std::string("\x41\x00\x00\x00", 4)); // little-endian, 32-bit units

  // None of these values may be rejected or changed: a null, characters beyond 16 bits, and
  // 0x7FFFFFFF and -1, which are not Unicode code points at all. The braced list also keeps the
  // leading null, where a plain literal would end at once.
  const std::wstring text{L'\0',
                          L'z',
                          static_cast<wchar_t>(0x20AC),
                          static_cast<wchar_t>(0x1F600),
                          static_cast<wchar_t>(0x7FFFFFFF),
                          static_cast<wchar_t>(-1)};
  const auto encoded = out(facet, text, 64);
  EXPECT_EQ(encoded.result, std::codecvt_base::ok);
  EXPECT_EQ(encoded.stored, native_bytes(text));
  const auto decoded = in(facet, encoded.stored, 64);
  EXPECT_EQ(decoded.result, std::codecvt_base::ok);
  EXPECT_EQ(decoded.from_consumed, static_cast<std::ptrdiff_t>(encoded.stored.size()));
  EXPECT_EQ(decoded.stored, text);
}

TEST(codecvt_null, stops_at_a_character_that_does_not_fit_whole) {
  const codecvt_null<wchar_t> facet;
  // Each room is smaller than one 4-byte unit, so nothing may be stored and nothing consumed; a
  // caller can then retry the same character with more space.
  for (std::size_t room : {0u, 1u, 3u}) {
    const auto r = out(facet, L"A", room);
    EXPECT_EQ(r.result, std::codecvt_base::partial) << room;
    EXPECT_EQ(r.from_consumed, 0);
    EXPECT_EQ(r.stored, "");
  }
  // Seven bytes hold A in four and leave three, too few for B, so exactly one character is
  // consumed.
  const auto r = out(facet, L"AB", 7);
  EXPECT_EQ(r.result, std::codecvt_base::partial);
  EXPECT_EQ(r.from_consumed, 1);
  EXPECT_EQ(r.stored, native_bytes(L"A"));
}

TEST(codecvt_null, leaves_input_that_ends_inside_a_unit) {
  const codecvt_null<wchar_t> facet;
  const std::string ab = native_bytes(L"AB");
  // With a 4-byte wchar_t, cut runs from 1 to 3. The first call gets A plus the first bytes of B
  // and must stop after A; the second gets only the start of A and must consume nothing.
  for (std::size_t cut = 1; cut < sizeof(wchar_t); ++cut) {
    const auto r = in(facet, ab.substr(0, sizeof(wchar_t) + cut), 8);
    EXPECT_EQ(r.result, std::codecvt_base::partial) << cut;
    EXPECT_EQ(r.from_consumed, static_cast<std::ptrdiff_t>(sizeof(wchar_t)));
    EXPECT_EQ(r.stored, L"A");
    const auto only = in(facet, ab.substr(0, cut), 8);
    EXPECT_EQ(only.result, std::codecvt_base::partial);
    EXPECT_EQ(only.from_consumed, 0);
    EXPECT_EQ(only.stored, L"");
  }
  // A full output with input left over is still ok; from_next shows what is left.
  const auto full = in(facet, ab, 1);
  EXPECT_EQ(full.result, std::codecvt_base::ok);
  EXPECT_EQ(full.from_consumed, static_cast<std::ptrdiff_t>(sizeof(wchar_t)));
  EXPECT_EQ(full.stored, L"A");
  // Empty input ends on a unit boundary, so it is ok and not partial.
  EXPECT_EQ(in(facet, "", 1).result, std::codecvt_base::ok);
}

TEST(codecvt_null, reports_a_fixed_width_of_one_unit) {
  const codecvt_null<wchar_t> facet;
  EXPECT_EQ(facet.encoding(), static_cast<int>(sizeof(wchar_t)));
  EXPECT_EQ(facet.max_length(), static_cast<int>(sizeof(wchar_t)));
  EXPECT_FALSE(facet.always_noconv());
  std::mbstate_t state{};
  // Three whole units and one stray byte, 13 bytes in all.
  const std::string bytes = native_bytes(L"ABC") + "x";
  // length() answers in bytes, while its last argument limits characters. A limit of 10 gives 12,
  // as the stray byte is not counted; a limit of 2 gives 8; three bytes hold no whole unit and
  // give 0.
  EXPECT_EQ(facet.length(state, bytes.data(), bytes.data() + bytes.size(), 10), 12);
  EXPECT_EQ(facet.length(state, bytes.data(), bytes.data() + bytes.size(), 2), 8);
  EXPECT_EQ(facet.length(state, bytes.data(), bytes.data() + 3, 2), 0);
}

TEST(codecvt_null, carries_raw_units_through_a_wide_file_stream) {
  const scratch_file file;
  std::wstring text;
  // Adding one character at a time keeps the leading null in the text. 0x0A is there because a
  // newline must not be translated either.
  for (wchar_t c : {0x0, 0x41, 0x0A, 0xFF, 0x20AC, 0xFFFF, 0x1F600, 0x10FFFF})
    text += c;
  EXPECT_EQ(round_trip(new codecvt_null<wchar_t>, file, text), text);
  // Checks the file itself, since a round trip would also succeed if writing and reading made
  // matching mistakes.
  EXPECT_EQ(file.bytes(), native_bytes(text));
}
