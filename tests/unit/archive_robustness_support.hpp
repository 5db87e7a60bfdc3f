// Shared pieces of the archive robustness tests: the archive to damage, and loading that counts
// what loaded and what was refused with an exception of the archive family. Every piece works
// on the archives of both character widths; the character type is the archive's.
#ifndef ORMEL_TESTS_ARCHIVE_ROBUSTNESS_SUPPORT_HPP
#define ORMEL_TESTS_ARCHIVE_ROBUSTNESS_SUPPORT_HPP

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/iterators/dataflow_exception.hpp>
#include <ormel/serialization/nvp.hpp>

#include "archive_object_model.hpp"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <istream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace robustness {

template <class Archive> using char_of = typename Archive::elem_type;
template <class Archive> using string_of = std::basic_string<char_of<Archive>>;

// An ASCII text in the character type Ch.
template <class Ch> std::basic_string<Ch> text(const std::string& ascii) {
  return std::basic_string<Ch>(ascii.begin(), ascii.end());
}

inline model::directory small_directory() {
  model::directory d = model::sample_directory();
  d.people.resize(2); // both branches of the optional member
  return d;
}

template <class OArchive> string_of<OArchive> valid_archive() {
  std::basic_ostringstream<char_of<OArchive>> os;
  {
    OArchive ar(os);
    ar << ormel::serialization::make_nvp("directory", small_directory());
  }
  return os.str();
}

struct outcome {
  int loaded = 0;
  int refused = 0;
};

// Loads a directory from is; anything thrown but an archive-family exception fails the test.
template <class IArchive> void load_from(std::basic_istream<char_of<IArchive>>& is, outcome& out) {
  try {
    IArchive ar(is);
    model::directory d;
    ar >> ormel::serialization::make_nvp("directory", d);
    ++out.loaded;
  } catch (const ormel::archive::archive_exception&) {
    ++out.refused;
  } catch (const ormel::archive::iterators::dataflow_exception&) {
    ++out.refused;
  }
}

template <class IArchive> void load_text(const string_of<IArchive>& text, outcome& out) {
  std::basic_istringstream<char_of<IArchive>> is(text);
  load_from<IArchive>(is, out);
}

// Loads text with every character in turn flipped in its lowest bit and replaced by each of
// replacements.
template <class IArchive>
outcome flip_every_character(const string_of<IArchive>& text,
                             std::initializer_list<char_of<IArchive>> replacements) {
  outcome out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    string_of<IArchive> damaged = text;
    damaged[i] = static_cast<char_of<IArchive>>(text[i] ^ 1);
    load_text<IArchive>(damaged, out);
    for (char_of<IArchive> c : replacements) {
      damaged[i] = c;
      load_text<IArchive>(damaged, out);
    }
  }
  return out;
}

// Loads text with each number that stands alone (between a character of before, or the start,
// and one of after, or the end) replaced by each of huge; counts the numbers in numbers.
template <class IArchive>
outcome replace_every_number(const string_of<IArchive>& text,
                             std::initializer_list<std::string> huge, const std::string& before,
                             const std::string& after, int& numbers) {
  using Ch = char_of<IArchive>;
  const auto digit = [](Ch c) { return c >= '0' && c <= '9'; };
  const auto one_of = [](const std::string& set, Ch c) {
    return c >= 0 && c < 0x80 && set.find(static_cast<char>(c)) != std::string::npos;
  };
  outcome out;
  numbers = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!digit(text[i]) || (i > 0 && !one_of(before, text[i - 1])))
      continue;
    std::size_t end = i;
    while (end < text.size() && digit(text[end]))
      ++end;
    if (end < text.size() && !one_of(after, text[end]))
      continue; // part of a string's characters, not a number of its own
    ++numbers;
    for (const std::string& h : huge)
      load_text<IArchive>(text.substr(0, i) + robustness::text<Ch>(h) + text.substr(end), out);
  }
  return out;
}

// Saves the directory to a real file through OArchive, then loads the file's bytes cut at every
// seventh position and with every thirteenth byte given its high bit flipped or set to 0xFF, so
// that multibyte characters are cut and broken.
template <class OArchive, class IArchive> outcome damage_file(const std::string& name) {
  // The process id keeps apart the plain and the sanitized build of this test running at once.
  const std::string path = testing::TempDir() + std::to_string(getpid()) + "_" + name;
  {
    std::basic_ofstream<char_of<OArchive>> file(path);
    OArchive ar(file);
    ar << ormel::serialization::make_nvp("directory", small_directory());
  }
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  outcome out;
  const auto load_file = [&](const std::string& content) {
    {
      std::ofstream file(path, std::ios::binary | std::ios::trunc);
      file << content;
    }
    std::basic_ifstream<char_of<IArchive>> file(path);
    load_from<IArchive>(file, out);
  };
  for (std::size_t n = 0; n < bytes.size(); n += 7)
    load_file(bytes.substr(0, n));
  for (std::size_t i = 0; i < bytes.size(); i += 13) {
    std::string damaged = bytes;
    damaged[i] = static_cast<char>(damaged[i] ^ 0x80);
    load_file(damaged);
    damaged[i] = '\xff';
    load_file(damaged);
  }
  std::remove(path.c_str());
  // Cuts that leave less than the whole archive are all refused.
  EXPECT_GT(out.refused, static_cast<int>(bytes.size() / 7) - 2);
  return out;
}

// The archives of one format and width: the output, the input and the naked input archive.
template <class OArchive, class IArchive, class NakedIArchive> struct archives {
  using oarchive = OArchive;
  using iarchive = IArchive;
  using naked_iarchive = NakedIArchive;
  using char_type = char_of<OArchive>;
  using string_type = std::basic_string<char_type>;
  // A character value outside every character set of the width: no byte sequence, no wide
  // character that has one.
  static constexpr char_type foreign =
      sizeof(char_type) == 1 ? static_cast<char_type>(0xFF) : static_cast<char_type>(0x80000000u);
};

} // namespace robustness

#endif
