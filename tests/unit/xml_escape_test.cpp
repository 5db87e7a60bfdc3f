// Tests of xml_escape over narrow and wide text, and of ostream_writer as its destination.
#include <ormel/archive/iterators/ostream_writer.hpp>
#include <ormel/archive/iterators/xml_escape.hpp>

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <streambuf>
#include <string>

namespace it = ormel::archive::iterators;

namespace {
// Both ends are escapers over plain pointers, and the string is built from what they yield. The
// end is found by position, so NUL characters inside the text do not cut it short.
template <class Ch> std::basic_string<Ch> escape(const std::basic_string<Ch>& text) {
  using escaper = it::xml_escape<const Ch*>;
  const Ch* const end = text.data() + text.size();
  return {escaper(text.data()), escaper(end)};
}

// Accepts the first `room` characters, then refuses every one and counts the refusals.
class narrow_buffer : public std::wstreambuf {
public:
  // No put area is set up, so each character written arrives in overflow one at a time, which
  // makes the counts exact.
  explicit narrow_buffer(std::size_t room) : room_(room) {}
  std::wstring accepted;
  int refused = 0;

protected:
  int_type overflow(int_type c) override {
    if (accepted.size() == room_) {
      ++refused;
      // Returning eof reports the failure to the stream, while returning the character below
      // reports success.
      return traits_type::eof();
    }
    accepted += traits_type::to_char_type(c);
    return c;
  }

private:
  std::size_t room_;
};
} // namespace

TEST(xml_escape, replaces_the_five_special_characters_in_narrow_text) {
  // The string with a NUL needs its length of 6 spelled out. The last case shows that text already
  // escaped is escaped once more.
  const std::pair<std::string, std::string> cases[] = {
      {"a<b & \"c\"", "a&lt;b &amp; &quot;c&quot;"},
      {"it's", "it&apos;s"},
      {"x>y", "x&gt;y"},
      {"<<>>", "&lt;&lt;&gt;&gt;"},
      {"&", "&amp;"},
      {"", ""},
      {std::string("\0\x01\t\n\x7F\xE9", 6), std::string("\0\x01\t\n\x7F\xE9", 6)},
      {"&amp;", "&amp;amp;"},
  };
  for (const auto& [text, escaped] : cases)
    EXPECT_EQ(escape(text), escaped) << testing::PrintToString(text);
}

TEST(xml_escape, replaces_them_in_wide_text_and_passes_every_other_code_point) {
  std::wstring text = L"<\u20AC>";
  text += static_cast<wchar_t>(0x1F600);
  text += static_cast<wchar_t>(0x013C);  // its low byte is '<'
  text += static_cast<wchar_t>(0x10026); // and this one's low 16 bits are '&'
  std::wstring expected = L"&lt;\u20AC&gt;";
  // The first three characters are "<", the euro sign and ">"; the three appended ones must come
  // out unchanged.
  expected += text.substr(3);
  EXPECT_EQ(escape(text), expected);
  EXPECT_EQ(escape(std::wstring(L"'\"&")), L"&apos;&quot;&amp;");
}

TEST(xml_escape, positions_inside_an_entity_differ_from_the_next_character) {
  const char text[] = "<a";
  using escaper = it::xml_escape<const char*>;
  escaper i(text);
  const escaper at_a(text + 1);
  std::string seen;
  // One "<" yields four characters, so the iterator stays on it for four steps. If equality
  // ignored the place within the entity, a copy could end too early.
  for (int n = 0; n < 4; ++n, ++i) {
    EXPECT_NE(i, at_a) << n;
    seen += *i;
  }
  EXPECT_EQ(seen, "&lt;");
  EXPECT_EQ(i, at_a);
  EXPECT_EQ(*i, 'a');
}

TEST(xml_escape, writes_to_a_wide_stream_through_ostream_writer) {
  const std::wstring text = L"1 < 2";
  using escaper = it::xml_escape<const wchar_t*>;
  std::wostringstream os;
  std::copy(escaper(text.data()), escaper(text.data() + text.size()),
            it::ostream_writer<wchar_t>(os));
  EXPECT_EQ(os.str(), L"1 &lt; 2");
}

TEST(xml_escape, ostream_writer_drops_everything_after_the_first_refused_character) {
  narrow_buffer buffer(3);
  std::wostream os(&buffer);
  const std::wstring text = L"a&b";
  using escaper = it::xml_escape<const wchar_t*>;
  // The escaped text has seven characters. Three are accepted, "m" is refused, and the last three
  // are not even offered, hence the single refusal. std::copy itself runs to the end, so only the
  // stream's state tells of the loss.
  std::copy(escaper(text.data()), escaper(text.data() + text.size()),
            it::ostream_writer<wchar_t>(os));
  EXPECT_EQ(buffer.accepted, L"a&a");
  EXPECT_EQ(buffer.refused, 1);
  EXPECT_TRUE(os.bad());
}
