// Writes the seed corpora of the archive targets: the object model saved by each output
// archive, whole, with one person and with none, as the files a program writes.
// Usage: make_seeds CORPUS-DIR (which holds a directory per target).
#include <ormel/archive/binary_oarchive.hpp>
#include <ormel/archive/text_oarchive.hpp>
#include <ormel/archive/text_woarchive.hpp>
#include <ormel/archive/xml_oarchive.hpp>
#include <ormel/archive/xml_woarchive.hpp>
#include <ormel/serialization/nvp.hpp>

#include "archive_object_model.hpp"

#include <cstddef>
#include <fstream>
#include <iostream>
#include <string>

namespace {

template <class OArchive, class File>
void save(const std::string& dir, const std::string& name, const model::directory& d) {
  File file(dir + "/" + name);
  OArchive ar(file);
  ar << ormel::serialization::make_nvp("directory", d);
}

template <class OArchive, class File> void save_all(const std::string& dir) {
  model::directory d = model::sample_directory();
  d.people.resize(2); // both branches of the optional member
  save<OArchive, File>(dir, "two-people", d);
  d.people.resize(1);
  save<OArchive, File>(dir, "one-person", d);
  d.people.clear();
  save<OArchive, File>(dir, "no-people", d);
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_seeds CORPUS-DIR\n";
    return 2;
  }
  const std::string corpus = argv[1];
  namespace oa = ormel::archive;
  for (const char* name : {"/text_wiarchive", "/naked_text_wiarchive"})
    save_all<oa::text_woarchive, std::wofstream>(corpus + name);
  for (const char* name : {"/xml_wiarchive", "/naked_xml_wiarchive"})
    save_all<oa::xml_woarchive, std::wofstream>(corpus + name);
  for (const char* name : {"/text_iarchive", "/naked_text_iarchive"})
    save_all<oa::text_oarchive, std::ofstream>(corpus + name);
  for (const char* name : {"/xml_iarchive", "/naked_xml_iarchive"})
    save_all<oa::xml_oarchive, std::ofstream>(corpus + name);
  save_all<oa::binary_oarchive, std::ofstream>(corpus + "/binary_iarchive");
  return 0;
}
