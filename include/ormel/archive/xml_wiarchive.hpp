// xml_wiarchive and naked_xml_wiarchive: load what xml_woarchive saved.
#ifndef ORMEL_ARCHIVE_XML_WIARCHIVE_HPP
#define ORMEL_ARCHIVE_XML_WIARCHIVE_HPP

#include <ormel/archive/detail/register_archive.hpp>
#include <ormel/archive/xml_iarchive_impl.hpp>
#include <ormel/config.hpp>

#include <istream>

namespace ormel {
namespace archive {

template <class Archive> using xml_wiarchive_impl = xml_iarchive_impl<Archive, std::wistream>;

class ORMEL_ARCHIVE_DECL xml_wiarchive : public xml_wiarchive_impl<xml_wiarchive> {
public:
  explicit xml_wiarchive(std::wistream& is, unsigned int flags = 0)
      : xml_wiarchive_impl<xml_wiarchive>(is, flags) {
    this->start();
  }
};

// The same format as xml_wiarchive, as a type of its own with its own serializer registry.
class ORMEL_ARCHIVE_DECL naked_xml_wiarchive : public xml_wiarchive_impl<naked_xml_wiarchive> {
public:
  explicit naked_xml_wiarchive(std::wistream& is, unsigned int flags = 0)
      : xml_wiarchive_impl<naked_xml_wiarchive>(is, flags) {
    this->start();
  }
};

} // namespace archive
} // namespace ormel

ORMEL_SERIALIZATION_REGISTER_ARCHIVE(ormel::archive::xml_wiarchive)
ORMEL_SERIALIZATION_REGISTER_ARCHIVE(ormel::archive::naked_xml_wiarchive)

#endif
