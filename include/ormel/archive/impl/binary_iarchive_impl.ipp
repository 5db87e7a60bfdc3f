// binary_iarchive_impl: the bookkeeping values and the header check.
#include "ormel/archive/binary_iarchive.hpp"

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/detail/archive_names.hpp>

#include <cstdint>
#include <cstring>

namespace ormel {
namespace archive {

template <class Archive> void binary_iarchive_impl<Archive>::load_override(version_type& t) {
  std::uint32_t value = 0;
  load(value);
  t = version_type(value);
}
template <class Archive> void binary_iarchive_impl<Archive>::load_override(class_id_type& t) {
  std::int32_t value = 0;
  load(value);
  t = class_id_type(value);
}
template <class Archive> void binary_iarchive_impl<Archive>::load_override(tracking_type& t) {
  bool value = false;
  load(value);
  t = tracking_type(value);
}
template <class Archive> void binary_iarchive_impl<Archive>::load_override(object_id_type& t) {
  std::uint32_t value = 0;
  load(value);
  t = object_id_type(value);
}

template <class Archive> void binary_iarchive_impl<Archive>::load_override(class_name_type& t) {
  // A longer name is refused before it is read.
  try {
    this->load_name(t.t, class_name_type::max_size - 1);
  } catch (const archive_exception& e) {
    if (e.code == archive_exception::array_too_short)
      throw archive_exception(archive_exception::class_name_overflow);
    throw;
  }
}

template <class Archive> void binary_iarchive_impl<Archive>::start() {
  if ((this->get_flags() & omit_header) != 0)
    return;
  const char* const expected = ORMEL_ARCHIVE_SIGNATURE();
  const std::size_t expected_length = std::strlen(expected);
  char signature[64];
  std::size_t length = 0;
  try {
    length = this->load_name(signature, sizeof signature - 1);
  } catch (const archive_exception& e) {
    if (e.code == archive_exception::array_too_short)
      throw archive_exception(archive_exception::bad_signature);
    throw;
  }
  if (length != expected_length || std::memcmp(signature, expected, length) != 0)
    throw archive_exception(archive_exception::bad_signature);
  std::uint32_t version = 0;
  load(version);
  this->set_library_version(version);
  if (ORMEL_ARCHIVE_VERSION() < version)
    throw archive_exception(archive_exception::version_too_new);
}

} // namespace archive
} // namespace ormel
