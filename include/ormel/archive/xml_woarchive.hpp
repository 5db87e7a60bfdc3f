// xml_woarchive: saves to a wide stream as an XML document, encoded as UTF-8 by default.
#ifndef ORMEL_ARCHIVE_XML_WOARCHIVE_HPP
#define ORMEL_ARCHIVE_XML_WOARCHIVE_HPP

#include <ormel/archive/detail/register_archive.hpp>
#include <ormel/archive/xml_oarchive_impl.hpp>
#include <ormel/config.hpp>

#include <ostream>

namespace ormel {
namespace archive {

template <class Archive> using xml_woarchive_impl = xml_oarchive_impl<Archive, std::wostream>;

class ORMEL_ARCHIVE_DECL xml_woarchive : public xml_woarchive_impl<xml_woarchive> {
public:
  explicit xml_woarchive(std::wostream& os, unsigned int flags = 0)
      : xml_woarchive_impl<xml_woarchive>(os, flags) {
    this->start();
  }
};

} // namespace archive
} // namespace ormel

ORMEL_SERIALIZATION_REGISTER_ARCHIVE(ormel::archive::xml_woarchive)

#endif
