// The peak memory of loading one large string: `string_load_peak save|load ARCHIVE narrow|wide
// FILE` saves a string of 100 MiB of character data (std::string or std::wstring) to FILE through
// one of the archives (ARCHIVE: text or xml over a wide stream, ntext or nxml over a byte stream),
// or loads it back and prints "<peak KiB> <loaded bytes>".
#include <ormel/archive/text_iarchive.hpp>
#include <ormel/archive/text_oarchive.hpp>
#include <ormel/archive/text_wiarchive.hpp>
#include <ormel/archive/text_woarchive.hpp>
#include <ormel/archive/xml_iarchive.hpp>
#include <ormel/archive/xml_oarchive.hpp>
#include <ormel/archive/xml_wiarchive.hpp>
#include <ormel/archive/xml_woarchive.hpp>
#include <ormel/serialization/string.hpp>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace {

constexpr std::size_t data_bytes = std::size_t(100) << 20;

// The file stream of an archive: wide for the wide archives, narrow for the others.
template <class Archive> using ofstream_of = std::basic_ofstream<typename Archive::elem_type>;
template <class Archive> using ifstream_of = std::basic_ifstream<typename Archive::elem_type>;

template <class OArchive, class String> void save(const char* path) {
  using char_type = typename String::value_type;
  String text(data_bytes / sizeof(char_type), char_type());
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char_type>('a' + i % 26);
  ofstream_of<OArchive> file(path);
  OArchive ar(file);
  ar << ormel::serialization::make_nvp("text", text);
}

template <class IArchive, class String> int load(const char* path) {
  String text;
  {
    ifstream_of<IArchive> file(path);
    IArchive ar(file);
    ar >> ormel::serialization::make_nvp("text", text);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%ld %zu\n", usage.ru_maxrss, text.size() * sizeof(typename String::value_type));
  return text.size() * sizeof(typename String::value_type) == data_bytes ? 0 : 1;
}

template <class OArchive, class IArchive, class String> int run(bool saving, const char* path) {
  if (saving) {
    save<OArchive, String>(path);
    return 0;
  }
  return load<IArchive, String>(path);
}

} // namespace

int main(int argc, char* argv[]) {
  using namespace ormel::archive;
  if (argc != 5) {
    std::fprintf(stderr, "usage: string_load_peak save|load text|xml narrow|wide FILE\n");
    return 2;
  }
  const bool saving = std::strcmp(argv[1], "save") == 0;
  const std::string archive = argv[2];
  const bool narrow = std::strcmp(argv[3], "narrow") == 0;
  if (archive == "xml")
    return narrow ? run<xml_woarchive, xml_wiarchive, std::string>(saving, argv[4])
                  : run<xml_woarchive, xml_wiarchive, std::wstring>(saving, argv[4]);
  if (archive == "nxml")
    return narrow ? run<xml_oarchive, xml_iarchive, std::string>(saving, argv[4])
                  : run<xml_oarchive, xml_iarchive, std::wstring>(saving, argv[4]);
  if (archive == "ntext")
    return narrow ? run<text_oarchive, text_iarchive, std::string>(saving, argv[4])
                  : run<text_oarchive, text_iarchive, std::wstring>(saving, argv[4]);
  return narrow ? run<text_woarchive, text_wiarchive, std::string>(saving, argv[4])
                : run<text_woarchive, text_wiarchive, std::wstring>(saving, argv[4]);
}
