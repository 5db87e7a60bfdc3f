// xml_iarchive and naked_xml_iarchive: load what xml_oarchive saved.
#ifndef ORMEL_ARCHIVE_XML_IARCHIVE_HPP
#define ORMEL_ARCHIVE_XML_IARCHIVE_HPP

#include <ormel/archive/detail/register_archive.hpp>
#include <ormel/archive/xml_iarchive_impl.hpp>
#include <ormel/config.hpp>

#include <istream>

namespace ormel {
namespace archive {

//   std::ifstream file("data.xml");
//   ormel::archive::xml_iarchive ia(file);
//   ia >> ORMEL_SERIALIZATION_NVP(object);
class ORMEL_ARCHIVE_DECL xml_iarchive : public xml_iarchive_impl<xml_iarchive, std::istream> {
public:
  explicit xml_iarchive(std::istream& is, unsigned int flags = 0)
      : xml_iarchive_impl<xml_iarchive, std::istream>(is, flags) {
    this->start();
  }
};

// The same format as xml_iarchive, as a type of its own with its own serializer registry.
class ORMEL_ARCHIVE_DECL naked_xml_iarchive
    : public xml_iarchive_impl<naked_xml_iarchive, std::istream> {
public:
  explicit naked_xml_iarchive(std::istream& is, unsigned int flags = 0)
      : xml_iarchive_impl<naked_xml_iarchive, std::istream>(is, flags) {
    this->start();
  }
};

} // namespace archive
} // namespace ormel

ORMEL_SERIALIZATION_REGISTER_ARCHIVE(ormel::archive::xml_iarchive)
ORMEL_SERIALIZATION_REGISTER_ARCHIVE(ormel::archive::naked_xml_iarchive)

#endif
