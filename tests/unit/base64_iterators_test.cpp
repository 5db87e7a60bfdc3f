// Tests of the base64 pipelines: transform_width, encode_base64 and wrap_lines on the way out;
// istream_iterator, remove_whitespace, binary_from_base64 and transform_width on the way in.
#include <ormel/archive/iterators/binary_from_base64.hpp>
#include <ormel/archive/iterators/dataflow_exception.hpp>
#include <ormel/archive/iterators/encode_base64.hpp>
#include <ormel/archive/iterators/istream_iterator.hpp>
#include <ormel/archive/iterators/ostream_writer.hpp>
#include <ormel/archive/iterators/remove_whitespace.hpp>
#include <ormel/archive/iterators/transform_width.hpp>
#include <ormel/archive/iterators/wrap_lines.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace it = ormel::archive::iterators;
using it::dataflow_exception;

namespace {

using base64_text = it::wrap_lines<it::encode_base64<it::transform_width<const char*, 6, 8>>, 72>;
using base64_bytes = it::transform_width<
    it::binary_from_base64<it::remove_whitespace<it::istream_iterator<wchar_t>>, wchar_t>, 8, 6,
    char>;

// The whole encoded text as the archives write it: the pipeline, then the padding. The bytes
// are copied to a block of their exact size, so that a sanitizer sees any read past the end.
std::string encode(const std::string& bytes) {
  // An empty input gives a vector with no elements, so begin equals end and the pipeline yields
  // nothing.
  const std::vector<char> exact(bytes.begin(), bytes.end());
  const char* const begin = exact.data();
  const char* const end = begin + exact.size();
  // The end iterator is built from the end pointer alone. Wrapping happens inside the pipeline, so
  // the padding added afterwards is not counted towards a line. It still fits: 72 is a multiple of
  // 4, and padding only fills up the last group of 4.
  std::string text(base64_text(begin, end), base64_text(end));
  // Indexed by the bytes left over after the groups of three. One byte is 8 bits and takes two
  // characters, so "==" completes the group; two bytes take three characters and need "=". For
  // "fo", 2 % 3 is 2, which turns "Zm8" into "Zm8=".
  static const char* const padding[] = {"", "==", "="};
  text += padding[bytes.size() % 3];
  return text;
}

// Decodes count bytes from the start of is; a count of 0 does not touch the stream.
std::string decode(std::wistream& is, std::size_t count) {
  std::string bytes(count, '\0');
  // The caller has to give the count, because the pipeline refuses padding instead of treating it
  // as the end.
  if (count > 0)
    std::copy_n(base64_bytes(is), count, bytes.begin());
  return bytes;
}

// Stream buffer iterators do not skip white space, so line breaks and blanks left in the stream
// show up in the result.
std::wstring rest_of(std::wistream& is) {
  return {std::istreambuf_iterator<wchar_t>(is), std::istreambuf_iterator<wchar_t>()};
}

// Converts character by character, which is enough for base64 text because it is pure ASCII.
std::wstring widen(const std::string& s) { return {s.begin(), s.end()}; }

} // namespace

// The vectors cover every remainder of the length divided by three, so each form of padding
// occurs.
TEST(base64_iterators, encode_the_vectors_of_rfc_4648) {
  const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"},
                                                         {"M", "TQ=="},
                                                         {"Ma", "TWE="},
                                                         {"Man", "TWFu"}};
  for (const auto& [bytes, text] : vectors) {
    EXPECT_EQ(encode(bytes), text);
    std::wistringstream is(widen(text));
    // The count is the length of the plain bytes. For "f" one byte is taken from "Zg" and the "=="
    // stays unread.
    EXPECT_EQ(decode(is, std::char_traits<char>::length(bytes)), bytes);
  }
}

// The 256 bytes encode to 344 characters with line breaks between them, so decoding also has to
// pass over the breaks.
TEST(base64_iterators, encode_every_bit_of_every_byte_value) {
  std::string all;
  for (int b = 0; b < 256; ++b)
    all += static_cast<char>(b);
  const std::string text = encode(all);
  std::wistringstream is(widen(text));
  EXPECT_EQ(decode(is, all.size()), all);
  EXPECT_EQ(text.substr(0, 8), "AAECAwQF");
  // 256 is 85 groups of three and one byte more. The last full group, FC FD FE, gives "/P3+", and
  // the single FF gives "/w==".
  EXPECT_EQ(text.substr(text.size() - 8), "/P3+/w==");
}

// 54 bytes are 432 bits, exactly 72 characters, which fill one line. A break is written only when
// another character follows it, so a text that ends on a full line has no trailing line break.
TEST(base64_iterators, break_lines_after_72_characters_only_when_more_follow) {
  const std::string text54 = encode(std::string(54, 'x'));
  EXPECT_EQ(text54.size(), 72u);
  EXPECT_EQ(text54.find('\n'), std::string::npos);

  const std::string text55 = encode(std::string(55, 'x'));
  EXPECT_EQ(text55.find('\n'), 72u);
  EXPECT_EQ(text55.substr(73), "eA==");

  const std::string text108 = encode(std::string(108, 'x'));
  // 108 bytes give 144 characters, two full lines, and the one break between them makes 145.
  EXPECT_EQ(text108.size(), 145u);
  EXPECT_EQ(std::count(text108.begin(), text108.end(), '\n'), 1);
  EXPECT_NE(text108.back(), '\n');
}

// The pipeline yields narrow characters and the writer puts them into a wide stream. Three bytes
// form a full group, so no padding is missing here.
TEST(base64_iterators, write_to_a_wide_stream_and_drop_what_a_failed_stream_refuses) {
  const char bytes[] = "Man";
  std::wostringstream os;
  std::copy(base64_text(bytes, bytes + 3), base64_text(bytes + 3), it::ostream_writer<wchar_t>(os));
  EXPECT_EQ(os.str(), L"TWFu");

  std::wostringstream failed;
  // The stream is bad before the first write. The copy must still run to its end without an
  // exception and leave the stream empty.
  failed.setstate(std::ios_base::badbit);
  std::copy(base64_text(bytes, bytes + 3), base64_text(bytes + 3),
            it::ostream_writer<wchar_t>(failed));
  EXPECT_EQ(failed.str(), L"");
}

TEST(base64_iterators, decode_skipping_white_space_and_stop_after_the_last_byte) {
  // Two bytes are 16 bits, so three characters are needed, and the line break among them is
  // skipped.
  std::wistringstream is(L"TW\nE=");
  EXPECT_EQ(decode(is, 2), "Ma");
  EXPECT_EQ(rest_of(is), L"="); // the padding is left for the caller

  // The fourth letter completes the 24 bits of "Man". The white space after it must not be
  // consumed, since it belongs to whatever the caller reads next.
  std::wistringstream spaced(L" \n\tT W\r\nFu\n7");
  EXPECT_EQ(decode(spaced, 3), "Man");
  EXPECT_EQ(rest_of(spaced), L"\n7");

  std::wistringstream untouched(L"TQ==");
  EXPECT_EQ(decode(untouched, 0), "");
  EXPECT_EQ(rest_of(untouched), L"TQ==");
}

// Every row must throw before its count is reached. The bytes decoded until then stay stored, and
// the stream is left just after the character that was refused.
TEST(base64_iterators, refuse_characters_outside_the_set_and_input_that_ends_early) {
  struct row {
    const wchar_t* text;
    std::size_t count;
    std::string stored;
    const wchar_t* rest;
  };
  // In "TQ==" the first byte comes from T and Q. The second byte needs a third character, which is
  // the first "=", so that one is consumed and refused and the other remains.
  const row rows[] = {
      {L"T*x", 1, "", L"x"},     // a character outside the set
      {L"TWE*x", 3, "Ma", L"x"}, // bytes before it stay stored
      {L"TQ==", 2, "M", L"="},   // padding is never decoded
      {L"T\u00E9", 1, "", L""},  // above 0x7F
      {L"TW", 2, "M", L""},      // the end of the input
      {L"", 1, "", L""},         // nothing at all
      {L"  \n", 1, "", L""},     // white space only
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(r.text)));
    std::wistringstream is(r.text);
    std::string stored(r.count, '\0');
    // Declared outside the try block so that after the exception it still marks the end of the
    // bytes that were stored.
    auto out = stored.begin();
    try {
      base64_bytes in(is);
      for (std::size_t i = 0; i < r.count; ++i, ++in)
        *out++ = *in;
      ADD_FAILURE() << "no exception";
    } catch (const dataflow_exception& e) {
      // Input that ends early reports the same code as a character outside the set.
      EXPECT_EQ(e.code, dataflow_exception::not_base64_char);
      EXPECT_STREQ(e.what(), "attempt to decode a value not in base64 char set");
    }
    // Only the part before out is compared; the rest of stored still holds the zero bytes it was
    // created with.
    EXPECT_EQ(std::string(stored.begin(), out), r.stored);
    is.clear();
    EXPECT_EQ(rest_of(is), r.rest);
  }
}

TEST(base64_iterators, agree_with_the_base64_command_for_random_data) {
  // A writable array, because mkstemp replaces the X characters in place with the name it chose.
  char name[] = "/tmp/ormel-base64-XXXXXX";
  // Creating the file reserves the name. The descriptor is closed at once, as each round opens the
  // file again by name.
  const int fd = ::mkstemp(name);
  ASSERT_GE(fd, 0);
  ::close(fd);
  // The fixed seed gives the same data in every run, so a failing length can be reproduced.
  std::mt19937 random(20261220);
  // Lengths up to 300 cover all three paddings, the empty input and texts of several lines: 300
  // bytes are 400 characters.
  for (std::size_t length = 0; length <= 300; ++length) {
    std::string data(length, '\0');
    for (char& c : data)
      c = static_cast<char>(random() & 0xFF);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the command reads it.
    std::ofstream(name, std::ios::binary).write(data.data(), static_cast<std::streamsize>(length));

    std::string expected;
    FILE* const pipe = ::popen((std::string("base64 -w 72 ") + name).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char chunk[512];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
      expected.append(chunk, n);
    ASSERT_EQ(::pclose(pipe), 0);
    // The command ends its output with a line break, which encode does not write. For an empty
    // file it prints nothing, hence the check for empty.
    if (!expected.empty() && expected.back() == '\n')
      expected.pop_back();

    ASSERT_EQ(encode(data), expected) << "length " << length;
    std::wistringstream is(widen(expected));
    ASSERT_EQ(decode(is, length), data) << "length " << length;
  }
  std::remove(name);
}

TEST(base64_iterators, transform_width_regroups_bits_most_significant_first) {
  // Three 4-bit values regrouped into two 6-bit values: 1010 0101 1100 -> 101001 011100.
  const unsigned char nibbles[] = {0xA, 0x5, 0xC};
  using six_from_four = it::transform_width<const unsigned char*, 6, 4, int>;
  // The template arguments give the output width first, then the input width. Twelve bits divide
  // evenly here, so nothing is filled up.
  const std::vector<int> out(six_from_four(nibbles, nibbles + 3), six_from_four(nibbles + 3));
  EXPECT_EQ(out, (std::vector<int>{0x29, 0x1C}));
  // A last value that the input fills only partly gets zero low bits.
  using three_from_four = it::transform_width<const unsigned char*, 3, 4, int>;
  // One value of 1010 gives 101, then the remaining 0 filled up to 000.
  const std::vector<int> threes(three_from_four(nibbles, nibbles + 1),
                                three_from_four(nibbles + 1));
  EXPECT_EQ(threes, (std::vector<int>{0x5, 0x0}));
}

TEST(base64_iterators, remove_whitespace_drops_white_space_up_to_a_given_end) {
  const std::wstring text = L" a\tb\n c  ";
  using compact = it::remove_whitespace<const wchar_t*>;
  // A pointer cannot tell where its text ends, so the end goes into both iterators.
  const wchar_t* const end = text.data() + text.size();
  EXPECT_EQ(std::wstring(compact(text.data(), end), compact(end)), L"abc");
  const std::wstring blank = L" \n ";
  // Skipping the blanks runs into the end here, and the begin iterator must then compare equal to
  // the end iterator.
  EXPECT_EQ(std::wstring(compact(blank.data(), blank.data() + 3), compact(blank.data() + 3)), L"");
}

TEST(base64_iterators, istream_iterator_becomes_the_end_iterator_at_the_first_failed_read) {
  std::wistringstream is(L"ab");
  it::istream_iterator<wchar_t> i(is);
  // A default-constructed iterator is the end iterator.
  const it::istream_iterator<wchar_t> end;
  EXPECT_EQ(*i, L'a');
  EXPECT_NE(i, end);
  ++i;
  EXPECT_EQ(*i, L'b');
  EXPECT_NE(i, end);
  ++i;
  EXPECT_EQ(i, end);
  EXPECT_EQ(*i, static_cast<wchar_t>(std::char_traits<wchar_t>::eof()));
  ++i; // stays the end iterator and reads nothing
  EXPECT_EQ(i, end);

  // The characters are there, but a stream that has already failed delivers none of them, so the
  // iterator starts as the end iterator.
  std::wistringstream failed(L"ab");
  failed.setstate(std::ios_base::failbit);
  EXPECT_EQ(it::istream_iterator<wchar_t>(failed), end);
}
