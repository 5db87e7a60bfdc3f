// Tests of the narrow/wide conversions: wchar_from_mb, narrow_from_wchar and save_iterator, in
// the single-byte "C" locale and in a UTF-8 locale.
#include <ormel/archive/iterators/dataflow_exception.hpp>
#include <ormel/archive/iterators/narrow_from_wchar.hpp>
#include <ormel/archive/iterators/save_iterator.hpp>
#include <ormel/archive/iterators/wchar_from_mb.hpp>

#include "conversion_test_support.hpp"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace it = ormel::archive::iterators;
using conversion_test::ctype_locale;
using it::dataflow_exception;

namespace {

// What save_iterator writes for bytes; "!" followed by the code if it throws. The bytes are
// copied to a block of their exact size, so that a sanitizer sees any read past the end.
std::wstring save(const std::string& bytes) {
  const std::vector<char> exact(bytes.begin(), bytes.end());
  std::wostringstream os;
  try {
    it::save_iterator(os, exact.data(), exact.data() + exact.size());
  } catch (const dataflow_exception& e) {
    os << L'!' << e.code;
  }
  return os.str();
}

// The multibyte form of text; "!" followed by the code if it throws.
std::string narrow(const std::wstring& text) {
  using narrower = it::narrow_from_wchar<const wchar_t*>;
  std::string bytes;
  try {
    for (narrower i(text.data()), end(text.data() + text.size()); i != end; ++i)
      bytes += *i;
  } catch (const dataflow_exception& e) {
    bytes += "!" + std::to_string(e.code);
  }
  return bytes;
}

std::wstring wide(std::initializer_list<std::uint32_t> codes) {
  std::wstring text;
  for (auto c : codes)
    text += static_cast<wchar_t>(c);
  return text;
}

} // namespace

TEST(multibyte_iterators, c_locale_converts_every_byte_to_its_own_value_and_back) {
  const ctype_locale c("C");
  std::string bytes;
  std::wstring expected;
  for (int b = 1; b < 256; ++b) {
    bytes += static_cast<char>(b);
    expected += static_cast<wchar_t>(b);
  }
  using widener = it::wchar_from_mb<const char*>;
  const std::wstring widened(widener(bytes.data(), bytes.data() + bytes.size()),
                             widener(bytes.data() + bytes.size()));
  EXPECT_EQ(widened, expected);
  EXPECT_EQ(narrow(widened), bytes);
  EXPECT_EQ(narrow(std::wstring(1, L'\0')), std::string(1, '\0'));
}

TEST(multibyte_iterators, c_locale_refuses_nul_bytes_and_characters_above_255) {
  const ctype_locale c("C");
  EXPECT_EQ(save("x>y"), L"x&gt;y");
  EXPECT_EQ(save("\"\xE9\""), L"&quot;\u00E9&quot;");
  EXPECT_EQ(save(std::string("ab\0c", 4)), L"ab!4");
  EXPECT_EQ(save(""), L"");
  EXPECT_EQ(narrow(wide({'a', 0x100, 'b'})), "a!4");
  EXPECT_EQ(narrow(wide({0xFFFFFFFF})), "!4");
}

TEST(multibyte_iterators, utf8_locale_converts_whole_multibyte_characters) {
  const ctype_locale utf8("C.UTF-8");
  if (!utf8.active())
    GTEST_SKIP() << "no C.UTF-8 locale";
  const std::string bytes = "\xC3\xA9<\xE2\x82\xAC&\xF0\x9F\x98\x80";
  const std::wstring text = wide({0xE9, '<', 0x20AC, '&', 0x1F600});
  EXPECT_EQ(save(bytes),
            wide({0xE9, '&', 'l', 't', ';', 0x20AC, '&', 'a', 'm', 'p', ';', 0x1F600}));
  EXPECT_EQ(narrow(text), bytes);
}

TEST(multibyte_iterators, utf8_locale_refuses_invalid_and_cut_sequences) {
  const ctype_locale utf8("C.UTF-8");
  if (!utf8.active())
    GTEST_SKIP() << "no C.UTF-8 locale";
  const std::pair<std::string, std::wstring> cases[] = {
      {"a\xFF"
       "b",
       L"a!4"},                // not a lead octet
      {"a\x80", L"a!4"},       // a stray continuation octet
      {"\xC0\x80", L"!4"},     // overlong
      {"\xED\xA0\x80", L"!4"}, // an encoded surrogate
      {"\xE2\x41", L"!4"},     // a broken sequence
      {std::string("<\0", 2), L"&lt;!4"},
  };
  for (const auto& [bytes, written] : cases)
    EXPECT_EQ(save(bytes), written) << testing::PrintToString(bytes);

  // A sequence cut by the end of the range is refused; the byte past the end, which would
  // complete it, is not read.
  const std::string euro = "a\xE2\x82\xAC";
  std::wostringstream os;
  EXPECT_THROW(it::save_iterator(os, euro.data(), euro.data() + 3), dataflow_exception);
  EXPECT_EQ(os.str(), L"a");

  EXPECT_EQ(narrow(wide({'a', 0xD800})), "a!4");
  EXPECT_EQ(narrow(wide({0x80000000})), "!4");
}
