// Tests of the wide text primitives: number and character texts, base64 blocks, stream checks
// and the stream state they borrow and give back.
#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/basic_text_iprimitive.hpp>
#include <ormel/archive/basic_text_oprimitive.hpp>
#include <ormel/archive/codecvt_null.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

using ormel::archive::archive_exception;

namespace {

// Passes the stream on to the output primitive. By default the primitive swaps the stream's locale
// for its own while it lives; keep_locale is the switch against that.
struct oprimitive : ormel::archive::basic_text_oprimitive<std::wostream> {
  explicit oprimitive(std::wostream& os, bool keep_locale = false)
      : basic_text_oprimitive(os, keep_locale) {}
};
struct iprimitive : ormel::archive::basic_text_iprimitive<std::wistream> {
  explicit iprimitive(std::wistream& is, bool keep_locale = false)
      : basic_text_iprimitive(is, keep_locale) {}
};

// What one save writes, without the final line feed of the primitive.
template <class T> std::wstring saved(T value) {
  std::wostringstream os;
  {
    // The destructor ends the output with a line feed, so the text is never empty when pop_back
    // removes its last character.
    oprimitive p(os);
    p.save(value);
  }
  std::wstring text = os.str();
  text.pop_back();
  return text;
}

// What the stream itself writes for a value, in the classic locale with the given precision.
template <class T> std::wstring streamed(T value, int precision) {
  std::wostringstream os;
  // The classic locale groups no digits, so the reference text does not depend on the global
  // locale.
  os.imbue(std::locale::classic());
  os.precision(precision);
  os << value;
  return os.str();
}

// Returns whatever value holds after the load. A malformed number does not throw here but sets
// failbit, which the caller sees through state, read once the primitive has given the stream back.
template <class T> T loaded(const std::wstring& text, std::ios_base::iostate* state = nullptr) {
  std::wistringstream is(text);
  T value{};
  {
    iprimitive p(is);
    p.load(value);
  }
  if (state != nullptr)
    *state = is.rdstate();
  return value;
}

// Plain equality is not enough: 0.0 equals -0.0, and a NaN does not equal itself. Two NaNs match
// here when their signs agree, so nan and -nan differ.
bool same_floating(long double a, long double b) {
  return std::signbit(a) == std::signbit(b) && (a == b || (std::isnan(a) && std::isnan(b)));
}

} // namespace

TEST(text_primitives, write_characters_and_numbers) {
  // With a signed char, 0xE9 is 233 - 256 = -23; the unsigned char below keeps 233.
  EXPECT_EQ(saved(static_cast<char>(0xE9)), L"-23");
  EXPECT_EQ(saved(static_cast<signed char>(-128)), L"-128");
  EXPECT_EQ(saved(static_cast<unsigned char>(0xE9)), L"233");
  EXPECT_EQ(saved(L'\u00E9'), L"233");
  EXPECT_EQ(saved(L'\U0001F600'), L"128512"); // the whole code point of a 32-bit wchar_t
  EXPECT_EQ(saved(true), L"1");
  EXPECT_EQ(saved(false), L"0");
  EXPECT_EQ(saved(std::numeric_limits<long long>::min()), L"-9223372036854775808");
  EXPECT_EQ(saved(std::numeric_limits<unsigned long long>::max()), L"18446744073709551615");
  EXPECT_EQ(saved(0.1), L"0.10000000000000001");
  // Eight digits identify this float and print as 0.1; nine would show 0.100000001. A double is
  // written with 17 digits, hence the trailing 1 above.
  EXPECT_EQ(saved(0.1f), L"0.1");
  EXPECT_EQ(saved(1.0f / 3), L"0.33333334");
  EXPECT_EQ(saved(std::numeric_limits<double>::denorm_min()), L"4.9406564584124654e-324");
  EXPECT_EQ(saved(std::numeric_limits<double>::infinity()), L"inf");
  EXPECT_EQ(saved(-std::numeric_limits<double>::infinity()), L"-inf");
  EXPECT_EQ(saved(std::numeric_limits<double>::quiet_NaN()), L"nan");
  EXPECT_EQ(saved(-std::numeric_limits<float>::quiet_NaN()), L"-nan");
}

TEST(text_primitives, write_numbers_as_the_stream_does) {
  const double doubles[] = {0.0,
                            -0.0,
                            1.0,
                            123456789.0,
                            1e-300,
                            2.5e300,
                            -7.125,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::quiet_NaN()};
  // 17 significant digits are enough for any double to read back exactly.
  for (double d : doubles)
    EXPECT_EQ(saved(d), streamed(d, 17)) << d;
  const long integers[] = {0, -1, 42, std::numeric_limits<long>::min(),
                           std::numeric_limits<long>::max()};
  // Precision has no effect on integers; 6 is just the stream's default.
  for (long i : integers)
    EXPECT_EQ(saved(i), streamed(i, 6));
  // 21 digits are what an 80-bit long double needs to read back exactly.
  EXPECT_EQ(saved(std::numeric_limits<long double>::max()),
            streamed(std::numeric_limits<long double>::max(), 21));
}

TEST(text_primitives, write_every_float_so_that_it_reads_back) {
  // Eight digits are not enough for this float: 1000.0001 is another one.
  EXPECT_EQ(saved(1000.00006f), L"1000.00006");
  // Besides the nine-digit case these are the largest float, the smallest normal and subnormal
  // ones, and 2^24 - 1, which uses all 24 bits of the significand.
  for (float f : {1000.00006f, 0.1f, 3.4028235e38f, 1.17549435e-38f, 1.4e-45f, 16777215.0f})
    EXPECT_EQ(loaded<float>(saved(f)), f) << f;
}

TEST(text_primitives, read_characters_and_numbers) {
  EXPECT_EQ(loaded<char>(L"-23"), static_cast<char>(0xE9));
  // Leading white space is skipped, as an archive puts separators between its values.
  EXPECT_EQ(loaded<unsigned char>(L" 233"), 0xE9);
  EXPECT_EQ(loaded<wchar_t>(L"128512"), L'\U0001F600');
  EXPECT_EQ(loaded<bool>(L"1"), true);
  EXPECT_EQ(loaded<long long>(L"\n -9223372036854775808"), std::numeric_limits<long long>::min());
  EXPECT_EQ(loaded<unsigned int>(L"+17"), 17u);
  EXPECT_EQ(loaded<double>(L"0.10000000000000001"), 0.1);
  EXPECT_EQ(loaded<double>(L"4.9406564584124654e-324"), std::numeric_limits<double>::denorm_min());
}

TEST(text_primitives, read_back_infinities_and_nans) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // same_floating is used because EXPECT_EQ would fail on a NaN and would not see its sign.
  for (double d : {inf, -inf, nan, -nan}) {
    EXPECT_TRUE(same_floating(loaded<double>(saved(d)), d)) << d;
    EXPECT_TRUE(same_floating(loaded<float>(saved(static_cast<float>(d))), d)) << d;
    EXPECT_TRUE(same_floating(loaded<long double>(saved(static_cast<long double>(d))), d)) << d;
  }
}

TEST(text_primitives, a_malformed_number_fails_the_stream) {
  // In order: no text, blanks alone, no digit, a number out of range for bool, a sign without
  // digits, and a number beyond the long long maximum of 9223372036854775807.
  const wchar_t* const bad[] = {L"", L"  ", L"x1", L"2", L"-", L"99999999999999999999"};
  for (const wchar_t* text : bad) {
    std::ios_base::iostate state{};
    // "2" is a valid long long, so it is the one text that has to be read as bool to fail.
    if (std::wstring(text) == L"2")
      loaded<bool>(text, &state);
    else
      loaded<long long>(text, &state);
    EXPECT_TRUE(state & std::ios_base::failbit) << text;
  }
  std::ios_base::iostate state{};
  // A stream's own extraction would wrap -1 to the largest unsigned value; the primitive refuses
  // it.
  loaded<unsigned int>(L"-1", &state);
  EXPECT_TRUE(state & std::ios_base::failbit);
  // Above the 16-bit maximum of 32767. Each call overwrites state, so the failbit of the call
  // before cannot make this check pass.
  loaded<short>(L"40000", &state);
  EXPECT_TRUE(state & std::ios_base::failbit);
  // A floating-point token has to be a number as a whole: trailing characters, a value beyond the
  // range of double and hexadecimal notation all fail.
  for (const wchar_t* text : {L"1.5.5", L"infx", L"1e999", L"0x10"}) {
    loaded<double>(text, &state);
    EXPECT_TRUE(state & std::ios_base::failbit) << text;
  }
  // An integer ends where its digits end, as with the stream's extraction.
  std::wistringstream is(L"12x");
  int n = 0;
  // The temporary primitive is gone at the end of this statement, and the unread x is still next
  // in the stream.
  iprimitive(is).load(n);
  EXPECT_EQ(n, 12);
  EXPECT_EQ(is.get(), L'x');
}

TEST(text_primitives, every_operation_of_a_failed_stream_is_a_stream_error) {
  std::wostringstream os;
  std::wistringstream is(L"1 2");
  oprimitive o(os);
  iprimitive i(is);
  // The streams fail only after both primitives are built, so the operations themselves have to
  // notice it.
  os.setstate(std::ios_base::failbit);
  is.setstate(std::ios_base::failbit);
  int n = 0;
  char byte = 0;
  // Expects operation to throw stream_failed. Returning normally is a failure too, recorded by
  // ADD_FAILURE.
  const auto stream_error = [](auto operation) {
    try {
      operation();
      ADD_FAILURE() << "no exception";
    } catch (const archive_exception& e) {
      EXPECT_EQ(e.code, archive_exception::stream_failed);
    }
  };
  stream_error([&] { o.save(1); });
  stream_error([&] { o.save(1.5); });
  stream_error([&] { o.save('a'); });
  stream_error([&] { o.save_binary("ab", 2); });
  stream_error([&] { i.load(n); });
  stream_error([&] { i.load(byte); });
  stream_error([&] { i.load_binary(&byte, 1); });
  // A zero-length block touches nothing, not even the check.
  o.save_binary("", 0);
  i.load_binary(&byte, 0);
}

TEST(text_primitives, write_binary_blocks_as_base64) {
  std::wostringstream os;
  {
    oprimitive p(os);
    // Two bytes give three base64 characters and one '=' of padding. The zero-length save after it
    // adds nothing, not even a line feed.
    p.save_binary("Ma", 2);
    p.save_binary("", 0);
  }
  // The first line feed comes from save_binary, the last from the destructor.
  EXPECT_EQ(os.str(), L"\nTWE=\n");

  std::wistringstream is(L" \nTWE= 7");
  char bytes[2] = {};
  int next = 0;
  {
    iprimitive p(is);
    // The text holds no byte count, so the caller must ask for the number saved. The load also
    // takes the padding, which leaves 7 as the next value.
    p.load_binary(bytes, 2);
    p.load(next);
  }
  EXPECT_EQ(bytes[0], 'M');
  EXPECT_EQ(bytes[1], 'a');
  EXPECT_EQ(next, 7);
}

TEST(text_primitives, give_the_stream_back_as_they_found_it) {
  std::wostringstream os;
  // The mask basefield lets only hex through and drops boolalpha, so boolalpha is set by a call of
  // its own below.
  os.setf(std::ios_base::boolalpha | std::ios_base::hex, std::ios_base::basefield);
  os.setf(std::ios_base::boolalpha);
  os.precision(3);
  const auto flags = os.flags();
  const std::locale before = os.getloc();
  {
    oprimitive p(os);
    EXPECT_TRUE(std::has_facet<ormel::archive::codecvt_null<wchar_t>>(os.getloc()));
    // With boolalpha left on, true would be written as a word instead of 1.
    EXPECT_FALSE(os.flags() & std::ios_base::boolalpha);
    p.save(true);
    p.save(2.0);
  }
  EXPECT_EQ(os.flags(), flags);
  EXPECT_EQ(os.precision(), 3);
  EXPECT_TRUE(os.getloc() == before);
  // Under the stream's own hexadecimal flag, the stream formats the numbers itself.
  EXPECT_EQ(os.str(), L"12\n");

  std::wistringstream is(L"5");
  is.precision(4);
  {
    // With keep_locale set the stream's locale stays in place during the primitive's life, while
    // the precision is still restored afterwards.
    iprimitive p(is, true);
    EXPECT_TRUE(is.getloc() == before);
    int n = 0;
    p.load(n);
  }
  EXPECT_EQ(is.precision(), 4);
}

TEST(text_primitives, end_the_output_with_a_flushed_line_feed) {
  const std::string path = testing::TempDir() + "text_primitives_flush.txt";
  std::wofstream file(path);
  {
    // The inner block ends the primitive but leaves the file open, so closing the file cannot be
    // what flushes the text.
    oprimitive p(file);
    p.save(42);
  }
  // The file is still open: what it holds was flushed by the primitive.
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Three wide characters of four bytes, 4, 2 and the line feed, make 12 bytes. The literal is
  // split so that "\0" and the digit 2 do not merge into one octal escape.
  EXPECT_EQ(bytes, std::string("4\0\0\0"
                               "2\0\0\0"
                               "\n\0\0\0",
                               12));
  file.close();
  std::remove(path.c_str());
}
