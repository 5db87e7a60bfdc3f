// basic_text_oarchive: separators and the header.
#include "ormel/archive/basic_text_oarchive.hpp"

#include <ormel/archive/detail/archive_names.hpp>

namespace ormel {
namespace archive {

template <class Archive> void basic_text_oarchive<Archive>::newtoken() {
  auto& ar = *this->This();
  ar.check_stream();
  switch (pending_separator) {
  case sep_line:
    ar.put('\n');
    break;
  case sep_space:
    ar.put(' ');
    break;
  case sep_none:
    break;
  }
  pending_separator = sep_space;
}

template <class Archive> void basic_text_oarchive<Archive>::newline() {
  this->This()->check_stream();
  pending_separator = sep_line;
}

template <class Archive> void basic_text_oarchive<Archive>::init() {
  auto& ar = *this->This();
  ar.save(ORMEL_ARCHIVE_SIGNATURE());
  ar.save(ORMEL_ARCHIVE_VERSION());
}

} // namespace archive
} // namespace ormel
