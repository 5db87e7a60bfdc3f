// Tests of the binary archive: its layout byte for byte, a file of known bytes decoded on any
// machine, the header, the bookkeeping, vectors as blocks, lengths checked before anything is
// allocated, and round trips through real files.
#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/binary_iarchive.hpp>
#include <ormel/archive/binary_oarchive.hpp>
#include <ormel/archive/detail/archive_names.hpp>

#include "allocation_counter.hpp"
#include "archive_object_model.hpp"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace oa = ormel::archive;
using oa::archive_exception;
using ormel::serialization::make_nvp;

namespace {

// Its members cover the different layouts: a narrow and a wide string, an integer, a
// floating-point number and a vector of numbers.
struct place {
  std::string name;
  std::wstring city;
  int zip = 0;
  double lat = 0;
  std::vector<short> codes;
  // Saving and loading share this function, so the order of the members here is their order in the
  // archive. Changing it changes the bytes that the layout test expects.
  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    ar& ORMEL_SERIALIZATION_NVP(name) & ORMEL_SERIALIZATION_NVP(city) &
        ORMEL_SERIALIZATION_NVP(zip) & ORMEL_SERIALIZATION_NVP(lat) &
        ORMEL_SERIALIZATION_NVP(codes);
  }
  bool operator==(const place& o) const {
    return name == o.name && city == o.city && zip == o.zip && lat == o.lat && codes == o.codes;
  }
};

// The bytes of a list of byte values.
std::string bytes(std::initializer_list<int> values) {
  // The values come in as int so that bytes above 0x7F can be listed without a narrowing error.
  std::string s;
  for (int v : values)
    s += static_cast<char>(v);
  return s;
}
// Spells out the archive's form of a length: eight bytes, lowest first. Shifting the value instead
// of copying its memory gives the same bytes on every machine; u64(5) is 5 followed by seven
// zeros.
std::string u64(std::uint64_t v) {
  std::string s;
  for (int i = 0; i < 8; ++i)
    s += static_cast<char>(v >> (8 * i));
  return s;
}

// The bytes of the header: the signature as a string, the version in 4 bytes.
std::string header() {
  const std::string signature = oa::ORMEL_ARCHIVE_SIGNATURE();
  // The version is put into the lowest of its four bytes, so this matches the archive for versions
  // up to 255.
  return u64(signature.size()) + signature + bytes({oa::ORMEL_ARCHIVE_VERSION(), 0, 0, 0});
}

// Returns what fill saved, by default without the header so that a test can list just the bytes it
// is about; flags of 0 include the header.
template <class Fill> std::string written(Fill fill, unsigned int flags = oa::omit_header) {
  std::ostringstream os;
  {
    // The archive lives in its own block, so it is destroyed before the string is taken.
    oa::binary_oarchive ar(os, flags);
    fill(ar);
  }
  return os.str();
}

// Gives the code of the archive_exception that run throws, or -1 when it returns normally.
// Exceptions of other types pass through and fail the test.
template <class Run> int code_of(Run run) {
  try {
    run();
  } catch (const archive_exception& e) {
    return e.code;
  }
  return -1;
}

template <class T>
int load_code(const std::string& data, T&& t, unsigned int flags = oa::omit_header) {
  // The archive is constructed inside the function passed on, so a header refused by the
  // constructor is reported just like a failed load. Whatever was loaded stays in t.
  return code_of([&] {
    std::istringstream is(data);
    oa::binary_iarchive ar(is, flags);
    ar >> t;
  });
}

// A stream buffer over a string that cannot seek, like a pipe's.
class pipe_buffer : public std::streambuf {
public:
  // The get area is set on the member after the text has moved into it. Neither seeking nor
  // refilling is overridden, so the base class reports seeking as failed and the end of the text
  // as the end of input.
  explicit pipe_buffer(std::string data) : data_(std::move(data)) {
    setg(data_.data(), data_.data(), data_.data() + data_.size());
  }

private:
  // The get area points into this string, so it must not change while the buffer is in use.
  std::string data_;
};

} // namespace

TEST(binary_archive, lays_out_a_small_object_model) {
  // The texts go beyond ASCII to show what each length counts: the narrow one counts bytes, so the
  // accented letter is two, while the wide one counts characters of four bytes each, even for
  // U+1F600.
  const place cafe{"Caf\xc3\xa9", L"M\u00fc\U0001F600", 80331, 1.5, {1, -2}};
  const std::string expected =
      header() + bytes({0, 0, 0, 0, 0}) +                                  // tracking 0, version 0
      u64(5) + "Caf\xc3\xa9" +                                             // 5 bytes
      u64(3) + bytes({'M', 0, 0, 0, 0xFC, 0, 0, 0, 0x00, 0xF6, 0x01, 0}) + // 3 characters
      bytes({0xCB, 0x39, 0x01, 0x00}) +                                    // 80331
      bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F}) +                              // 1.5
      u64(2) + bytes({1, 0, 0xFE, 0xFF}); // the vector: count, then one block
  const std::string data = written([&](auto& ar) { ar << cafe; }, 0);
  EXPECT_EQ(data, expected);
  place back;
  // The flags must match those used for saving; with 0 the header is read and checked first.
  EXPECT_EQ(load_code(data, back, 0), -1);
  EXPECT_TRUE(back == cafe);
}

TEST(binary_archive, decodes_known_bytes_on_any_machine) {
  // A file of every type's wire form, little-endian whatever the machine that reads it: a
  // big-endian machine decodes the same values.
  const std::string data =
      bytes({1, 0xFF, 0x80, 0xFF}) +                            // bool, char -1, signed char, uchar
      bytes({0x34, 0x12, 0xFF, 0x7F, 0x04, 0x03, 0x02, 0x01}) + // short, ushort, int
      bytes({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}) + // long -2
      u64(0x0102030405060708u) +                                // unsigned long long
      bytes({0x00, 0xF6, 0x01, 0x00}) +                         // wchar_t U+1F600
      bytes({0x00, 0x00, 0xC0, 0xBF}) +                         // float -1.5
      bytes({0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F}) + // double 0.1
      u64(0) + u64(0x3FFF800000000000u) +                       // long double 1.5 (binary128)
      u64(0) + u64(0xBFFE000000000000u);                        // long double -0.5
  bool b = false;
  char c = 0;
  signed char sc = 0;
  unsigned char uc = 0;
  short s = 0;
  unsigned short us = 0;
  int i = 0;
  long l = 0;
  unsigned long long ull = 0;
  wchar_t w = 0;
  float f = 0;
  double d = 0;
  // A long double takes 16 bytes whatever its native format, the lower half first. In the upper
  // half 0x3FFF is the exponent of 1.5, and 0xBFFE is the sign bit with the exponent one lower,
  // which gives -0.5.
  long double ld = 0, half = 0;
  const std::string path = testing::TempDir() + "binary_archive_known_bytes.bin";
  // The temporary stream closes the file at the end of this statement, before it is opened for
  // reading.
  std::ofstream(path, std::ios::binary) << data;
  {
    std::ifstream is(path, std::ios::binary);
    oa::binary_iarchive ar(is, oa::omit_header);
    ar >> b >> c >> sc >> uc >> s >> us >> i >> l >> ull >> w >> f >> d >> ld >> half;
  }
  std::remove(path.c_str());
  EXPECT_TRUE(b);
  EXPECT_EQ(c, -1);
  EXPECT_EQ(sc, -128);
  EXPECT_EQ(uc, 255);
  EXPECT_EQ(s, 0x1234);
  EXPECT_EQ(us, 0x7FFF);
  EXPECT_EQ(i, 0x01020304);
  EXPECT_EQ(l, -2);
  EXPECT_EQ(ull, 0x0102030405060708u);
  EXPECT_EQ(w, L'\U0001F600');
  EXPECT_EQ(f, -1.5f);
  EXPECT_EQ(d, 0.1);
  EXPECT_EQ(ld, 1.5L);
  EXPECT_EQ(half, -0.5L);
  // Saving the loaded values must give back the same bytes, which checks the writer against the
  // same table as the reader.
  EXPECT_EQ(written([&](auto& ar) {
              ar << b << c << sc << uc << s << us << i << l << ull << w << f << d << ld << half;
            }),
            data);
}

TEST(binary_archive, keeps_long_double_exactly) {
  // The limits exercise both ends of the exponent range, the subnormal numbers, and a fraction
  // that uses all the bits of the mantissa.
  const long double values[] = {std::numeric_limits<long double>::max(),
                                std::numeric_limits<long double>::min(),
                                std::numeric_limits<long double>::denorm_min(),
                                std::numeric_limits<long double>::lowest(),
                                -0.0L,
                                1.0L / 3,
                                std::numeric_limits<long double>::infinity(),
                                -std::numeric_limits<long double>::infinity()};
  for (long double v : values) {
    long double back = 0;
    EXPECT_EQ(load_code(written([&](auto& ar) { ar << v; }), back), -1);
    EXPECT_TRUE(model::same(v, back)) << static_cast<double>(v);
  }
  // A NaN is unequal even to itself, so it is tested apart from the list, by its kind and its
  // sign.
  long double nan = 0;
  EXPECT_EQ(
      load_code(written([](auto& ar) { ar << -std::numeric_limits<long double>::quiet_NaN(); }),
                nan),
      -1);
  EXPECT_TRUE(std::isnan(nan) && std::signbit(nan));
}

TEST(binary_archive, writes_the_bookkeeping_in_fixed_widths) {
  char name[] = "my::class";
  // The optional class id leaves no trace: after the four bytes of version 7 come the four FF
  // bytes of the reference -1. Tracking takes one byte and object ids four each. The class name is
  // stored like a string, its length and then its characters, without a terminating NUL.
  EXPECT_EQ(written([&](auto& ar) {
              ar.save_override(oa::version_type(7));
              ar.save_override(oa::class_id_optional_type(1));
              ar.save_override(oa::class_id_reference_type(-1));
              ar.save_override(oa::tracking_type(true));
              ar.save_override(oa::object_id_type(9));
              ar.save_override(oa::object_reference_type(0x01020304));
              ar.save_override(oa::class_name_type(name));
            }),
            bytes({7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 9, 0, 0, 0, 4, 3, 2, 1}) + u64(9) +
                "my::class");
  // Class names: 127 bytes load, 128 are code 9 before they are read.
  for (std::size_t length : {127, 128}) {
    char buffer[oa::class_name_type::max_size] = {};
    const int code = code_of([&] {
      // The input holds the whole name in both cases, so the refusal at 128 is due to the length
      // and not to input that ends early.
      std::istringstream is(u64(length) + std::string(length, 'n'));
      oa::binary_iarchive ar(is, oa::omit_header);
      oa::class_name_type t(buffer);
      ar.load_override(t);
    });
    EXPECT_EQ(code, length == 128 ? archive_exception::class_name_overflow : -1);
  }
  // A bool or a tracking flag other than 0 or 1 is a stream error.
  bool flag = false;
  EXPECT_EQ(load_code(bytes({2}), flag), archive_exception::stream_failed);
}

TEST(binary_archive, checks_the_header) {
  int n = 0;
  EXPECT_EQ(load_code(header() + bytes({5, 0, 0, 0}), n, 0), -1);
  EXPECT_EQ(n, 5);
  std::string wrong = header() + bytes({5, 0, 0, 0});
  // The first 8 bytes are the length, so index 10 is the third character of the signature. The
  // length stays right and only the text differs.
  wrong[10] ^= 1;
  EXPECT_EQ(load_code(wrong, n, 0), archive_exception::bad_signature);
  std::string newer = header() + bytes({5, 0, 0, 0});
  // The version fills the last four bytes of the header, lowest first, so this raises it by one.
  newer[header().size() - 4] = static_cast<char>(oa::ORMEL_ARCHIVE_VERSION() + 1);
  EXPECT_EQ(load_code(newer, n, 0), archive_exception::version_too_new);
  // A signature with a NUL after the right bytes, or one of 2^63 bytes, is not the signature.
  const std::string signature = oa::ORMEL_ARCHIVE_SIGNATURE();
  // The length counts the extra NUL. A comparison that stopped at the first NUL would accept this
  // signature.
  EXPECT_EQ(load_code(u64(signature.size() + 1) + signature + '\0' + bytes({1, 0, 0, 0}), n, 0),
            archive_exception::bad_signature);
  EXPECT_EQ(load_code(u64(std::uint64_t{1} << 63) + signature, n, 0),
            archive_exception::bad_signature);
  // A header cut anywhere is a stream error, even inside the signature, where the text read so far
  // is still right.
  for (std::size_t cut = 0; cut < header().size(); ++cut)
    EXPECT_EQ(load_code(header().substr(0, cut), n, 0), archive_exception::stream_failed) << cut;
  // The failure is the archive's even on a stream that throws its own exceptions.
  EXPECT_EQ(code_of([&] {
              // Ten bytes are the length and two characters of the signature, so the constructor
              // reaches the end of the input while it reads the header.
              std::istringstream is(header().substr(0, 10));
              is.exceptions(std::ios::failbit | std::ios::badbit | std::ios::eofbit);
              oa::binary_iarchive ar(is);
            }),
            archive_exception::stream_failed);
}

TEST(binary_archive, checks_every_length_before_allocating) {
  std::string s;
  std::wstring ws;
  std::vector<double> v;
  std::vector<std::string> strings;
  char fixed[4];
  // 2^63 elements of 4 or 8 bytes come to 0 in 64-bit arithmetic, so a check that multiplied first
  // would see no bytes to read. The count has to be compared with what the input can hold.
  const std::string huge = u64(std::uint64_t{1} << 63) + "abc";
  const std::string all = u64(~std::uint64_t{0}) + "abc";
  for (const std::string& data : {huge, all}) {
    // Counting covers the seekable loads and the three from the pipe, including the streams and
    // exceptions they create.
    allocation_counter::start();
    EXPECT_EQ(load_code(data, s), archive_exception::stream_failed);
    EXPECT_EQ(load_code(data, ws), archive_exception::stream_failed);
    EXPECT_EQ(load_code(data, v), archive_exception::stream_failed);
    EXPECT_EQ(load_code(data, strings), archive_exception::stream_failed);
    // An array cannot grow, so a count above its four elements is refused for that reason, before
    // the lack of input matters.
    EXPECT_EQ(load_code(data, fixed), archive_exception::array_too_short);
    // A stream that cannot tell its size is read in bounded steps.
    for (int k = 0; k < 3; ++k) {
      // A new buffer for each round, since the load before it has used up the bytes.
      pipe_buffer buffer(data);
      std::istream is(&buffer);
      EXPECT_EQ(code_of([&] {
                  oa::binary_iarchive ar(is, oa::omit_header);
                  if (k == 0)
                    ar >> s;
                  else if (k == 1)
                    ar >> ws;
                  else
                    ar >> v;
                }),
                archive_exception::stream_failed);
    }
    // Both lengths claim far more than 2^20 bytes, so staying below that shows that memory was not
    // reserved on the word of the length.
    EXPECT_LT(allocation_counter::stop(), std::size_t{1} << 20);
  }
  // Lengths that the input holds load, through a stream that seeks and one that does not.
  const std::string text(200000, 'x');
  const std::string data = written([&](auto& ar) { ar << text << std::vector<int>(70000, 7); });
  for (int seekable = 0; seekable < 2; ++seekable) {
    pipe_buffer buffer(data);
    std::istringstream string_stream(data);
    std::istream pipe(&buffer);
    // Only one of the two streams is read in each pass; both hold the same data.
    std::istream& is = seekable ? static_cast<std::istream&>(string_stream) : pipe;
    oa::binary_iarchive ar(is, oa::omit_header);
    std::vector<int> sevens;
    ar >> s >> sevens;
    EXPECT_EQ(s, text);
    EXPECT_EQ(sevens, std::vector<int>(70000, 7));
  }
}

TEST(binary_archive, round_trips_the_object_model_through_files) {
  const model::directory original = model::sample_directory();
  const std::string path = testing::TempDir() + "binary_archive_model.bin";
  {
    // The archive is declared after the file and so is destroyed first. The file is then closed at
    // the end of the block, before it is opened for reading.
    std::ofstream file(path, std::ios::binary);
    oa::binary_oarchive ar(file);
    // One person is saved again after the directory that already contains it, so the second item
    // has to load correctly behind a whole object model. Loading must ask for the items in this
    // order.
    ar << make_nvp("directory", original) << make_nvp("again", original.people[1]);
  }
  model::directory loaded;
  model::person again;
  {
    std::ifstream file(path, std::ios::binary);
    oa::binary_iarchive ar(file);
    ar >> make_nvp("directory", loaded) >> make_nvp("again", again);
  }
  EXPECT_TRUE(loaded == original);
  EXPECT_TRUE(again == original.people[1]);
  EXPECT_EQ(loaded.people[2].loaded_version, 2u);
  std::remove(path.c_str());
}
