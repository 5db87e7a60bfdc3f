// The archive signature, the library version and the XML attribute names.
#include "ormel/archive/detail/archive_names.hpp"

namespace ormel {
namespace archive {

const char* ORMEL_ARCHIVE_SIGNATURE() { return "ormel_archive"; }
unsigned char ORMEL_ARCHIVE_VERSION() { return 1; }

// The XML input grammar reads the root tag's version with the version attribute's name, and
// reads a class-id reference as any attribute whose name begins with the class-id name.
const char* ORMEL_ARCHIVE_XML_OBJECT_ID() { return "object_id"; }
const char* ORMEL_ARCHIVE_XML_OBJECT_REFERENCE() { return "object_id_reference"; }
const char* ORMEL_ARCHIVE_XML_CLASS_ID() { return "class_id"; }
const char* ORMEL_ARCHIVE_XML_CLASS_ID_REFERENCE() { return "class_id_reference"; }
const char* ORMEL_ARCHIVE_XML_CLASS_NAME() { return "class_name"; }
const char* ORMEL_ARCHIVE_XML_TRACKING() { return "tracking_level"; }
const char* ORMEL_ARCHIVE_XML_VERSION() { return "version"; }

} // namespace archive
} // namespace ormel
