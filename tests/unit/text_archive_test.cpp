// Tests of the text archives and the scribe driver behind them: token layouts byte for byte,
// the bookkeeping of classes, header checks, strings, bounds, and round trips through files.
#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/detail/archive_names.hpp>
#include <ormel/archive/detail/archive_pointer_iserializer.hpp>
#include <ormel/archive/detail/archive_pointer_oserializer.hpp>
#include <ormel/archive/text_wiarchive.hpp>
#include <ormel/archive/text_woarchive.hpp>
#include <ormel/serialization/split_free.hpp>

#include "archive_object_model.hpp"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>

namespace oa = ormel::archive;
using oa::archive_exception;
using ormel::serialization::make_nvp;

namespace {

// The text an output archive writes when fill(archive) runs on it.
template <class Fill> std::wstring written(Fill fill, unsigned int flags = oa::omit_header) {
  std::wostringstream os;
  {
    // The archive must be destroyed before the text is read: its destructor writes the final line
    // feed, which is why the expected texts below end in one.
    oa::text_woarchive ar(os, flags);
    fill(ar);
  }
  return os.str();
}

// The code of the archive_exception that run throws, or -1 when it throws none.
template <class Run> int code_of(Run run) {
  // An exception of another type is not caught here. It escapes and fails the test, so a result of
  // -1 means that run came to its normal end.
  try {
    run();
  } catch (const archive_exception& e) {
    return e.code;
  }
  return -1;
}

// Loads t from text and returns the code as code_of does. The archive is built inside the guarded
// call, so a refused header is reported in the same way as a refused value. With omit_header the
// text begins directly with the class information or the data.
template <class T> int load_code(const std::wstring& text, T& t, unsigned int flags = 0) {
  return code_of([&] {
    std::wistringstream is(text);
    oa::text_wiarchive ar(is, flags);
    ar >> t;
  });
}

// Has no class version declared, so it is stored as version 0 and its class information reads "0
// 0": tracking, then version.
struct plain {
  int a = 0;
  template <class Archive> void serialize(Archive& ar, const unsigned int) { ar& a; }
};

// Stores its base before b. seen_version starts at 99, which no test stores, so checking it proves
// that serialize ran with the version from the text.
struct derived : plain {
  int b = 0;
  unsigned int seen_version = 99;
  template <class Archive> void serialize(Archive& ar, const unsigned int version) {
    ar& ormel::serialization::base_object<plain>(*this) & b;
    seen_version = version;
  }
};

// Saved with a free save and load, split by ORMEL_SERIALIZATION_SPLIT_FREE; version 1 added
// the currency.
struct money {
  long cents = 0;
  char currency = '?';
  // Set by load alone; 99 means that load has not run.
  unsigned int loaded_version = 99;
};

template <class Archive> void save(Archive& ar, const money& m, const unsigned int) {
  ar << m.cents << m.currency;
}
template <class Archive> void load(Archive& ar, money& m, const unsigned int version) {
  ar >> m.cents;
  // A version 0 text holds no token for the currency. Reading one anyway would take the next
  // value's token or fail at the end of the text.
  if (version >= 1)
    ar >> m.currency;
  m.loaded_version = version;
}

// Builds the expected header: the signature laid out like any string (length, space, characters),
// then the version number. Widening character by character is enough because the signature holds
// just letters, digits and underscores.
std::wstring header() {
  std::string signature = oa::ORMEL_ARCHIVE_SIGNATURE();
  return std::to_wstring(signature.size()) + L" " +
         std::wstring(signature.begin(), signature.end()) + L" " +
         std::to_wstring(oa::ORMEL_ARCHIVE_VERSION());
}

} // namespace

// With 4 as the program's version, a stored 3 still loads and a stored 5 is refused.
ORMEL_CLASS_VERSION(derived, 4)
ORMEL_SERIALIZATION_SPLIT_FREE(money)
ORMEL_CLASS_VERSION(money, 1)

TEST(text_archive, lays_out_tokens_and_separators) {
  EXPECT_EQ(written([](auto& ar) { ar << 5 << -1; }), L"5 -1\n");
  EXPECT_EQ(written([](auto& ar) { ar << 5; }, 0), header() + L" 5\n");
  // An empty string is the length 0, a space and no characters; the separator before 7 adds the
  // second space.
  EXPECT_EQ(written([](auto& ar) { ar << std::string() << 7; }), L"0  7\n");
  // The length prefix lets a string hold spaces and line feeds: "a b\nc" counts 5. A single char
  // goes out as its number, so 'x' becomes 120.
  EXPECT_EQ(written([](auto& ar) { ar << std::string("a b\nc") << 'x'; }), L"5 a b\nc 120\n");
  // The length counts wide characters. The emoji fills one 32-bit wchar_t, so with the exclamation
  // mark it is 2.
  EXPECT_EQ(written([](auto& ar) { ar << std::wstring(L"\U0001F600!") << 1.5; }),
            L"2 \U0001F600! 1.5\n");
  EXPECT_EQ(written([](auto& ar) { ar << "c string" << L"wide"; }), L"8 c string 4 wide\n");
  // An object id starts a new line; the next item follows after one space.
  EXPECT_EQ(written([](auto& ar) {
              ar.save_override(oa::class_id_type(2));
              ar.save_override(oa::object_id_type(3));
              ar << 4;
            }),
            L"2\n3 4\n");
  // Three bytes between two integers.
  EXPECT_EQ(written([](auto& ar) {
              // One of the two line feeds before the block is the archive's separator, the other
              // is written by save_binary itself. After the block a line feed, not a space,
              // separates the next value.
              ar << 1;
              ar.save_binary("Man", 3);
              ar << 2;
            }),
            L"1\n\nTWFu\n2\n");
}

TEST(text_archive, writes_the_bookkeeping_values) {
  char name[] = "my::class";
  // The optional class id leaves no token, so the reference id -1 follows the version 7 directly.
  // The object reference starts a new line with the first 9; the second 9 is the length of
  // "my::class".
  EXPECT_EQ(written([&](auto& ar) {
              ar.save_override(oa::version_type(7));
              ar.save_override(oa::class_id_optional_type(1));
              ar.save_override(oa::class_id_reference_type(-1));
              ar.save_override(oa::tracking_type(true));
              ar.save_override(oa::object_reference_type(9));
              ar.save_override(oa::class_name_type(name));
            }),
            L"7 -1 1\n9 9 my::class\n");
}

TEST(text_archive, writes_class_information_the_first_time_a_class_is_met) {
  derived d;
  d.a = 10;
  d.b = 20;
  // Only 30 is written for this object, because the class information of plain already went out
  // with the base of the first derived.
  plain p;
  p.a = 30;
  // derived: tracking 0, version 4; its base plain: tracking 0, version 0; then data only.
  EXPECT_EQ(written([&](auto& ar) { ar << d << d << p; }), L"0 4 0 0 10 20 10 20 30\n");
  // Standard containers and names add no bookkeeping of their own.
  std::vector<plain> v(2);
  // Read in order: size 2, tracking 0 and version 0 of plain, the two zero values, then size 0 of
  // the empty vector.
  EXPECT_EQ(written([&](auto& ar) { ar << make_nvp("v", v) << std::vector<plain>(); }),
            L"2 0 0 0 0 0\n");
}

TEST(text_archive, hands_the_stored_class_version_to_serialize) {
  derived d;
  // The tokens are tracking 0 and version 3 of derived, tracking 0 and version 0 of its base, then
  // the values 10 and 20.
  EXPECT_EQ(load_code(L"0 3 0 0 10 20", d, oa::omit_header), -1);
  EXPECT_EQ(d.seen_version, 3u);
  EXPECT_EQ(d.a, 10);
  EXPECT_EQ(d.b, 20);
  // A version newer than the program's own cannot be read; a tracked object carries the next
  // object id, and any other id is a pointer conflict.
  EXPECT_EQ(load_code(L"0 5 0 0 10 20", d, oa::omit_header),
            archive_exception::class_version_error);
  // Tracking is 1 here, so an object id follows on the new line. The first object of an archive
  // has id 0; the next "0 0" belongs to the base.
  EXPECT_EQ(load_code(L"1 3\n0 0 0 11 21", d, oa::omit_header), -1);
  EXPECT_EQ(d.b, 21);
  // The same text with id 4 where 0 is due.
  EXPECT_EQ(load_code(L"1 3\n4 0 0 10 20", d, oa::omit_header), archive_exception::pointer_clash);
}

TEST(text_archive, splits_a_free_serialize_into_save_and_load) {
  const money saved{-1250, 'E'};
  const std::wstring text = written([&](auto& ar) { ar << saved; });
  // Tracking 0, version 1, the cents, then 'E' as its number 69.
  EXPECT_EQ(text, L"0 1 -1250 69\n");
  money loaded;
  EXPECT_EQ(load_code(text, loaded, oa::omit_header), -1);
  EXPECT_EQ(loaded.cents, -1250);
  EXPECT_EQ(loaded.currency, 'E');
  EXPECT_EQ(loaded.loaded_version, 1u);
  // Version 0 had no currency: load is handed the stored version.
  money old;
  EXPECT_EQ(load_code(L"0 0 42", old, oa::omit_header), -1);
  EXPECT_EQ(old.cents, 42);
  // The member keeps its default, since load never touched it.
  EXPECT_EQ(old.currency, '?');
  EXPECT_EQ(old.loaded_version, 0u);
}

TEST(text_archive, checks_the_header) {
  int n = 0;
  EXPECT_EQ(load_code(header() + L" 5", n), -1);
  EXPECT_EQ(n, 5);
  // Cutting just after the last space removes the version number and keeps the signature, so
  // another version can be appended.
  const std::wstring newer = header().substr(0, header().rfind(L' ') + 1) +
                             std::to_wstring(oa::ORMEL_ARCHIVE_VERSION() + 1) + L" 5";
  EXPECT_EQ(load_code(newer, n), archive_exception::version_too_new);
  EXPECT_STREQ(archive_exception(archive_exception::version_too_new).what(), "unsupported version");
  std::wstring wrong = header() + L" 5";
  // The first space ends the signature's length, so three places on is the signature's third
  // character. Flipping its lowest bit leaves the length valid, and the comparison itself has to
  // refuse the text.
  wrong[wrong.find(L' ') + 3] ^= 1;
  EXPECT_EQ(load_code(wrong, n), archive_exception::bad_signature);
  // Version 0 followed by the value 6: an older version is accepted.
  const std::wstring older = header().substr(0, header().rfind(L' ') + 1) + L"0 6";
  EXPECT_EQ(load_code(older, n), -1);
  EXPECT_EQ(n, 6);
  // Truncated or empty headers.
  for (const std::wstring& text : {std::wstring(), header().substr(0, 5), header().substr(0, 16)})
    EXPECT_EQ(load_code(text, n), archive_exception::stream_failed) << text;
  // The claimed signature length is far beyond the text, which must end as a stream error and not
  // as a failed allocation.
  EXPECT_EQ(load_code(L"99999999999999999 x", n), archive_exception::stream_failed);
}

TEST(text_archive, limits_class_names_to_127_characters) {
  // The empty name and both sides of the limit: 127 characters load, 128 are refused.
  for (std::size_t length : {0, 127, 128}) {
    char buffer[oa::class_name_type::max_size] = {};
    const std::string name(length, 'n');
    const int code = code_of([&] {
      std::wistringstream is(std::to_wstring(length) + L" " +
                             std::wstring(name.begin(), name.end()));
      oa::text_wiarchive ar(is, oa::omit_header);
      oa::class_name_type t(buffer);
      ar.load_override(t);
    });
    if (length == 128) {
      EXPECT_EQ(code, archive_exception::class_name_overflow);
    } else {
      EXPECT_EQ(code, -1);
      EXPECT_EQ(buffer, name);
    }
  }
}

TEST(text_archive, reads_narrow_bytes_by_their_value) {
  std::string all;
  for (int c = 0; c < 256; ++c)
    all += static_cast<char>(c);
  const std::wstring text = written([&](auto& ar) { ar << all; });
  EXPECT_EQ(text.substr(0, 4), L"256 ");
  // The characters start after the four of "256 ", so byte 0xE9 stands at 4 + 233. It must be
  // widened as 233; a sign-extended char would give another character.
  EXPECT_EQ(text[4 + 0xE9], L'\u00E9');
  std::string back;
  EXPECT_EQ(load_code(text, back, oa::omit_header), -1);
  EXPECT_EQ(back, all);
}

TEST(text_archive, bounds_fixed_character_arrays) {
  // Without room for a terminating NUL, four still takes 4 characters but not 5, and wide takes at
  // most 2.
  char four[4];
  wchar_t wide[2];
  EXPECT_EQ(load_code(L"5 hello", four, oa::omit_header), archive_exception::array_too_short);
  EXPECT_STREQ(archive_exception(archive_exception::array_too_short).what(),
               "array size too short");
  EXPECT_EQ(load_code(L"3 abc", four, oa::omit_header), -1);
  EXPECT_STREQ(four, "abc");
  EXPECT_EQ(load_code(L"4 abcd", four, oa::omit_header), -1); // fills the array, no NUL
  // The length is given because the full array has no NUL to stop at.
  EXPECT_EQ(std::string(four, 4), "abcd");
  EXPECT_EQ(load_code(L"3 abc", wide, oa::omit_header), archive_exception::array_too_short);
  int numbers[2];
  EXPECT_EQ(load_code(L"3 1 2 3", numbers, oa::omit_header), archive_exception::array_too_short);
  // A character array without a NUL saves all its characters, and reads back.
  const char full[3] = {'x', 'y', 'z'};
  EXPECT_EQ(written([&](auto& ar) { ar << full; }), L"3 xyz\n");
}

TEST(text_archive, ends_hostile_lengths_with_a_stream_error) {
  std::string s;
  std::wstring ws;
  std::vector<int> v;
  char buffer[8];
  // This is 2^64 - 1, the largest 64-bit length. Reserving that much up front would throw a
  // standard exception, which code_of lets through, so the loaders have to fail on the missing
  // characters or elements instead.
  const std::wstring huge = L"18446744073709551615 abc";
  EXPECT_EQ(load_code(huge, s, oa::omit_header), archive_exception::stream_failed);
  EXPECT_EQ(load_code(huge, ws, oa::omit_header), archive_exception::stream_failed);
  EXPECT_EQ(load_code(huge, v, oa::omit_header), archive_exception::stream_failed);
  // A fixed array knows its size, so the length is refused against 8 before the lack of text
  // matters.
  EXPECT_EQ(load_code(huge, buffer, oa::omit_header), archive_exception::array_too_short);
  EXPECT_EQ(load_code(L"5 abc", s, oa::omit_header), archive_exception::stream_failed);
  // The last item of a truncated archive is missing, not loaded as garbage.
  int n = 0;
  EXPECT_EQ(load_code(L"", n, oa::omit_header), archive_exception::stream_failed);
  EXPECT_EQ(load_code(L"0 ", s, oa::omit_header), -1);
  // The space after the length is part of a string, even of an empty one: "0 " is complete, "0" is
  // cut short.
  EXPECT_EQ(load_code(L"0", s, oa::omit_header), archive_exception::stream_failed);
}

TEST(text_archive, round_trips_an_object_model_through_files) {
  const model::directory original = model::sample_directory();
  const std::string path = testing::TempDir() + "text_archive_model.txt";
  {
    // The archive is declared after the file and so destroyed first: its last line feed reaches
    // the file before the file closes, and the readers below open a complete file.
    std::wofstream file(path);
    oa::text_woarchive ar(file);
    ar << make_nvp("directory", original) << make_nvp("again", original.people[1]);
  }
  // The plain and the naked input archive must read the same file alike.
  for (int naked = 0; naked < 2; ++naked) {
    model::directory loaded;
    model::person again;
    std::wifstream file(path);
    if (naked) {
      oa::naked_text_wiarchive ar(file);
      ar >> make_nvp("directory", loaded) >> make_nvp("again", again);
    } else {
      oa::text_wiarchive ar(file);
      ar >> make_nvp("directory", loaded) >> make_nvp("again", again);
    }
    EXPECT_TRUE(loaded == original);
    EXPECT_TRUE(again == original.people[1]);
    EXPECT_EQ(loaded.people[2].loaded_version, 2u);
  }
  // The file holds each wide character as four native bytes.
  std::ifstream bytes(path, std::ios::binary);
  const std::string raw{std::istreambuf_iterator<char>(bytes), std::istreambuf_iterator<char>()};
  // The header's first two characters, 1 and 3, each with three zero bytes, as on a little-endian
  // machine. The literal is split because "\03" would be read as one octal escape, and the length
  // 8 is needed because the bytes contain NULs.
  EXPECT_EQ(raw.substr(0, 8), std::string("1\0\0\0"
                                          "3\0\0\0",
                                          8));
  std::remove(path.c_str());
}

namespace {

using saver = oa::detail::pointer_oserializer<oa::text_woarchive, plain>;
using loader = oa::detail::pointer_iserializer<oa::text_wiarchive, plain>;

} // namespace

TEST(text_archive, keeps_a_pointer_serializer_registry_per_archive_type) {
  const auto& eti = ormel::serialization::extended_type_info_typeid<plain>::get_const_instance();
  using oa::detail::archive_pointer_iserializer;
  using oa::detail::archive_pointer_oserializer;
  // Registration happens when a pointer serializer is constructed, so nothing is found yet.
  EXPECT_EQ(archive_pointer_oserializer<oa::text_woarchive>::find(eti), nullptr);
  {
    saver first;
    EXPECT_EQ(&first.get_eti(), &eti);
    {
      saver second; // not inserted: the first stays registered
      EXPECT_EQ(archive_pointer_oserializer<oa::text_woarchive>::find(eti), &first);
    }
    // The destructor of second must not remove an entry that belongs to first.
    EXPECT_EQ(archive_pointer_oserializer<oa::text_woarchive>::find(eti), &first);
    loader in;
    EXPECT_EQ(archive_pointer_iserializer<oa::text_wiarchive>::find(eti), &in);
    // The naked archive is a type of its own with its own registry, so the loader of the other
    // type is not found there.
    EXPECT_EQ(archive_pointer_iserializer<oa::naked_text_wiarchive>::find(eti), nullptr);
  }
  // Both serializers have left their registries on destruction, so no pointer to a dead object
  // remains.
  EXPECT_EQ(archive_pointer_oserializer<oa::text_woarchive>::find(eti), nullptr);
  EXPECT_EQ(archive_pointer_iserializer<oa::text_wiarchive>::find(eti), nullptr);
}

TEST(text_archive, names_the_bookkeeping_for_xml) {
  EXPECT_STREQ(oa::ORMEL_ARCHIVE_XML_VERSION(), "version");
  const std::string id = oa::ORMEL_ARCHIVE_XML_CLASS_ID();
  // A search that may match only at position 0 tests for a prefix: the reference name has to begin
  // with the class id name.
  EXPECT_EQ(std::string(oa::ORMEL_ARCHIVE_XML_CLASS_ID_REFERENCE()).rfind(id, 0), 0u);
  for (char c : std::string(oa::ORMEL_ARCHIVE_SIGNATURE()))
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_') << c;
}

TEST(text_archive, type_records_compare_by_class) {
  using ormel::serialization::extended_type_info;
  using ormel::serialization::extended_type_info_typeid;
  const extended_type_info& p = extended_type_info_typeid<plain>::get_const_instance();
  const extended_type_info& d = extended_type_info_typeid<derived>::get_const_instance();
  // A record made elsewhere for the same class, as another module would make it.
  const extended_type_info other_module(typeid(plain));
  EXPECT_TRUE(p == other_module);
  EXPECT_FALSE(p == d);
  EXPECT_TRUE(p != d);
  // Exactly one of the two may be less, whichever it is; the order between different classes is
  // not fixed here.
  EXPECT_NE(p < d, d < p);
  // Equal records must not be ordered either way, or an ordered container would hold the same
  // class twice.
  EXPECT_FALSE(p < other_module || other_module < p);
}
