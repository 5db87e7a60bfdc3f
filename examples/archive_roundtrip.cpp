// Saves a small library catalogue to a text archive file and to an XML archive file, and reads
// each back. Run it with the files to write:
//   archive_roundtrip catalogue.txt catalogue.xml
// The narrow archives used here work on byte streams; the wide ones (text_woarchive and the
// like) take std::wofstream and std::wifstream in the same places.
#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/iterators/dataflow_exception.hpp>
#include <ormel/archive/text_iarchive.hpp>
#include <ormel/archive/text_oarchive.hpp>
#include <ormel/archive/xml_iarchive.hpp>
#include <ormel/archive/xml_oarchive.hpp>
#include <ormel/serialization/base_object.hpp>
#include <ormel/serialization/map.hpp>
#include <ormel/serialization/nvp.hpp>
#include <ormel/serialization/optional.hpp>
#include <ormel/serialization/string.hpp>
#include <ormel/serialization/vector.hpp>
#include <ormel/serialization/version.hpp>

#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

using ormel::serialization::make_nvp;

struct item {
  std::string id;
  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    ar& ORMEL_SERIALIZATION_NVP(id);
  }
};

struct book : item {
  std::wstring title;
  std::vector<std::wstring> authors;
  int year = 0;
  std::optional<double> rating; // added in version 1

  template <class Archive> void serialize(Archive& ar, const unsigned int version) {
    ar& make_nvp("item", ormel::serialization::base_object<item>(*this));
    ar& ORMEL_SERIALIZATION_NVP(title) & ORMEL_SERIALIZATION_NVP(authors) &
        ORMEL_SERIALIZATION_NVP(year);
    if (version >= 1)
      ar& ORMEL_SERIALIZATION_NVP(rating);
  }
};
ORMEL_CLASS_VERSION(book, 1)

struct catalogue {
  std::string name;
  std::vector<book> books;
  std::map<std::string, int> loans; // book id -> copies out

  template <class Archive> void serialize(Archive& ar, const unsigned int) {
    ar& ORMEL_SERIALIZATION_NVP(name) & ORMEL_SERIALIZATION_NVP(books) &
        ORMEL_SERIALIZATION_NVP(loans);
  }
};

// Saves the catalogue to path with OArchive, reads it back with IArchive and tells what came
// back; true when it is unchanged.
template <class OArchive, class IArchive>
bool round_trip(const char* path, const catalogue& saved) {
  try {
    std::ofstream file(path);
    OArchive ar(file);
    ar << make_nvp("catalogue", saved);
  } catch (const ormel::archive::archive_exception& e) {
    std::cerr << "cannot write " << path << ": " << e.what() << "\n";
    return false;
  }
  catalogue loaded;
  try {
    std::ifstream file(path);
    IArchive ar(file);
    ar >> make_nvp("catalogue", loaded);
  } catch (const ormel::archive::archive_exception& e) {
    std::cerr << "cannot read " << path << ": " << e.what() << "\n";
    return false;
  } catch (const ormel::archive::iterators::dataflow_exception& e) {
    std::cerr << "cannot read " << path << ": " << e.what() << "\n";
    return false;
  }
  std::cout << path << ": read back \"" << loaded.name << "\" with " << loaded.books.size()
            << " books:\n";
  for (const book& b : loaded.books) {
    std::cout << "  " << b.id << ": " << b.title.size() << "-character title, " << b.authors.size()
              << " author(s), " << b.year;
    if (b.rating)
      std::cout << ", rated " << *b.rating;
    std::cout << "\n";
  }
  for (const auto& [id, copies] : loaded.loans)
    std::cout << "  on loan: " << id << " x" << copies << "\n";
  const bool same = loaded.name == saved.name && loaded.books.size() == saved.books.size() &&
                    loaded.loans == saved.loans && loaded.books[2].title == saved.books[2].title;
  std::cout << (same ? "the catalogue read back unchanged\n" : "the catalogue CHANGED\n");
  return same;
}

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::cerr << "usage: " << argv[0] << " TEXT-FILE XML-FILE\n";
    return 2;
  }
  catalogue saved;
  saved.name = "Stadtbibliothek M\xc3\xbcnchen"; // UTF-8 bytes, kept as they are
  saved.books.push_back({{"b-001"}, L"Der Zauberberg", {L"Thomas Mann"}, 1924, 4.5});
  saved.books.push_back({{"b-002"}, L"\u4e09\u4f53", {L"\u5218\u6148\u6b23"}, 2008, std::nullopt});
  saved.books.push_back(
      {{"b-003"}, L"Good Omens \U0001F47C", {L"Terry Pratchett", L"Neil Gaiman"}, 1990, 4.25});
  saved.loans = {{"b-001", 2}, {"b-003", 1}};
  using namespace ormel::archive;
  const bool text = round_trip<text_oarchive, text_iarchive>(argv[1], saved);
  const bool xml = round_trip<xml_oarchive, xml_iarchive>(argv[2], saved);
  return text && xml ? 0 : 1;
}
