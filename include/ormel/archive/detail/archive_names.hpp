// The archive signature, the library version and the XML attribute names of the bookkeeping.
#ifndef ORMEL_ARCHIVE_DETAIL_ARCHIVE_NAMES_HPP
#define ORMEL_ARCHIVE_DETAIL_ARCHIVE_NAMES_HPP

#include <ormel/config.hpp>

namespace ormel {
namespace archive {

// The text every archive header starts with; a valid XML name.
ORMEL_SERIALIZATION_DECL const char* ORMEL_ARCHIVE_SIGNATURE();
// The version of the archive format this library writes; it reads this one and older ones.
ORMEL_SERIALIZATION_DECL unsigned char ORMEL_ARCHIVE_VERSION();

ORMEL_SERIALIZATION_DECL const char* ORMEL_ARCHIVE_XML_OBJECT_ID();
ORMEL_SERIALIZATION_DECL const char* ORMEL_ARCHIVE_XML_OBJECT_REFERENCE();
ORMEL_SERIALIZATION_DECL const char* ORMEL_ARCHIVE_XML_CLASS_ID();
ORMEL_SERIALIZATION_DECL const char* ORMEL_ARCHIVE_XML_CLASS_ID_REFERENCE();
ORMEL_SERIALIZATION_DECL const char* ORMEL_ARCHIVE_XML_CLASS_NAME();
ORMEL_SERIALIZATION_DECL const char* ORMEL_ARCHIVE_XML_TRACKING();
ORMEL_SERIALIZATION_DECL const char* ORMEL_ARCHIVE_XML_VERSION();

} // namespace archive
} // namespace ormel

#endif
