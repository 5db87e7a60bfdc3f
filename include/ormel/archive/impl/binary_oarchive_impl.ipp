// binary_oarchive_impl: the header.
#include "ormel/archive/binary_oarchive.hpp"

#include <ormel/archive/detail/archive_names.hpp>

#include <cstdint>

namespace ormel {
namespace archive {

template <class Archive> void binary_oarchive_impl<Archive>::start() {
  if ((this->get_flags() & omit_header) != 0)
    return;
  save(ORMEL_ARCHIVE_SIGNATURE());
  save(std::uint32_t{ORMEL_ARCHIVE_VERSION()});
}

} // namespace archive
} // namespace ormel
