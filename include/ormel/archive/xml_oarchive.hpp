// xml_oarchive: saves to a byte stream as an XML document in UTF-8.
#ifndef ORMEL_ARCHIVE_XML_OARCHIVE_HPP
#define ORMEL_ARCHIVE_XML_OARCHIVE_HPP

#include <ormel/archive/detail/register_archive.hpp>
#include <ormel/archive/xml_oarchive_impl.hpp>
#include <ormel/config.hpp>

#include <ostream>

namespace ormel {
namespace archive {

//   std::ofstream file("data.xml");
//   ormel::archive::xml_oarchive oa(file);
//   oa << ORMEL_SERIALIZATION_NVP(object);
class ORMEL_ARCHIVE_DECL xml_oarchive : public xml_oarchive_impl<xml_oarchive, std::ostream> {
public:
  explicit xml_oarchive(std::ostream& os, unsigned int flags = 0)
      : xml_oarchive_impl<xml_oarchive, std::ostream>(os, flags) {
    this->start();
  }
};

} // namespace archive
} // namespace ormel

ORMEL_SERIALIZATION_REGISTER_ARCHIVE(ormel::archive::xml_oarchive)

#endif
