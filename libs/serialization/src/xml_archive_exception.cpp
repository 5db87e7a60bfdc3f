// Messages of xml_archive_exception.
#include "ormel/archive/xml_archive_exception.hpp"

namespace ormel {
namespace archive {

xml_archive_exception::~xml_archive_exception() = default;

// The three XML codes get their text through with_place. A code without a case leaves the switch
// and is worded by the base class at the end.
const char* xml_archive_exception::what() const noexcept {
  switch (code) {
  case xml_syntax_error:
    return with_place("unrecognized XML syntax");
  case xml_tag_mismatch:
    return with_place("XML start/end tag mismatch");
  case xml_tag_name_error:
    return with_place("Invalid XML tag name");
  }
  return archive_exception::what();
}

} // namespace archive
} // namespace ormel
