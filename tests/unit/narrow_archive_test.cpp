// Tests of the narrow text and XML archives: their layouts byte for byte, UTF-8 strings,
// hostile lengths and broken sequences, round trips through real files, and the files that the
// narrow and the wide archives read of each other.
#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/binary_iarchive.hpp>
#include <ormel/archive/binary_oarchive.hpp>
#include <ormel/archive/detail/utf8_codecvt_facet.hpp>
#include <ormel/archive/iterators/dataflow_exception.hpp>
#include <ormel/archive/text_iarchive.hpp>
#include <ormel/archive/text_oarchive.hpp>
#include <ormel/archive/text_wiarchive.hpp>
#include <ormel/archive/text_woarchive.hpp>
#include <ormel/archive/xml_archive_exception.hpp>
#include <ormel/archive/xml_iarchive.hpp>
#include <ormel/archive/xml_oarchive.hpp>
#include <ormel/archive/xml_wiarchive.hpp>
#include <ormel/archive/xml_woarchive.hpp>

#include "archive_object_model.hpp"
#include "conversion_test_support.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace oa = ormel::archive;
using oa::archive_exception;
using oa::xml_archive_exception;
using oa::iterators::dataflow_exception;
using ormel::serialization::make_nvp;

namespace {

// A small object model whose layout the tests and the documentation show byte for byte.
struct place {
  std::string name;
  std::wstring city;
  int zip = 0;
  double lat = 0;
  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    ar& ORMEL_SERIALIZATION_NVP(name) & ORMEL_SERIALIZATION_NVP(city) &
        ORMEL_SERIALIZATION_NVP(zip) & ORMEL_SERIALIZATION_NVP(lat);
  }
  bool operator==(const place& o) const {
    return name == o.name && city == o.city && zip == o.zip && lat == o.lat;
  }
};

const place cafe{"Caf\xc3\xa9 <1>", L"M\u00fcnchen \U0001F600", 80331, 48.5};

// The bytes an output archive writes when fill(archive) runs on it.
template <class OArchive, class Fill> std::string written(Fill fill, unsigned int flags = 0) {
  std::ostringstream os;
  {
    OArchive ar(os, flags);
    fill(ar);
  }
  return os.str();
}

// What run throws: an archive_exception's code, an xml_archive_exception's code plus 100, a
// dataflow_exception's code plus 200; -1 when it throws nothing.
template <class Run> int code_of(Run run) {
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
constexpr int stream_error = archive_exception::stream_failed;
constexpr int bad_utf8 = 200 + dataflow_exception::bad_mb_conversion;

template <class IArchive, class T>
int load_code(const std::string& bytes, T&& t, unsigned int flags = oa::omit_header) {
  return code_of([&] {
    std::istringstream is(bytes);
    IArchive ar(is, flags);
    ar >> t;
  });
}

const char text_place[] = "13 ormel_archive 1 0 0 9 Caf\xc3\xa9 <1> 9 M\xc3\xbcnchen "
                          "\xf0\x9f\x98\x80 80331 48.5\n";
const char xml_place[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
                         "<!DOCTYPE ormel_serialization>\n"
                         "<ormel_serialization signature=\"ormel_archive\" version=\"1\">\n"
                         "<place class_id=\"0\" tracking_level=\"0\" version=\"0\">\n"
                         "\t<name>Caf\xc3\xa9 &lt;1&gt;</name>\n"
                         "\t<city>M\xc3\xbcnchen \xf0\x9f\x98\x80</city>\n"
                         "\t<zip>80331</zip>\n"
                         "\t<lat>48.5</lat>\n"
                         "</place>\n"
                         "</ormel_serialization>\n\n";

// A wide stream that reads and writes UTF-8 files, the form in which the wide text archive
// shares files with the narrow one.
template <class Stream> void imbue_utf8(Stream& s) {
  s.imbue(std::locale(std::locale::classic(), new oa::detail::utf8_codecvt_facet));
}

// The shared object model with narrow strings in ASCII, the data that every pair of text and
// XML archives shares.
model::directory ascii_directory() {
  model::directory d = model::sample_directory();
  for (model::person& p : d.people) {
    p.name = "Zoe  d'Arc <&> \"quoted\"";
    p.tags[3] = "\x7f\x01";
    p.code[2] = 'e';
  }
  return d;
}

} // namespace

TEST(narrow_text_archive, lays_out_a_small_object_model) {
  EXPECT_EQ(written<oa::text_oarchive>([](auto& ar) { ar << cafe; }), text_place);
  place back;
  std::istringstream is(text_place);
  oa::text_iarchive ar(is);
  ar >> back;
  EXPECT_TRUE(back == cafe);
}

TEST(narrow_text_archive, lays_out_tokens_as_the_wide_archive_does) {
  const auto narrow = [](auto fill) { return written<oa::text_oarchive>(fill, oa::omit_header); };
  EXPECT_EQ(narrow([](auto& ar) { ar << 5 << -1 << std::string() << 7; }), "5 -1 0  7\n");
  EXPECT_EQ(narrow([](auto& ar) { ar << std::string("a b\nc") << 'x' << L'\u00e9'; }),
            "5 a b\nc 120 233\n");
  // A wide string's length counts characters; its characters are UTF-8.
  EXPECT_EQ(narrow([](auto& ar) { ar << std::wstring(L"\U0001F600!") << 1.5; }),
            "2 \xf0\x9f\x98\x80! 1.5\n");
  EXPECT_EQ(narrow([](auto& ar) { ar << "c string" << L"wide"; }), "8 c string 4 wide\n");
  EXPECT_EQ(narrow([](auto& ar) {
              ar << 1;
              ar.save_binary("Man", 3);
              ar << 2;
            }),
            "1\n\nTWFu\n2\n");
  // A narrow string's bytes go as they are, whatever they are.
  std::string all;
  for (int c = 0; c < 256; ++c)
    all += static_cast<char>(c);
  EXPECT_EQ(narrow([&](auto& ar) { ar << all; }), "256 " + all + "\n");
  std::string back;
  EXPECT_EQ(load_code<oa::naked_text_iarchive>("256 " + all, back), -1);
  EXPECT_EQ(back, all);
  // A wide character above 0x7FFFFFFF has no UTF-8 form.
  EXPECT_EQ(code_of([&] { narrow([](auto& ar) { ar << std::wstring(1, wchar_t(-1)); }); }),
            bad_utf8);
}

TEST(narrow_text_archive, reads_wide_strings_whole_and_refuses_broken_ones) {
  struct row {
    std::string bytes;
    int code;
    std::wstring text;
  };
  const row rows[] = {
      {"0 ", -1, L""},
      {"3 a\xc3\xbc\xf0\x9f\x98\x80", -1, L"a\u00fc\U0001F600"},
      {"1 \xf4\x8f\xbf\xbf", -1, L"\U0010FFFF"},
      {"2 ab c", -1, L"ab"},
      // Cut inside a character, cut before the last one, a stray continuation, a lead without
      // its continuation, bytes that start no sequence.
      {"1 \xf0\x9f\x98", stream_error, L""},
      {"3 ab", stream_error, L""},
      {"1 \x80", bad_utf8, L""},
      {"2 \xc3"
       "a",
       bad_utf8, L""},
      {"1 \xff", bad_utf8, L""},
      {"18446744073709551615 abc", stream_error, L""},
  };
  for (const row& r : rows) {
    std::wstring ws;
    EXPECT_EQ(load_code<oa::text_iarchive>(r.bytes, ws), r.code) << r.bytes;
    if (r.code == -1) {
      EXPECT_EQ(ws, r.text) << r.bytes;
    }
  }
  // Long strings cross the steps in which they are read, cut sequences included.
  std::wstring long_text;
  for (int i = 0; i < 3000; ++i)
    long_text += i % 3 == 0 ? L'x' : (i % 3 == 1 ? L'\u00fc' : L'\U0001F600');
  const std::string bytes = written<oa::text_oarchive>([&](auto& ar) { ar << long_text; });
  std::wstring back;
  wchar_t fixed[3000];
  EXPECT_EQ(load_code<oa::text_iarchive>(bytes, back, 0), -1);
  EXPECT_EQ(back, long_text);
  EXPECT_EQ(load_code<oa::text_iarchive>(bytes, fixed, 0), -1);
  EXPECT_EQ(std::wstring(fixed, 3000), long_text);
  wchar_t small[2];
  EXPECT_EQ(load_code<oa::text_iarchive>("3 abc", small), archive_exception::array_too_short);
}

TEST(narrow_xml_archive, lays_out_a_small_object_model) {
  EXPECT_EQ(written<oa::xml_oarchive>([](auto& ar) { ar << make_nvp("place", cafe); }), xml_place);
  place back;
  {
    std::istringstream is(xml_place);
    oa::xml_iarchive ar(is);
    ar >> make_nvp("place", back);
  }
  EXPECT_TRUE(back == cafe);
}

TEST(narrow_xml_archive, reads_strings_and_names_in_utf8) {
  const auto read_string = [](const std::string& content, auto& s) {
    return load_code<oa::xml_iarchive>("<s>" + content + "</s>", make_nvp("s", s));
  };
  struct row {
    std::string content;
    int code;
    std::wstring text;
  };
  const row rows[] = {
      {"", -1, L""},
      {"a&amp;b&#65;&#x1F600;\xc3\xbc", -1, L"a&bA\U0001F600\u00fc"},
      {"&#x7FFFFFFF;", -1, L"\x7FFFFFFF"},
      {"&#x80000000;", 100 + xml_archive_exception::xml_syntax_error, L""},
      {"a & b", 100 + xml_archive_exception::xml_syntax_error, L""},
      {"\xc3", bad_utf8, L""},
      {"\xff", bad_utf8, L""},
  };
  for (const row& r : rows) {
    std::wstring ws;
    EXPECT_EQ(read_string(r.content, ws), r.code) << r.content;
    if (r.code == -1) {
      EXPECT_EQ(ws, r.text) << r.content;
    }
  }
  // A long string is read in pieces: a sequence cut by the end of a piece is whole in the text,
  // and a broken one still fails after the first piece.
  std::string long_content;
  std::wstring long_text;
  for (int i = 0; i < 50000; ++i) {
    long_content += "\xc3\xbc\xf0\x9f\x98\x80";
    long_text += L"\u00fc\U0001F600";
  }
  std::wstring long_ws;
  EXPECT_EQ(read_string(long_content, long_ws), -1);
  EXPECT_EQ(long_ws, long_text);
  EXPECT_EQ(read_string(long_content + "\xc3", long_ws), bad_utf8);
  EXPECT_EQ(read_string(long_content + "\xc3 & ", long_ws),
            100 + xml_archive_exception::xml_syntax_error);
  // Narrow strings take the bytes as they are, and character references as UTF-8.
  std::string s;
  EXPECT_EQ(read_string("\xff&#xFC;", s), -1);
  EXPECT_EQ(s, "\xff\xc3\xbc");
  // Element names above U+007F are UTF-8 sequences of name characters.
  const char name[] = "gr\xc3\xbc\xc3\x9f";
  int n = 0;
  const std::string element =
      written<oa::xml_oarchive>([&](auto& ar) { ar << make_nvp(name, 5); }, oa::omit_header);
  EXPECT_EQ(element, std::string("<") + name + ">5</" + name + ">\n\n");
  EXPECT_EQ(load_code<oa::xml_iarchive>(element, make_nvp(name, n)), -1);
  EXPECT_EQ(n, 5);
  // U+00D7 (the multiplication sign) is no name character, nor is a broken sequence.
  EXPECT_EQ(load_code<oa::xml_iarchive>("<a\xc3\x97>5</a\xc3\x97>", make_nvp("a", n)),
            stream_error);
  EXPECT_EQ(load_code<oa::xml_iarchive>("<a\xc3>5</a\xc3>", make_nvp("a", n)), stream_error);
}

TEST(narrow_archives, round_trip_the_object_model_through_files) {
  const model::directory original = model::sample_directory();
  const std::string path = testing::TempDir() + "narrow_archive_model";
  const auto round_trip = [&](auto out_tag, auto in_tag, auto naked_tag) {
    using OArchive = typename decltype(out_tag)::type;
    {
      std::ofstream file(path);
      OArchive ar(file);
      ar << make_nvp("directory", original) << make_nvp("again", original.people[1]);
    }
    const auto load = [&](auto tag) {
      using IArchive = typename decltype(tag)::type;
      model::directory loaded;
      model::person again;
      std::ifstream file(path);
      IArchive ar(file);
      ar >> make_nvp("directory", loaded) >> make_nvp("again", again);
      EXPECT_TRUE(loaded == original);
      EXPECT_TRUE(again == original.people[1]);
      EXPECT_EQ(loaded.people[2].loaded_version, 2u);
    };
    load(in_tag);
    load(naked_tag);
  };
  round_trip(std::common_type<oa::text_oarchive>(), std::common_type<oa::text_iarchive>(),
             std::common_type<oa::naked_text_iarchive>());
  round_trip(std::common_type<oa::xml_oarchive>(), std::common_type<oa::xml_iarchive>(),
             std::common_type<oa::naked_xml_iarchive>());
  std::remove(path.c_str());
}

TEST(narrow_archives, share_files_with_the_wide_archives) {
  const model::directory original = ascii_directory();
  conversion_test::scratch_file file;
  // Writes the directory with OArchive on a stream of its width, reads it back with IArchive on
  // a stream of the other width.
  const auto across = [&](auto out_tag, auto in_tag, unsigned int wide_flags) {
    using OArchive = typename decltype(out_tag)::type;
    using IArchive = typename decltype(in_tag)::type;
    {
      std::basic_ofstream<typename OArchive::elem_type> os;
      const bool wide = std::is_same_v<typename OArchive::elem_type, wchar_t>;
      if (wide)
        imbue_utf8(os);
      os.open(file.path());
      OArchive ar(os, wide ? wide_flags : 0);
      ar << make_nvp("directory", original);
    }
    std::basic_ifstream<typename IArchive::elem_type> is;
    const bool wide = std::is_same_v<typename IArchive::elem_type, wchar_t>;
    if (wide)
      imbue_utf8(is);
    is.open(file.path());
    model::directory loaded;
    IArchive ar(is, wide ? wide_flags : 0);
    ar >> make_nvp("directory", loaded);
    EXPECT_TRUE(loaded == original);
    return file.bytes();
  };
  using std::common_type;
  // The wide text archive shares the narrow one's files on a stream that converts UTF-8 and
  // whose locale it keeps; the wide XML archive converts UTF-8 itself.
  const std::string narrow_text =
      across(common_type<oa::text_oarchive>(), common_type<oa::text_wiarchive>(), oa::keep_locale);
  const std::string wide_text =
      across(common_type<oa::text_woarchive>(), common_type<oa::text_iarchive>(), oa::keep_locale);
  EXPECT_EQ(narrow_text, wide_text);
  const std::string narrow_xml =
      across(common_type<oa::xml_oarchive>(), common_type<oa::xml_wiarchive>(), 0);
  const std::string wide_xml =
      across(common_type<oa::xml_woarchive>(), common_type<oa::xml_iarchive>(), 0);
  EXPECT_EQ(narrow_xml, wide_xml);
  // UTF-8 narrow strings are shared with the wide XML archive in a UTF-8 process locale.
  conversion_test::ctype_locale utf8("C.UTF-8");
  if (!utf8.active())
    GTEST_SKIP() << "no C.UTF-8 locale";
  std::string name;
  {
    std::wofstream os(file.path());
    oa::xml_woarchive ar(os);
    ar << make_nvp("name", cafe.name);
  }
  std::ifstream is(file.path());
  oa::xml_iarchive ar(is);
  ar >> make_nvp("name", name);
  EXPECT_EQ(name, cafe.name);
}

namespace {

// A book whose items are partly named and partly not, as text and binary programs write them.
struct chapter {
  int pages = 0;
  std::string note;
  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    ar& pages& ORMEL_SERIALIZATION_NVP(note);
  }
};
struct book {
  std::string title;
  chapter first;
  int year = 0;
  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    ar& ORMEL_SERIALIZATION_NVP(title) & first& year;
  }
};

// The item paths of the failures of loading every cut of the archive OArchive writes, each
// path once, in the order in which the cuts meet them.
template <class OArchive, class IArchive> std::vector<std::string> paths_of_cuts() {
  const book written_book{"Walden", {213, "pond"}, 1854};
  const std::string epilogue = "the end";
  const std::string bytes =
      written<OArchive>([&](OArchive& ar) { ar << make_nvp("book", written_book) << epilogue; });
  std::vector<std::string> paths;
  for (std::size_t size = 0; size <= bytes.size(); ++size) {
    std::istringstream is(bytes.substr(0, size));
    book b;
    std::string e;
    try {
      IArchive ar(is);
      ar >> make_nvp("book", b) >> e;
      // A text archive cut inside its last number or its final newline may still load.
      EXPECT_TRUE(size + 6 > bytes.size() || b.year == 0) << size;
    } catch (const archive_exception& x) {
      if (paths.empty() || paths.back() != x.item())
        paths.push_back(x.item());
    }
  }
  return paths;
}

TEST(narrow_archives, say_which_item_failed_by_its_name_or_its_place) {
  // Counting starts again inside each object and goes on after it; the outermost items are
  // counted through the archive.
  const std::vector<std::string> expected{"",           "book",         "book.title", "book.#2",
                                          "book.#2.#1", "book.#2.note", "book.#3",    "#2"};
  EXPECT_EQ((paths_of_cuts<oa::text_oarchive, oa::text_iarchive>()), expected);
  EXPECT_EQ((paths_of_cuts<oa::binary_oarchive, oa::binary_iarchive>()), expected);

  // The whole message: the line and column of text input, the byte offset of binary input.
  const auto what_of = [](auto in_tag, const std::string& bytes) {
    using IArchive = typename decltype(in_tag)::type;
    std::istringstream is(bytes);
    book b;
    try {
      IArchive ar(is, oa::omit_header);
      ar >> make_nvp("book", b);
    } catch (const archive_exception& e) {
      return std::string(e.what());
    }
    return std::string("loaded");
  };
  EXPECT_EQ(what_of(std::common_type<oa::text_iarchive>(), "0 0 6 Walden 0 0 213 4 po"),
            "stream error (item book.#2.note, line 1, column 26)");
  // The year's 4 bytes and the note's last 2 characters cut off.
  std::string binary = written<oa::binary_oarchive>(
      [](oa::binary_oarchive& ar) {
        ar << make_nvp("book", book{"Walden", {213, "pond"}, 1});
      },
      oa::omit_header);
  // Its length is checked against the input left before
  // they are read, so the failure stands where they begin, two bytes before the cut.
  binary.resize(binary.size() - 4 - 2);
  EXPECT_EQ(what_of(std::common_type<oa::binary_iarchive>(), binary),
            "stream error (item book.#2.note, byte " + std::to_string(binary.size() - 2) + ")");
}

} // namespace
