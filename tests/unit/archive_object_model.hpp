// A realistic object model for archive tests: nested versioned classes, every supported
// standard type, awkward strings and extreme numbers.
#ifndef ORMEL_TESTS_ARCHIVE_OBJECT_MODEL_HPP
#define ORMEL_TESTS_ARCHIVE_OBJECT_MODEL_HPP

#include <ormel/serialization/array.hpp>
#include <ormel/serialization/base_object.hpp>
#include <ormel/serialization/deque.hpp>
#include <ormel/serialization/list.hpp>
#include <ormel/serialization/map.hpp>
#include <ormel/serialization/nvp.hpp>
#include <ormel/serialization/optional.hpp>
#include <ormel/serialization/set.hpp>
#include <ormel/serialization/split_member.hpp>
#include <ormel/serialization/string.hpp>
#include <ormel/serialization/unordered_map.hpp>
#include <ormel/serialization/unordered_set.hpp>
#include <ormel/serialization/utility.hpp>
#include <ormel/serialization/vector.hpp>
#include <ormel/serialization/version.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace model {

// Builds a tree of serializable values that a test or tool can save, load again and compare with
// ==. Every class but reading describes both directions with one serialize template, so the order
// of its & chain is the order in the archive. A directory holds persons, and each person holds the
// smaller types, the standard containers and a numbers block. sample_directory fills three persons
// through sample_person, while the numbers come from default member initialisers. The class
// versions declared at the end belong to this format as well.
enum class color : std::uint8_t { red, green, blue };

// Saved with a free serialize.
struct address {
  std::string street;
  std::wstring city;
  int zip = 0;
  bool operator==(const address& o) const {
    return street == o.street && city == o.city && zip == o.zip;
  }
};

// The same chain writes and reads, hence the non-const reference. Moving a member in it changes
// the layout of the archive.
template <class Archive> void serialize(Archive& ar, address& a, const unsigned int) {
  ar& ORMEL_SERIALIZATION_NVP(a.street) & ORMEL_SERIALIZATION_NVP(a.city) &
      ORMEL_SERIALIZATION_NVP(a.zip);
}

// Saved with split save and load; version 1 added the unit.
class reading {
public:
  // Has to be spelled out, since the two-argument constructor suppresses the implicit one.
  reading() = default;
  reading(double value, char unit) : value_(value), unit_(unit) {}
  bool operator==(const reading& o) const { return value_ == o.value_ && unit_ == o.unit_; }

private:
  // save and load are private, so the library needs this friend to call them.
  friend class ormel::serialization::access;
  // The version goes unnamed because only the current layout is written, value then unit; load
  // must read in that order.
  template <class Archive> void save(Archive& ar, const unsigned int) const {
    ar << ormel::serialization::make_nvp("value", value_)
       << ormel::serialization::make_nvp("unit", unit_);
  }
  template <class Archive> void load(Archive& ar, const unsigned int version) {
    ar >> ormel::serialization::make_nvp("value", value_);
    // For version 0 the unit is not read and unit_ keeps what it held, 'C' in a
    // default-constructed reading. Reading it regardless would look for an element such an archive
    // lacks.
    if (version >= 1)
      ar >> ormel::serialization::make_nvp("unit", unit_);
  }
  ORMEL_SERIALIZATION_SPLIT_MEMBER()
  double value_ = 0;
  char unit_ = 'C';
};

struct entity {
  std::uint64_t id = 0;
  std::string label;
  unsigned int loaded_version = 0; // not saved: the version that reached serialize
  template <class Archive> void serialize(Archive& ar, const unsigned int version) {
    ar& ORMEL_SERIALIZATION_NVP(id) & ORMEL_SERIALIZATION_NVP(label);
    // Runs when saving too, as the template serves both directions.
    loaded_version = version;
  }
  // loaded_version stays out: a sample that never met an archive holds 0 there and would differ
  // from a copy loaded with a nonzero version.
  bool operator==(const entity& o) const { return id == o.id && label == o.label; }
};

// Floating values compare equal when they are the same value or both NaN, sign included.
template <class T> bool same(T a, T b) {
  // == alone takes 0.0 and -0.0 as equal and a NaN as unequal to itself. The signbit test
  // separates the zeros, and also the two NaNs of opposite sign in numbers.
  return std::signbit(a) == std::signbit(b) && (a == b || (std::isnan(a) && std::isnan(b)));
}

// For integers lowest and min coincide (a 16-bit short has -32768 twice, then 32767). For floating
// types min is the smallest positive normal value and lowest is the negative of max.
template <class T> struct extremes {
  T lowest = std::numeric_limits<T>::lowest();
  T min = std::numeric_limits<T>::min();
  T max = std::numeric_limits<T>::max();
  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    ar& ORMEL_SERIALIZATION_NVP(lowest) & ORMEL_SERIALIZATION_NVP(min) &
        ORMEL_SERIALIZATION_NVP(max);
  }
  // Plain == is enough for these limits, as none is a NaN or a negative zero.
  bool operator==(const extremes& o) const {
    return lowest == o.lowest && min == o.min && max == o.max;
  }
};

struct numbers {
  // char, signed char and unsigned char are three distinct types, as are long and long long even
  // at equal width, so each has its own member.
  extremes<char> c;
  extremes<signed char> sc;
  extremes<unsigned char> uc;
  extremes<wchar_t> wc;
  extremes<short> s;
  extremes<unsigned short> us;
  extremes<int> i;
  extremes<unsigned int> ui;
  extremes<long> l;
  extremes<unsigned long> ul;
  extremes<long long> ll;
  extremes<unsigned long long> ull;
  extremes<float> f;
  extremes<double> d;
  extremes<long double> ld;
  float specials_f[6] = {
      std::numeric_limits<float>::infinity(),   -std::numeric_limits<float>::infinity(),
      std::numeric_limits<float>::quiet_NaN(),  -std::numeric_limits<float>::quiet_NaN(),
      std::numeric_limits<float>::denorm_min(), -0.0f};
  double specials_d[6] = {
      std::numeric_limits<double>::infinity(),   -std::numeric_limits<double>::infinity(),
      std::numeric_limits<double>::quiet_NaN(),  -std::numeric_limits<double>::quiet_NaN(),
      std::numeric_limits<double>::denorm_min(), -0.0};
  // One third has no finite binary form, so its text must carry enough digits to give back the
  // same long double.
  long double specials_ld[4] = {std::numeric_limits<long double>::infinity(),
                                std::numeric_limits<long double>::quiet_NaN(),
                                std::numeric_limits<long double>::denorm_min(), 1.0L / 3};
  bool flags[2] = {true, false};
  color hue = color::blue;

  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    ar& ORMEL_SERIALIZATION_NVP(c) & ORMEL_SERIALIZATION_NVP(sc) & ORMEL_SERIALIZATION_NVP(uc) &
        ORMEL_SERIALIZATION_NVP(wc) & ORMEL_SERIALIZATION_NVP(s) & ORMEL_SERIALIZATION_NVP(us) &
        ORMEL_SERIALIZATION_NVP(i) & ORMEL_SERIALIZATION_NVP(ui) & ORMEL_SERIALIZATION_NVP(l) &
        ORMEL_SERIALIZATION_NVP(ul) & ORMEL_SERIALIZATION_NVP(ll) & ORMEL_SERIALIZATION_NVP(ull) &
        ORMEL_SERIALIZATION_NVP(f) & ORMEL_SERIALIZATION_NVP(d) & ORMEL_SERIALIZATION_NVP(ld) &
        ORMEL_SERIALIZATION_NVP(specials_f) & ORMEL_SERIALIZATION_NVP(specials_d) &
        ORMEL_SERIALIZATION_NVP(specials_ld) & ORMEL_SERIALIZATION_NVP(flags) &
        ORMEL_SERIALIZATION_NVP(hue);
  }
  bool operator==(const numbers& o) const {
    // One loop serves the float and double arrays because both have six elements; the long double
    // array has four and its own loop. The bounds must follow the array lengths.
    for (int k = 0; k < 6; ++k)
      if (!same(specials_f[k], o.specials_f[k]) || !same(specials_d[k], o.specials_d[k]))
        return false;
    for (int k = 0; k < 4; ++k)
      if (!same(specials_ld[k], o.specials_ld[k]))
        return false;
    return c == o.c && sc == o.sc && uc == o.uc && wc == o.wc && s == o.s && us == o.us &&
           i == o.i && ui == o.ui && l == o.l && ul == o.ul && ll == o.ll && ull == o.ull &&
           f == o.f && d == o.d && ld == o.ld && flags[0] == o.flags[0] && flags[1] == o.flags[1] &&
           hue == o.hue;
  }
};

struct person : entity {
  std::string name;
  std::wstring display;
  address home;
  std::optional<address> work;
  std::optional<int> nothing;
  std::vector<std::string> tags;
  std::vector<address> moves; // empty
  std::list<reading> readings;
  std::deque<int> history;
  std::map<std::string, int> counts;
  std::multimap<int, std::wstring> notes;
  std::set<long> ids;
  std::multiset<char> grades;
  std::unordered_map<std::string, std::vector<int>> groups;
  std::unordered_set<int> flags;
  std::pair<int, std::wstring> pair;
  std::array<short, 3> triple{};
  std::vector<bool> bits;
  // The zero initialisers matter: operator== compares these arrays whole, including elements after
  // a terminating NUL.
  int matrix[2][3] = {};
  char code[8] = {};
  wchar_t wcode[4] = {};
  numbers extreme;

  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    // Calling entity::serialize directly would pass it person's version; through base_object the
    // base is handled as an entity, which has a version of its own.
    ar& ormel::serialization::make_nvp("entity", ormel::serialization::base_object<entity>(*this));
    ar& ORMEL_SERIALIZATION_NVP(name) & ORMEL_SERIALIZATION_NVP(display) &
        ORMEL_SERIALIZATION_NVP(home) & ORMEL_SERIALIZATION_NVP(work) &
        ORMEL_SERIALIZATION_NVP(nothing) & ORMEL_SERIALIZATION_NVP(tags) &
        ORMEL_SERIALIZATION_NVP(moves) & ORMEL_SERIALIZATION_NVP(readings) &
        ORMEL_SERIALIZATION_NVP(history) & ORMEL_SERIALIZATION_NVP(counts) &
        ORMEL_SERIALIZATION_NVP(notes) & ORMEL_SERIALIZATION_NVP(ids) &
        ORMEL_SERIALIZATION_NVP(grades) & ORMEL_SERIALIZATION_NVP(groups) &
        ORMEL_SERIALIZATION_NVP(flags) & ORMEL_SERIALIZATION_NVP(pair) &
        ORMEL_SERIALIZATION_NVP(triple) & ORMEL_SERIALIZATION_NVP(bits) &
        ORMEL_SERIALIZATION_NVP(matrix) & ORMEL_SERIALIZATION_NVP(code) &
        ORMEL_SERIALIZATION_NVP(wcode) & ORMEL_SERIALIZATION_NVP(extreme);
  }
  // The qualified call compares the base part only. Built-in arrays need memcmp because == on them
  // would compare addresses; their element types have no padding. Unordered containers compare by
  // content, whatever their iteration order.
  bool operator==(const person& o) const {
    return entity::operator==(o) && name == o.name && display == o.display && home == o.home &&
           work == o.work && nothing == o.nothing && tags == o.tags && moves == o.moves &&
           readings == o.readings && history == o.history && counts == o.counts &&
           notes == o.notes && ids == o.ids && grades == o.grades && groups == o.groups &&
           flags == o.flags && pair == o.pair && triple == o.triple && bits == o.bits &&
           std::memcmp(matrix, o.matrix, sizeof matrix) == 0 &&
           std::memcmp(code, o.code, sizeof code) == 0 &&
           std::memcmp(wcode, o.wcode, sizeof wcode) == 0 && extreme == o.extreme;
  }
};

struct directory {
  std::wstring title;
  std::vector<person> people;
  std::map<int, std::string> empty_map;
  std::string empty_string;
  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    ar& ORMEL_SERIALIZATION_NVP(title) & ORMEL_SERIALIZATION_NVP(people) &
        ORMEL_SERIALIZATION_NVP(empty_map) & ORMEL_SERIALIZATION_NVP(empty_string);
  }
  bool operator==(const directory& o) const {
    return title == o.title && people == o.people && empty_map == o.empty_map &&
           empty_string == o.empty_string;
  }
};

// n varies the id, label, work address, pair and matrix. Person 0 has an empty label and an
// all-zero matrix.
inline person sample_person(int n) {
  person p;
  p.id = 1000u + static_cast<unsigned>(n);
  p.label = n == 0 ? "" : "line one\nline two";
  // Holds all five characters that XML replaces by entities, a two-byte UTF-8 letter and a double
  // space that must not be collapsed.
  p.name = "Zo\xc3\xab  d'Arc <&> \"quoted\"";
  // U+10FFFF is the last Unicode code point; like the emoji, it takes two units where wchar_t has
  // 16 bits.
  p.display = L"Zo\u00eb \U0001F600 \U0010FFFF tab\there";
  p.home = {"1 Main Street", L"M\u00fcnchen", 80331};
  if (n % 2 == 0)
    p.work = address{"", L"", -1};
  // Empty and blank strings must stay apart, and the last tag is not valid UTF-8 and ends in a
  // control character.
  p.tags = {"a", "", " ", "\xff\x80\x01"};
  p.readings = {reading(21.5, 'C'), reading(-40, 'F')};
  p.history = {1, -2, 3};
  p.counts = {{"x", 1}, {"y y", 2}};
  // Key 1 occurs twice, and multimap equality compares in sequence, so loading must keep "one"
  // before "uno".
  p.notes = {{1, L"one"}, {1, L"uno"}, {2, L""}};
  p.ids = {std::numeric_limits<long>::min(), 0, std::numeric_limits<long>::max()};
  p.grades = {'A', 'A', 'B'};
  p.groups = {{"g", {1, 2}}, {"empty", {}}};
  p.flags = {7, 8, 9};
  p.pair = {n, L"second"};
  p.triple = {-1, 0, 1};
  // vector<bool> hands out proxies instead of bool references, so it cannot be loaded like other
  // vectors.
  p.bits = {true, false, true};
  int k = 0;
  // k runs from 0 to 5 across the rows, so for n = 2 the cells are 0, 2, 4 and 6, 8, 10.
  for (auto& row : p.matrix)
    for (int& cell : row)
      cell = k++ * n;
  // Fills four of the eight bytes, NUL included; the other four stay zero from the initialiser.
  std::strcpy(p.code, "AB\xe9");
  std::memcpy(p.wcode, L"\U0001F600xyz", sizeof p.wcode); // full, no terminating NUL
  return p;
}

inline directory sample_directory() {
  directory d;
  d.title = L"Directory \u00e9\U0001F4D6";
  // Persons 0 and 2 have a work address and person 1 has none, so the first two already cover both
  // cases; make_seeds relies on this when it cuts the list to two.
  for (int n = 0; n < 3; ++n)
    d.people.push_back(sample_person(n));
  return d;
}

} // namespace model

// The three numbers differ, which shows whose version reached a serialize. Lowering reading to 0
// would make load skip the unit that save still writes.
ORMEL_CLASS_VERSION(model::entity, 2)
ORMEL_CLASS_VERSION(model::reading, 1)
ORMEL_CLASS_VERSION(model::person, 5)

#endif
