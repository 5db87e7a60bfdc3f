// Tests of the XML archives: the document layout byte for byte, attributes, escaping, tag
// names, the header, tag checks, strings, class names, when output reaches the stream, round
// trips through real files, and reading through stream buffers of any kind.
#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/codecvt_null.hpp>
#include <ormel/archive/detail/archive_names.hpp>
#include <ormel/archive/detail/archive_pointer_iserializer.hpp>
#include <ormel/archive/detail/archive_pointer_oserializer.hpp>
#include <ormel/archive/iterators/dataflow_exception.hpp>
#include <ormel/archive/text_woarchive.hpp>
#include <ormel/archive/xml_archive_exception.hpp>
#include <ormel/archive/xml_wiarchive.hpp>
#include <ormel/archive/xml_woarchive.hpp>

#include "archive_object_model.hpp"
#include "conversion_test_support.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

namespace oa = ormel::archive;
using oa::archive_exception;
using oa::xml_archive_exception;
using oa::iterators::dataflow_exception;
using ormel::serialization::make_nvp;

namespace {

// The text an output archive writes when fill(archive) runs on it.
template <class Fill> std::wstring written(Fill fill, unsigned int flags = oa::omit_header) {
  // The stream outlives the archive in the inner block. The archive's destructor still writes the
  // closing root tag, if there is a header, and a last line feed, so the text is complete after
  // that block ends and not before.
  std::wostringstream os;
  {
    oa::xml_woarchive ar(os, flags);
    fill(ar);
  }
  return os.str();
}

// What run throws: an archive_exception's code, an xml_archive_exception's code plus 100, a
// dataflow_exception's code plus 200; -1 when it throws nothing.
template <class Run> int code_of(Run run) {
  // Handlers are tried in order, so the xml_archive_exception handler has to stay ahead of the
  // archive_exception one; a handler for a base class placed first would take the derived
  // exceptions and lose the plus 100. An exception of another type passes through and fails the
  // calling test.
  try {
    run();
  } catch (const xml_archive_exception& e) {
    return 100 + e.code;
  } catch (const archive_exception& e) {
    return e.code;
  } catch (const dataflow_exception& e) {
    return 200 + e.code;
  }
  return -1;
}
// Codes as code_of returns them, with the offset of 100 already added, so tests can compare them
// directly with the result of read.
constexpr int syntax_error = 100 + xml_archive_exception::xml_syntax_error;
constexpr int tag_name_error = 100 + xml_archive_exception::xml_tag_name_error;

// Reads text with load(archive); the code of what it throws.
template <class Load> int read(const std::wstring& text, Load load, unsigned int flags = 0) {
  // Stream and archive are both built inside the callable, so an error thrown by the constructor
  // while it reads the header is turned into a code just like one thrown by load. The archive is
  // also destroyed before -1 is returned, so the wind-up has run by then.
  return code_of([&] {
    std::wistringstream is(text);
    oa::xml_wiarchive ar(is, flags);
    load(ar);
  });
}

// Widens char by char with no conversion, which is right for ASCII text such as the archive
// signature but not for multi-byte text.
std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Takes signature and version from the library, so the expected text follows when they change. It
// ends with the line feed after the root start tag, so the text of the first item can be appended
// directly.
std::wstring header() {
  return L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
         L"<!DOCTYPE ormel_serialization>\n"
         L"<ormel_serialization signature=\"" +
         wide(oa::ORMEL_ARCHIVE_SIGNATURE()) + L"\" version=\"" +
         std::to_wstring(oa::ORMEL_ARCHIVE_VERSION()) + L"\">\n";
}

// Registered below as object_serializable, so its elements carry no class_id, tracking_level or
// version attributes. That is why the example document can show a bare <b>.
struct holder {
  int c = 0;
  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    ar& ORMEL_SERIALIZATION_NVP(c);
  }
};

// Keeps the default implementation level, so class information goes with it, including the version
// 3 set below. The value 99 in seen matches no version used in these tests, so a test can tell
// that serialize ran and what it was handed.
struct versioned {
  int x = 0;
  unsigned int seen = 99;
  template <class Archive> void serialize(Archive& ar, const unsigned int version) {
    ar& ORMEL_SERIALIZATION_NVP(x);
    seen = version;
  }
};

const std::wstring example_body = L"<a>5</a>\n<b>\n\t<c>7</c>\n</b>\n";

// Writes its second member, then throws.
struct half_saved {
  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    int c = 1;
    ar& ORMEL_SERIALIZATION_NVP(c);
    throw std::runtime_error("stop");
  }
};

// Takes the first room characters and refuses the rest.
class short_buffer : public std::wstreambuf {
public:
  // The class never sets up a put area, so each character written to the stream ends up in
  // overflow and room is counted exactly.
  explicit short_buffer(std::size_t room) : room_(room) {}
  std::wstring text;

protected:
  int_type overflow(int_type c) override {
    // Returning eof tells the stream that the character was refused, and the stream then sets its
    // badbit. The text collected so far stays as it is.
    if (traits_type::eq_int_type(c, traits_type::eof()) || text.size() == room_)
      return traits_type::eof();
    text += traits_type::to_char_type(c);
    return c;
  }

private:
  std::size_t room_;
};

// Hands out its text step characters at a time, as a pipe or a file buffer does; with step 0 it
// has no get area and hands out one character per call.
class trickling_buffer : public std::wstreambuf {
public:
  trickling_buffer(std::wstring text, std::size_t step) : text_(std::move(text)), step_(step) {}

protected:
  // Offers the next character without consuming it. With a step above 0 it exposes a new piece of
  // the text as the get area once the last one is used up; with step 0 it leaves at_ alone, so
  // repeated peeks see the same character.
  int_type underflow() override {
    if (gptr() != egptr())
      return traits_type::to_int_type(*gptr());
    if (at_ == text_.size())
      return traits_type::eof();
    if (step_ == 0)
      return traits_type::to_int_type(text_[at_]);
    wchar_t* const first = &text_[at_];
    // The last piece may be shorter than step: a text of 5 characters with step 3 comes as 3 and
    // then 2. From here on at_ marks the end of the exposed piece, so first has to be taken before
    // it moves.
    at_ += std::min(step_, text_.size() - at_);
    setg(first, first, &text_[0] + at_);
    return traits_type::to_int_type(*first);
  }
  // The base class version calls underflow and then advances the get pointer, which needs a get
  // area. With step 0 there is none, so the character is consumed here by moving at_.
  int_type uflow() override {
    if (step_ != 0)
      return std::wstreambuf::uflow();
    return at_ == text_.size() ? traits_type::eof() : traits_type::to_int_type(text_[at_++]);
  }

private:
  std::wstring text_;
  std::size_t step_;
  // Index of the first character not yet exposed in a get area or, with step 0, not yet consumed.
  std::size_t at_ = 0;
};

} // namespace

// Version 3 is what the writer puts into the version attribute and the highest version the reader
// accepts: stored version 2 loads below, stored version 4 is refused.
ORMEL_CLASS_VERSION(versioned, 3)
ORMEL_CLASS_IMPLEMENTATION(holder, ormel::serialization::object_serializable)

TEST(xml_archive, lays_out_the_document) {
  holder b;
  b.c = 7;
  const auto fill = [&](auto& ar) { ar << make_nvp("a", 5) << make_nvp("b", b); };
  // With flags 0 the header and the closing root tag frame the items. With omit_header both are
  // missing and just the last line feed remains.
  EXPECT_EQ(written(fill, 0), header() + example_body + L"</ormel_serialization>\n\n");
  EXPECT_EQ(written(fill), example_body + L"\n");
  // An end tag follows its content unless a child or binary data came before it; a null
  // name writes no element.
  EXPECT_EQ(
      written([](auto& ar) {
        ar.save_start("outer");
        ar.save_start("inner");
        ar.save_start("leaf");
        ar.save_end("leaf");
        ar.save_end("inner");
        // The null pair leaves the depth alone too: s is indented by one tab, as a direct child of
        // outer.
        ar.save_start(nullptr);
        ar << make_nvp("s", std::string());
        ar.save_end(nullptr);
        ar.save_start("bin");
        // Two bytes are 16 bits, which take three base64 characters and one "=" of padding, hence
        // TWE=.
        ar.save_binary("Ma", 2);
        ar.save_end("bin");
        ar.save_end("outer");
      }),
      L"<outer>\n\t<inner>\n\t\t<leaf></leaf>\n\t</inner>\n\t<s></s>\n\t<bin>\nTWE=\n\t</bin>\n"
      L"</outer>\n\n");
  // Base64 lines of 72 characters; an empty block writes nothing.
  const std::string bytes(55, 'x');
  // 54 of the 55 bytes fill the first line, since 54 / 3 * 4 = 72 characters. The one byte left
  // over becomes eA== on a second line.
  const std::wstring text = written([&](auto& ar) {
    ar.save_start("b");
    ar.save_binary(bytes.data(), bytes.size());
    ar.save_end("b");
    ar.save_start("e");
    ar.save_binary("", 0);
    ar.save_end("e");
  });
  EXPECT_EQ(text.substr(0, 4), L"<b>\n");
  // The offset 4 skips "<b>" and its line feed, so the line break is expected at index 76, right
  // after the 72 characters.
  EXPECT_EQ(text.substr(4 + 72, 1), L"\n");
  EXPECT_EQ(text.substr(4 + 73), L"eA==\n</b>\n<e>\n</e>\n\n");
}

TEST(xml_archive, writes_the_bookkeeping_as_attributes) {
  char name[] = "ns::a<b>";
  EXPECT_EQ(written([&](auto& ar) {
              ar.save_start("x");
              // save_start leaves the start tag open, so each save_override call can add its
              // attribute to it; the ">" appears when content or the end tag follows. Object ids
              // are written with a leading "_" because an XML ID may not start with a digit. The
              // null class name adds no attribute.
              ar.save_override(oa::class_id_type(2));
              ar.save_override(oa::class_id_optional_type(1));
              ar.save_override(oa::class_id_reference_type(-1));
              ar.save_override(oa::object_id_type(3));
              ar.save_override(oa::object_reference_type(4294967295u));
              ar.save_override(oa::tracking_type(true));
              ar.save_override(oa::version_type(4294967295u));
              ar.save_override(oa::class_name_type(name));
              ar.save_override(oa::class_name_type(nullptr));
              ar.save_end("x");
            }),
            L"<x class_id=\"2\" class_id=\"1\" class_id_reference=\"-1\" object_id=\"_3\" "
            L"object_id_reference=\"_4294967295\" tracking_level=\"1\" version=\"4294967295\" "
            L"class_name=\"ns::a&lt;b&gt;\"></x>\n\n");
  // A class's information goes into the start tag of its item, the first time only.
  versioned v;
  v.x = 8;
  EXPECT_EQ(written([&](auto& ar) { ar << make_nvp("v", v) << make_nvp("w", v); }),
            L"<v class_id=\"0\" tracking_level=\"0\" version=\"3\">\n\t<x>8</x>\n</v>\n"
            L"<w>\n\t<x>8</x>\n</w>\n\n");
}

TEST(xml_archive, escapes_strings) {
  EXPECT_EQ(written([](auto& ar) { ar << make_nvp("w", std::wstring(L"a<b")); }),
            L"<w>a&lt;b</w>\n\n");
  EXPECT_EQ(written([](auto& ar) {
              // In the "C" locale the byte E9 becomes the character U+00E9. The five markup
              // characters turn into entities, while the line feed is written as it is.
              ar << make_nvp("n", std::string("<>&\"' \xe9\n"));
              ar.save_start("p");
              // Closes the pending start tag, so that the two plain save calls that follow write
              // element content. Both go into the same element with nothing between them.
              ar.end_preamble();
              ar.save("c");
              ar.save(L"\U0001F600&");
              ar.save_end("p");
            }),
            L"<n>&lt;&gt;&amp;&quot;&apos; \u00e9\n</n>\n<p>c\U0001F600&amp;</p>\n\n");
  // A narrow string with a NUL byte cannot become XML text.
  EXPECT_EQ(code_of([] {
              std::wostringstream os;
              oa::xml_woarchive ar(os);
              // The length is passed so that the string really holds three characters; built from
              // the literal alone it would stop at the NUL.
              ar << make_nvp("n", std::string("a\0b", 3));
            }),
            200 + dataflow_exception::bad_mb_conversion);
}

TEST(xml_archive, checks_element_names) {
  for (const char* name : {"my_item", "x-1.2", "_", "A9", "\xc3\xa9t\xc3\xa9"})
    EXPECT_EQ(code_of([&] { written([&](auto& ar) { ar << make_nvp(name, 1); }); }), -1) << name;
  // Names the reader could not read back are refused as well: empty ones, and ones that start
  // with a digit, "-" or ".".
  for (const char* name : {"my item", "a<b", "a:b", "a/", "", "1a", "-a", ".a"}) {
    // This does not go through written, because the stream has to be looked at after the
    // exceptions were caught, and both the start and the end tag are tried on the same archive.
    std::wostringstream os;
    {
      oa::xml_woarchive ar(os, oa::omit_header);
      ar.save_start("outer");
      EXPECT_EQ(code_of([&] { ar << make_nvp(name, 1); }), tag_name_error) << name;
      EXPECT_EQ(code_of([&] { ar.save_end(name); }), tag_name_error) << name;
    }
    // The start tag of outer still lacks its ">": a refused name is detected before the pending
    // tag is closed. The line feed comes from the archive's destructor.
    EXPECT_EQ(os.str(), L"<outer\n") << name; // nothing of the element was written
  }
}

TEST(xml_archive, reports_failed_streams) {
  std::wostringstream os;
  os.setstate(std::ios_base::badbit);
  EXPECT_EQ(code_of([&] { oa::xml_woarchive ar(os); }), archive_exception::stream_failed);
  EXPECT_EQ(code_of([&] {
              std::wostringstream out;
              oa::xml_woarchive ar(out);
              // The header is already out by now, so the error has to come from writing the item
              // and not from the constructor.
              out.setstate(std::ios_base::failbit);
              ar << make_nvp("a", 1);
            }),
            archive_exception::stream_failed);
  // A stream that fails along the way gets no closing root tag, and destruction is quiet.
  std::wostringstream out;
  {
    oa::xml_woarchive ar(out);
    out.setstate(std::ios_base::failbit);
  }
  out.clear();
  EXPECT_EQ(out.str(), header());
}

TEST(xml_archive, hands_its_output_to_the_stream_item_by_item) {
  // Between items the stream holds everything written.
  std::wostringstream os;
  {
    oa::xml_woarchive ar(os);
    EXPECT_EQ(os.str(), header());
    ar << make_nvp("a", 5);
    EXPECT_EQ(os.str(), header() + L"<a>5</a>\n");
    // An item that throws leaves what it wrote, and its exception passes on unchanged.
    EXPECT_THROW(ar << make_nvp("h", half_saved()), std::runtime_error);
    // The 9 skips the first item, "<a>5</a>" and its line feed. The text stops after </c>, because
    // the exception left serialize before the end tag of h was due.
    EXPECT_EQ(os.str().substr(header().size() + 9), L"<h class_id=\"0\" tracking_level=\"0\" "
                                                    L"version=\"0\">\n\t<c>1</c>");
  }
  // A stream that refuses part of an item fails that item.
  short_buffer buffer(3);
  std::wostream out(&buffer);
  {
    oa::xml_woarchive ar(out, oa::omit_header);
    EXPECT_EQ(code_of([&] { ar << make_nvp("a", 5); }), archive_exception::stream_failed);
  }
  EXPECT_TRUE(out.bad());
  EXPECT_EQ(buffer.text, L"<a>");
}

TEST(xml_archive, encodes_files_as_utf8_unless_the_locale_is_kept) {
  conversion_test::scratch_file file;
  // One character of two UTF-8 bytes and two of four bytes, the last being the highest code point
  // Unicode has.
  const std::wstring text = L"\u00fc\U0001F600\U0010FFFF";
  {
    std::wofstream os(file.path());
    oa::xml_woarchive ar(os);
    ar << make_nvp("s", text);
  }
  const std::string utf8 = "<s>\xc3\xbc\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf</s>\n";
  EXPECT_NE(file.bytes().find(utf8), std::string::npos);
  std::wstring back;
  {
    std::wifstream is(file.path());
    oa::xml_wiarchive ar(is);
    ar >> make_nvp("s", back);
  }
  EXPECT_EQ(back, text);
  // keep_locale: the stream's own conversion, here raw four-byte units.
  const std::locale raw(std::locale::classic(), new oa::codecvt_null<wchar_t>);
  {
    std::wofstream os;
    // The locale is set before the file is opened, so that the first character already goes
    // through the raw conversion.
    os.imbue(raw);
    os.open(file.path());
    oa::xml_woarchive ar(os, oa::keep_locale | oa::omit_header);
    ar << make_nvp("s", std::wstring(L"\u00fc"));
    EXPECT_TRUE(std::has_facet<oa::codecvt_null<wchar_t>>(os.getloc()));
  }
  // Three characters of four bytes each, lowest byte first, so these expectations hold where
  // wchar_t has 32 bits and the machine is little-endian. The lengths are given because the
  // literals contain NUL bytes.
  EXPECT_EQ(file.bytes().substr(0, 12), std::string("<\0\0\0s\0\0\0>\0\0\0", 12));
  EXPECT_EQ(file.bytes().substr(12, 4), std::string("\xfc\0\0\0", 4));
}

TEST(xml_archive, reads_the_example_document) {
  std::wistringstream is(header() + example_body + L"</ormel_serialization>\n\n");
  int a = 0;
  holder b;
  {
    oa::xml_wiarchive ar(is);
    ar >> make_nvp("a", a) >> make_nvp("b", b);
    // The reader stops right after the ">" of an outermost item and takes nothing beyond it, so
    // the caller sees the line feed that follows </b>.
    EXPECT_EQ(is.peek(), L'\n');
  }
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b.c, 7);
  // Destruction consumed the closing root tag up to its ">".
  EXPECT_EQ(std::wstring(std::istreambuf_iterator<wchar_t>(is), {}), L"\n\n");
}

TEST(xml_archive, checks_end_tags_below_the_outermost_item) {
  holder b;
  const auto load = [&](auto& ar) { ar >> make_nvp("b", b); };
  EXPECT_EQ(read(L"<b><c>7</c></b>", load, oa::omit_header), -1);
  EXPECT_EQ(read(L"<b><c>7</b></b>", load, oa::omit_header), archive_exception::stream_failed);
  // The whole name is compared: "cc" begins with "c" and still does not match.
  EXPECT_EQ(read(L"<b><c>7</cc></b>", load, oa::omit_header), archive_exception::stream_failed);
  EXPECT_EQ(read(L"<b><c>7</b></b>", load, oa::omit_header | oa::skip_tag_check), -1);
  EXPECT_EQ(read(L"<b><c>7</c></x>", load, oa::omit_header), -1); // the outermost item
  // Start tags, end tags and numbers that do not parse.
  for (const wchar_t* text : {L"", L"b><c>7</c></b>", L"<b><c>7<c></b>", L"<b><c>7</c></b",
                              L"<b><c>x</c></b>", L"<b><c>7 8</c></b>", L"<b></b>"})
    EXPECT_EQ(read(text, load, oa::omit_header), archive_exception::stream_failed) << text;
}

TEST(xml_archive, reads_strings_as_they_stand) {
  std::wstring ws;
  std::string s;
  EXPECT_EQ(
      read(
          L"<s>  two words\n</s>", [&](auto& ar) { ar >> make_nvp("s", ws); }, oa::omit_header),
      -1);
  // Leading spaces and the line feed at the end belong to the value; nothing is trimmed.
  EXPECT_EQ(ws, L"  two words\n");
  EXPECT_EQ(
      read(
          L"<s>a&amp;&#xe9;&#255;</s>", [&](auto& ar) { ar >> make_nvp("s", s); }, oa::omit_header),
      -1);
  EXPECT_EQ(s, "a&\xe9\xff");
  EXPECT_EQ(read(
                L"<s>a & b</s>", [&](auto& ar) { ar >> make_nvp("s", ws); }, oa::omit_header),
            syntax_error);
  // In the "C" locale a character above U+00FF has no narrow form.
  EXPECT_EQ(read(
                L"<s>&#x1F600;</s>", [&](auto& ar) { ar >> make_nvp("s", s); }, oa::omit_header),
            200 + dataflow_exception::bad_mb_conversion);
  // A bare wchar_t pointer carries no length, so the caller must provide room for the text and its
  // terminator, here 4 + 1. Filling the buffer with x proves that the terminator was written by
  // load.
  wchar_t buffer[5] = {L'x', L'x', L'x', L'x', L'x'};
  EXPECT_EQ(read(
                L"abcd<", [&](auto& ar) { ar.load(buffer); }, oa::omit_header),
            -1);
  EXPECT_EQ(std::wstring(buffer, 5), std::wstring(L"abcd\0", 5));
  char bytes[3];
  EXPECT_EQ(read(
                L"<a>abc</a>", [&](auto& ar) { ar >> make_nvp("a", bytes); }, oa::omit_header),
            -1);
  EXPECT_EQ(std::string(bytes, 3), "abc"); // fills the array, no NUL
  EXPECT_EQ(read(
                L"<a>abcd</a>", [&](auto& ar) { ar >> make_nvp("a", bytes); }, oa::omit_header),
            archive_exception::array_too_short);
  // Wide arrays follow the same rule as the narrow one above: three characters do not fit into two
  // places.
  wchar_t two[2];
  EXPECT_EQ(read(
                L"<a>abc</a>", [&](auto& ar) { ar >> make_nvp("a", two); }, oa::omit_header),
            archive_exception::array_too_short);
}

TEST(xml_archive, round_trips_narrow_bytes_in_the_process_locale) {
  // The bytes 1 to 255. Zero is left out because a narrow string with a NUL cannot be written.
  std::string all;
  for (int c = 1; c < 256; ++c)
    all += static_cast<char>(c);
  const auto round_trip = [](const std::string& s) {
    std::wstringstream io;
    {
      oa::xml_woarchive ar(io);
      ar << make_nvp("s", s);
    }
    std::string back;
    // Reads from the same stream after the writer was destroyed, so the closing root tag is in
    // place when this archive winds up.
    oa::xml_wiarchive ar(io);
    ar >> make_nvp("s", back);
    return back;
  };
  EXPECT_EQ(round_trip(all), all);
  conversion_test::ctype_locale utf8("C.UTF-8");
  if (!utf8.active())
    GTEST_SKIP() << "no C.UTF-8 locale";
  EXPECT_EQ(round_trip("gr\xc3\xbc\xc3\x9f \xf0\x9f\x98\x80"),
            "gr\xc3\xbc\xc3\x9f \xf0\x9f\x98\x80");
  // The byte FF occurs nowhere in UTF-8, so it cannot be converted to a character in this locale,
  // although it passed in the "C" locale above.
  EXPECT_EQ(code_of([&] { round_trip("\xff"); }), 200 + dataflow_exception::bad_mb_conversion);
}

TEST(xml_archive, limits_class_names_to_127_bytes) {
  // The text ends with the start tag, since nothing but its attribute is read. The name lands
  // directly in buffer, which class_name_type merely wraps.
  const auto load_name = [](const std::wstring& name, char* buffer) {
    return read(
        L"<x class_name=\"" + name + L"\">",
        [&](auto& ar) {
          ar.load_start("x");
          oa::class_name_type t(buffer);
          ar.load_override(t);
        },
        oa::omit_header);
  };
  char buffer[oa::class_name_type::max_size];
  EXPECT_EQ(load_name(std::wstring(127, L'n'), buffer), -1);
  EXPECT_EQ(std::string(buffer), std::string(127, 'n'));
  EXPECT_EQ(load_name(L"a&lt;b&quot;", buffer), -1);
  EXPECT_STREQ(buffer, "a<b&quot;");
  EXPECT_EQ(load_name(std::wstring(128, L'n'), buffer), archive_exception::class_name_overflow);
  conversion_test::ctype_locale utf8("C.UTF-8");
  if (!utf8.active())
    GTEST_SKIP() << "no C.UTF-8 locale";
  // 43 characters of three bytes each no longer fit.
  EXPECT_EQ(load_name(std::wstring(42, L'\u4e09'), buffer), -1);
  // The limit counts bytes after conversion, not characters: 42 * 3 = 126 fits within 127, while
  // 43 * 3 = 129 does not.
  EXPECT_EQ(std::strlen(buffer), 126u);
  EXPECT_EQ(load_name(std::wstring(43, L'\u4e09'), buffer), archive_exception::class_name_overflow);
}

TEST(xml_archive, checks_the_header) {
  int n = 0;
  const auto load = [&](auto& ar) { ar >> make_nvp("n", n); };
  EXPECT_EQ(read(header() + L"<n>5</n>\n</ormel_serialization>\n", load), -1);
  EXPECT_EQ(n, 5);
  // A newer library version opens: the class versions decide what can be read.
  std::wstring newer = header();
  // rfind is needed because the XML declaration has a version attribute too, and it comes first.
  // The 9 is the length of version=" and a single character is replaced, so the library's own
  // version must have one digit for the result to read 200.
  newer.replace(newer.rfind(L"version=\"") + 9, 1, L"200");
  unsigned int library_version = 0;
  EXPECT_EQ(read(newer + L"<n>6</n>",
                 [&](auto& ar) {
                   library_version = ar.get_library_version();
                   load(ar);
                 }),
            -1);
  EXPECT_EQ(library_version, 200u);
  EXPECT_EQ(n, 6);
  std::wstring wrong = header();
  // Flips the lowest bit of the signature's second character: the 12 skips the 11 characters of
  // signature=" and one more. The header stays well formed, so the error is about the signature
  // and not the syntax.
  wrong[wrong.find(L"signature=\"") + 12] ^= 1;
  EXPECT_EQ(read(wrong, load), archive_exception::bad_signature);
  // 40 characters end inside the XML declaration, in the middle of the word standalone.
  EXPECT_EQ(read(header().substr(0, 40), load), syntax_error);
  EXPECT_EQ(read(L"", load), syntax_error);
  EXPECT_STREQ(xml_archive_exception(xml_archive_exception::xml_syntax_error).what(),
               "unrecognized XML syntax");
}

TEST(xml_archive, hands_the_stored_class_version_to_serialize) {
  versioned v;
  const auto load = [&](auto& ar) { ar >> make_nvp("v", v); };
  EXPECT_EQ(read(L"<v class_id=\"0\" tracking_level=\"0\" version=\"2\"><x>4</x></v>", load,
                 oa::omit_header),
            -1);
  EXPECT_EQ(v.seen, 2u);
  EXPECT_EQ(v.x, 4);
  EXPECT_EQ(read(L"<v class_id=\"0\" tracking_level=\"0\" version=\"4\"><x>4</x></v>", load,
                 oa::omit_header),
            archive_exception::class_version_error);
  // A tracked object carries the next object id; any other id is a pointer conflict.
  EXPECT_EQ(
      read(L"<v class_id=\"0\" tracking_level=\"1\" version=\"1\" object_id=\"_0\"><x>5</x></v>",
           load, oa::omit_header),
      -1);
  // The tracking level stored in the archive decides: versioned is written with level 0 by
  // default, but a stored 1 makes the reader check the object id, which starts at 0 for the first
  // object.
  EXPECT_EQ(v.x, 5);
  EXPECT_EQ(
      read(L"<v class_id=\"0\" tracking_level=\"1\" version=\"1\" object_id=\"_3\"><x>5</x></v>",
           load, oa::omit_header),
      archive_exception::pointer_clash);
}

TEST(xml_archive, reads_binary_blocks) {
  // The string must have its full size beforehand, because load_binary fills memory of the size it
  // is told and the block itself does not state its length.
  std::string back(55, '\0');
  const std::string bytes(55, 'x');
  std::wstringstream io;
  {
    oa::xml_woarchive ar(io);
    ar.save_start("b");
    ar.save_binary(bytes.data(), bytes.size());
    ar.save_end("b");
  }
  EXPECT_EQ(code_of([&] {
              oa::xml_wiarchive ar(io);
              ar.load_start("b");
              ar.load_binary(&back[0], back.size());
              ar.load_end("b");
            }),
            -1);
  EXPECT_EQ(back, bytes);
  EXPECT_EQ(read(
                L"<b>\nT*==\n</b>",
                [&](auto& ar) {
                  ar.load_start("b");
                  // "*" is not in the base64 alphabet, so decoding throws here and no load_end is
                  // needed.
                  ar.load_binary(&back[0], 2);
                },
                oa::omit_header),
            200 + dataflow_exception::not_base64_char);
}

TEST(xml_archive, round_trips_an_object_model_through_files) {
  const model::directory original = model::sample_directory();
  conversion_test::scratch_file file;
  {
    std::wofstream os(file.path());
    oa::xml_woarchive ar(os);
    ar << make_nvp("directory", original) << make_nvp("again", original.people[1]);
  }
  // Reads the same file once with each reader type. Each archive lives in its own branch, so it
  // has wound up before the rest of the stream is examined.
  for (int naked = 0; naked < 2; ++naked) {
    model::directory loaded;
    model::person again;
    std::wifstream is(file.path());
    if (naked) {
      oa::naked_xml_wiarchive ar(is);
      ar >> make_nvp("directory", loaded) >> make_nvp("again", again);
    } else {
      oa::xml_wiarchive ar(is);
      ar >> make_nvp("directory", loaded) >> make_nvp("again", again);
    }
    EXPECT_TRUE(loaded == original);
    EXPECT_TRUE(again == original.people[1]);
    EXPECT_EQ(loaded.people[2].loaded_version, 2u);
    // The wind-up read the closing root tag; only the line feeds after it are left.
    EXPECT_EQ(std::wstring(std::istreambuf_iterator<wchar_t>(is), {}), L"\n\n");
  }
  const std::string bytes = file.bytes();
  // The closing root tag has 22 characters and two line feeds follow, so a last match at size - 24
  // means that nothing comes after them.
  EXPECT_EQ(bytes.rfind("</ormel_serialization>\n\n"), bytes.size() - 24);
  EXPECT_NE(bytes.find("<a.city>M\xc3\xbcnchen</a.city>"), std::string::npos);
}

// Through a stream buffer that refills in small steps or has no get area, a document and every
// cut of it read as from a string stream: the same values or the same error, the same stream
// state, and the same characters left for the caller.
TEST(xml_archive, reads_alike_through_any_stream_buffer) {
  const model::directory original = model::sample_directory();
  const std::wstring text =
      written([&](auto& ar) { ar << make_nvp("directory", original); }, 0) + L"after";
  struct outcome {
    int code;
    std::ios_base::iostate state;
    std::wstring rest;
    bool same_values;
  };
  // The archive is destroyed inside code_of, so the state and the rest of the text include the
  // effects of its wind-up. The state is taken before clear wipes it.
  const auto load = [&](std::wistream& is) {
    model::directory loaded;
    const int code = code_of([&] {
      oa::xml_wiarchive ar(is);
      ar >> make_nvp("directory", loaded);
    });
    const auto state = is.rdstate();
    is.clear();
    return outcome{code, state, std::wstring(std::istreambuf_iterator<wchar_t>(is), {}),
                   loaded == original};
  };
  // Cuts at each position up to 400, where header and first tags lie, and then at every 97th
  // character to keep the run short.
  for (std::size_t cut = 0; cut <= text.size(); cut += cut < 400 ? 1 : 97) {
    std::wistringstream in_memory(text.substr(0, cut));
    const outcome expected = load(in_memory);
    for (const std::size_t step : {0, 1, 3, 64}) {
      trickling_buffer buffer(text.substr(0, cut), step);
      std::wistream is(&buffer);
      const outcome got = load(is);
      EXPECT_EQ(got.code, expected.code) << cut << " " << step;
      EXPECT_EQ(got.state, expected.state) << cut << " " << step;
      EXPECT_EQ(got.rest, expected.rest) << cut << " " << step;
      EXPECT_EQ(got.same_values, expected.same_values) << cut << " " << step;
    }
  }
  // The loop compares results with each other, so it would also pass if all loads failed alike.
  // This shows that the uncut document really loads and that the text after the archive is left to
  // the caller.
  std::wistringstream whole(text);
  const outcome full = load(whole);
  EXPECT_EQ(full.code, -1);
  EXPECT_TRUE(full.same_values);
  EXPECT_EQ(full.rest, L"\n\nafter");
}

namespace {

using saver = oa::detail::pointer_oserializer<oa::xml_woarchive, versioned>;
using loader = oa::detail::pointer_iserializer<oa::xml_wiarchive, versioned>;

} // namespace

TEST(xml_archive, keeps_a_pointer_serializer_registry_per_archive_type) {
  const auto& eti =
      ormel::serialization::extended_type_info_typeid<versioned>::get_const_instance();
  using oa::detail::archive_pointer_iserializer;
  using oa::detail::archive_pointer_oserializer;
  {
    // Constructing a pointer serializer enters it into the registry of its archive type under the
    // type's extended_type_info, and destroying it takes it out again. The registry hands back the
    // object's own address, so an entry must not outlive the object.
    saver out;
    loader in;
    EXPECT_EQ(archive_pointer_oserializer<oa::xml_woarchive>::find(eti), &out);
    EXPECT_EQ(archive_pointer_oserializer<oa::text_woarchive>::find(eti), nullptr);
    EXPECT_EQ(archive_pointer_iserializer<oa::xml_wiarchive>::find(eti), &in);
    // naked_xml_wiarchive reads the same format but is a separate archive type, so it has a
    // registry of its own and finds nothing.
    EXPECT_EQ(archive_pointer_iserializer<oa::naked_xml_wiarchive>::find(eti), nullptr);
  }
  EXPECT_EQ(archive_pointer_oserializer<oa::xml_woarchive>::find(eti), nullptr);
  EXPECT_EQ(archive_pointer_iserializer<oa::xml_wiarchive>::find(eti), nullptr);
}
