// Tests of the XML grammar: tags and their attributes, string content with its references, the
// header, and what each piece leaves in the stream and in the results.
#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/detail/archive_names.hpp>
#include <ormel/archive/detail/basic_xml_grammar.hpp>
#include <ormel/archive/xml_archive_exception.hpp>

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace oa = ormel::archive;
using grammar = oa::basic_xml_grammar<wchar_t>;

namespace {

struct piece {
  bool matched;
  std::wstring rest; // what the stream still holds
};

piece start_tag(grammar& g, const std::wstring& text) {
  std::wistringstream is(text);
  const bool matched = g.parse_start_tag(is);
  is.clear();
  return {matched, std::wstring(std::istreambuf_iterator<wchar_t>(is), {})};
}

piece string_of(grammar& g, const std::wstring& text, std::wstring& s) {
  std::wistringstream is(text);
  const bool matched = g.parse_string(is, s);
  is.clear();
  return {matched, std::wstring(std::istreambuf_iterator<wchar_t>(is), {})};
}

// The code of the archive_exception that init throws (-1 for none), the XML code for an
// xml_archive_exception as 100 + its code.
int init_code(grammar& g, const std::wstring& text) {
  std::wistringstream is(text);
  try {
    g.init(is);
  } catch (const oa::xml_archive_exception& e) {
    return 100 + e.code;
  } catch (const oa::archive_exception& e) {
    return e.code;
  }
  return -1;
}

const std::wstring decl = L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
                          L"<!DOCTYPE ormel_serialization>\n";

} // namespace

TEST(xml_grammar, decodes_entities_and_character_references) {
  grammar g;
  std::wstring s = L"untouched";
  piece p = string_of(g, L"a&amp;b&#65;&#x42;c</x>", s);
  EXPECT_TRUE(p.matched);
  EXPECT_EQ(s, L"a&bABc");
  EXPECT_EQ(p.rest, L"</x>"); // the "<" of the end tag is still there
  // Wide characters are 32 bits: a reference keeps its whole value.
  EXPECT_TRUE(string_of(g, L"&#x1F600;&#1114111;&#xffffffff;&lt;&gt;&apos;&quot;<", s).matched);
  EXPECT_EQ(s, std::wstring(L"\U0001F600\U0010FFFF") + static_cast<wchar_t>(0xFFFFFFFF) + L"<>'\"");
  // White space, line feeds and control characters belong to the text.
  EXPECT_TRUE(string_of(g, L"  two words\n\t\x01<", s).matched);
  EXPECT_EQ(s, L"  two words\n\t\x01");
  p = string_of(g, L"</x>", s);
  EXPECT_TRUE(p.matched);
  EXPECT_EQ(s, L"");
  EXPECT_EQ(p.rest, L"</x>");
}

TEST(xml_grammar, refuses_broken_content) {
  grammar g;
  for (const wchar_t* text : {L"x & y<", L"&amp<", L"&#;<", L"&#x;<", L"&#12<", L"&#4294967296;<",
                              L"&#x100000000;<", L"&#xG;<", L"&nbsp;<", L"no end tag"}) {
    std::wstring s = L"kept";
    EXPECT_FALSE(string_of(g, text, s).matched) << text;
    EXPECT_EQ(s, L"kept") << text;
  }
}

// A content is read in pieces of 16,384 characters: a reference cut by the end of a piece is
// completed by the next one, and a broken one is found at any distance.
TEST(xml_grammar, decodes_contents_longer_than_a_piece) {
  grammar g;
  for (const std::size_t at : {16378u, 16380u, 16383u, 16384u, 32766u, 131070u}) {
    std::wstring text(140000, L'x');
    text.replace(at, 5, L"&amp;");
    text.replace(at - 20, 9, L"&#x1F600;");
    std::wstring expected = text;
    expected.replace(at, 5, L"&");
    expected.replace(at - 20, 9, L"\U0001F600");
    std::wstring s;
    const piece p = string_of(g, text + L"</x>", s);
    EXPECT_TRUE(p.matched) << at;
    EXPECT_EQ(s, expected) << at;
    EXPECT_EQ(p.rest, L"</x>") << at;
    text.replace(at, 5, L"&amp ");
    s = L"kept";
    EXPECT_FALSE(string_of(g, text + L"</x>", s).matched) << at;
    EXPECT_EQ(s, L"kept") << at;
  }
}

TEST(xml_grammar, reads_start_tags_and_their_attributes) {
  grammar g;
  // Any order; a tag split over lines with spaces around "=" and before ">".
  piece p = start_tag(g, L"\n\t<item tracking_level=\"1\"\n  version = \"3\" class_id=\"-2\" >5");
  EXPECT_TRUE(p.matched);
  EXPECT_EQ(p.rest, L"5");
  EXPECT_EQ(g.results.element_name, L"item");
  EXPECT_TRUE(g.results.tracking);
  EXPECT_EQ(g.results.version, 3u);
  EXPECT_EQ(g.results.class_id, -2);
  // The class-id reference fills the class id; object ids and references fill the object id.
  EXPECT_TRUE(start_tag(g, L"<a class_id_reference=\"7\" object_id=\"_4294967295\">").matched);
  EXPECT_EQ(g.results.class_id, 7);
  EXPECT_EQ(g.results.object_id, 4294967295u);
  EXPECT_TRUE(start_tag(g, L"<a object_id_reference=\"_9\" tracking_level=\"0\">").matched);
  EXPECT_EQ(g.results.object_id, 9u);
  EXPECT_FALSE(g.results.tracking);
  // Fields a tag does not mention keep their values, except the class name.
  EXPECT_TRUE(start_tag(g, L"<a class_name=\"a&lt;b&amp;&gt;&quot;\">").matched);
  EXPECT_EQ(g.results.class_name, L"a<b&>&quot;");
  EXPECT_TRUE(start_tag(g, L"<b unknown=\"x y\" _:x-1.2='no'>").matched == false);
  EXPECT_TRUE(start_tag(g, L"<b unknown=\"x y\" _:x-1.2=\"\">").matched);
  EXPECT_EQ(g.results.element_name, L"b");
  EXPECT_EQ(g.results.class_name, L"");
  EXPECT_EQ(g.results.version, 3u);
  EXPECT_EQ(g.results.object_id, 9u);
  EXPECT_EQ(g.results.class_id, 7);
  // Names: letters of the XML classes, "_" or ":" first; nothing above U+FFFF.
  EXPECT_TRUE(start_tag(g, L"<\u00e9l\u0300\u0663\u00b7>").matched);
  EXPECT_EQ(g.results.element_name, L"\u00e9l\u0300\u0663\u00b7");
  EXPECT_TRUE(start_tag(g, L"<\u4e09\u4f53>").matched);
  EXPECT_TRUE(start_tag(g, L"<:a>").matched);
}

TEST(xml_grammar, refuses_start_tags_it_does_not_know) {
  grammar g;
  for (const wchar_t* text : {L"<1a>", L"<-a>", L"<\U0001F600>", L"<a\U0001F600>", L"</a>", L"<a/>",
                              L"< a>", L"<a b=\"&amp;\">", L"<a b=\"<\">", L"<a class_name=\"x>",
                              L"<a version=\"1\"version=\"2\">", L"<a", L""}) {
    EXPECT_FALSE(start_tag(g, text).matched) << text;
  }
  // A known attribute whose value is not its number (overflow included) is taken as one of an
  // unknown kind: accepted, and nothing is stored.
  EXPECT_TRUE(
      start_tag(g, L"<a class_id=\"1\" object_id=\"_1\" version=\"1\" tracking_level=\"1\">")
          .matched);
  for (const wchar_t* text :
       {L"<a class_id=\"2147483648\">", L"<a class_id=\"x\">", L"<a object_id=\"3\">",
        L"<a object_id=\"_-3\">", L"<a version=\"-1\">", L"<a version=\"4294967296\">",
        L"<a tracking_level=\"\">"}) {
    EXPECT_TRUE(start_tag(g, text).matched) << text;
    EXPECT_EQ(g.results.class_id, 1);
    EXPECT_EQ(g.results.object_id, 1u);
    EXPECT_EQ(g.results.version, 1u);
    EXPECT_TRUE(g.results.tracking);
  }
  EXPECT_TRUE(start_tag(g, L"<a class_id=\"-2147483648\" version=\"4294967295\">").matched);
  EXPECT_EQ(g.results.class_id, -2147483647 - 1);
  EXPECT_EQ(g.results.version, 4294967295u);
  EXPECT_TRUE(start_tag(g, L"<a class_id=\"+5\">").matched);
  EXPECT_EQ(g.results.class_id, 5);
}

TEST(xml_grammar, reads_end_tags) {
  grammar g;
  std::wistringstream is(L"\n\t</x.y >\n</a b=\"1\">");
  EXPECT_TRUE(g.parse_end_tag(is));
  EXPECT_EQ(g.results.element_name, L"x.y");
  EXPECT_FALSE(g.parse_end_tag(is));
  is.str(L"");
  is.clear();
  EXPECT_FALSE(g.parse_end_tag(is));
  // A failed stream is a stream error, before anything is read.
  std::wstring s;
  for (int op = 0; op < 3; ++op) {
    std::wistringstream failed(L"<a>");
    failed.setstate(std::ios_base::failbit);
    try {
      if (op == 0)
        g.parse_start_tag(failed);
      else if (op == 1)
        g.parse_end_tag(failed);
      else
        g.parse_string(failed, s);
      ADD_FAILURE() << op;
    } catch (const oa::archive_exception& e) {
      EXPECT_EQ(e.code, oa::archive_exception::stream_failed);
    }
  }
}

TEST(xml_grammar, reads_and_checks_the_header) {
  const std::string sig = oa::ORMEL_ARCHIVE_SIGNATURE();
  const std::wstring signature(sig.begin(), sig.end());
  const std::wstring root = L"<ormel_serialization signature=\"" + signature + L"\" version=\"";
  grammar g;
  EXPECT_EQ(init_code(g, decl + root + L"1\">\n"), -1);
  EXPECT_EQ(g.results.version, 1u);
  EXPECT_EQ(g.results.class_name, signature);
  // Spaced out, single-quoted declaration attributes after the version, a newer version.
  EXPECT_EQ(init_code(g, L" <?xml  version = \"1.0\" encoding='x'?>\n<!DOCTYPE a b>\n"
                         L"<ormel_serialization\n signature = \"" +
                             signature + L"\"\tversion=\"200\" >"),
            -1);
  EXPECT_EQ(g.results.version, 200u);
  const int syntax = 100 + oa::xml_archive_exception::xml_syntax_error;
  const std::wstring broken[] = {
      L"",
      L"<?xml version=\"1.1\"?>",
      L"<?xml version='1.0'?>",
      decl.substr(0, decl.find(L'\n') + 1) + root + L"1\">",
      decl + L"<ormel_serialization version=\"1\" signature=\"" + signature + L"\">",
      decl + L"<ormel_serialization signature=\"" + signature + L"\">",
      decl + root + L"x\">",
      decl + L"<other signature=\"" + signature + L"\" version=\"1\">",
  };
  for (const std::wstring& text : broken)
    EXPECT_EQ(init_code(g, text), syntax) << text;
  // The signature is compared in full.
  const std::wstring prefix = signature.substr(0, signature.size() - 1);
  EXPECT_EQ(
      init_code(g, decl + L"<ormel_serialization signature=\"" + prefix + L"\" version=\"1\">"),
      oa::archive_exception::bad_signature);
  EXPECT_EQ(
      init_code(g, decl + L"<ormel_serialization signature=\"" + signature + L"x\" version=\"1\">"),
      oa::archive_exception::bad_signature);
}

TEST(xml_grammar, winds_up_at_the_closing_root_tag) {
  grammar g;
  std::wistringstream is(L"\n</ormel_serialization>\nafter");
  g.windup(is);
  EXPECT_EQ(std::wstring(std::istreambuf_iterator<wchar_t>(is), {}), L"\nafter");
  std::wistringstream failed(L"</ormel_serialization>");
  failed.setstate(std::ios_base::failbit);
  g.windup(failed); // nothing read, nothing thrown
  failed.clear();
  EXPECT_EQ(failed.peek(), L'<');
}
