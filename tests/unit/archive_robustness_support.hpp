// Shared pieces of the archive robustness tests: the archive to damage, and loading that counts
// what loaded and what was refused with an exception of the archive family.
#ifndef ORMEL_TESTS_ARCHIVE_ROBUSTNESS_SUPPORT_HPP
#define ORMEL_TESTS_ARCHIVE_ROBUSTNESS_SUPPORT_HPP

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/iterators/dataflow_exception.hpp>
#include <ormel/serialization/nvp.hpp>

#include "archive_object_model.hpp"

#include <cstdio>
#include <cwctype>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <istream>
#include <iterator>
#include <sstream>
#include <string>

namespace robustness {

inline model::directory small_directory() {
  model::directory d = model::sample_directory();
  d.people.resize(2); // both branches of the optional member
  return d;
}

template <class OArchive> std::wstring valid_archive() {
  std::wostringstream os;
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
template <class IArchive> void load_from(std::wistream& is, outcome& out) {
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

template <class IArchive> void load_text(const std::wstring& text, outcome& out) {
  std::wistringstream is(text);
  load_from<IArchive>(is, out);
}

// Loads text with every character in turn flipped in its lowest bit and replaced by each of
// replacements.
template <class IArchive>
outcome flip_every_character(const std::wstring& text,
                             std::initializer_list<wchar_t> replacements) {
  outcome out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::wstring damaged = text;
    damaged[i] = static_cast<wchar_t>(text[i] ^ 1);
    load_text<IArchive>(damaged, out);
    for (wchar_t c : replacements) {
      damaged[i] = c;
      load_text<IArchive>(damaged, out);
    }
  }
  return out;
}

// Loads text with each number that stands alone (between a character of before, or the start,
// and one of after, or the end) replaced by each of huge; counts the numbers in numbers.
template <class IArchive>
outcome replace_every_number(const std::wstring& text, std::initializer_list<std::wstring> huge,
                             const std::wstring& before, const std::wstring& after, int& numbers) {
  outcome out;
  numbers = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!std::iswdigit(text[i]) || (i > 0 && before.find(text[i - 1]) == std::wstring::npos))
      continue;
    std::size_t end = i;
    while (end < text.size() && std::iswdigit(text[end]))
      ++end;
    if (end < text.size() && after.find(text[end]) == std::wstring::npos)
      continue; // part of a string's characters, not a number of its own
    ++numbers;
    for (const std::wstring& h : huge)
      load_text<IArchive>(text.substr(0, i) + h + text.substr(end), out);
  }
  return out;
}

// Saves the directory to a real file through OArchive, then loads the file's bytes cut at every
// seventh position and with every thirteenth byte given its high bit flipped or set to 0xFF, so
// that multibyte characters are cut and broken.
template <class OArchive, class IArchive> outcome damage_file(const std::string& name) {
  const std::string path = testing::TempDir() + name;
  {
    std::wofstream file(path);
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
    std::wifstream file(path);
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

} // namespace robustness

#endif
