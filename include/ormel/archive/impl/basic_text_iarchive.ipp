// basic_text_iarchive: class names and the header check.
#include "ormel/archive/basic_text_iarchive.hpp"

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/detail/archive_names.hpp>

#include <cstring>
#include <string>

namespace ormel {
namespace archive {

template <class Archive> void basic_text_iarchive<Archive>::load_override(class_name_type& t) {
  std::string name;
  name.reserve(class_name_type::max_size);
  this->This()->load(name);
  if (name.size() > class_name_type::max_size - 1)
    throw archive_exception(archive_exception::class_name_overflow);
  std::memcpy(t.t, name.c_str(), name.size() + 1);
}

template <class Archive> void basic_text_iarchive<Archive>::init() {
  auto& ar = *this->This();
  std::string signature;
  ar.load(signature);
  if (signature != ORMEL_ARCHIVE_SIGNATURE())
    throw archive_exception(archive_exception::bad_signature);
  ar.check_stream();
  unsigned int version = 0;
  ar.load(version);
  this->set_library_version(version);
  if (ORMEL_ARCHIVE_VERSION() < version)
    throw archive_exception(archive_exception::version_too_new);
}

} // namespace archive
} // namespace ormel
