// text_woarchive: saves to a wide stream as space-separated tokens.
#ifndef ORMEL_ARCHIVE_TEXT_WOARCHIVE_HPP
#define ORMEL_ARCHIVE_TEXT_WOARCHIVE_HPP

#include <ormel/archive/detail/register_archive.hpp>
#include <ormel/archive/text_oarchive_impl.hpp>
#include <ormel/config.hpp>

#include <ostream>

namespace ormel {
namespace archive {

// Fixes the stream type to std::wostream, so a derived archive supplies only itself as Archive.
template <class Archive> using text_woarchive_impl = text_oarchive_impl<Archive, std::wostream>;

class ORMEL_ARCHIVE_DECL text_woarchive : public text_woarchive_impl<text_woarchive> {
public:
  explicit text_woarchive(std::wostream& os, unsigned int flags = 0)
      : text_woarchive_impl<text_woarchive>(os, flags) {
    // Runs once the base is built, so constructing the archive already writes the header to os
    // unless flags contains omit_header.
    this->start();
  }
};

} // namespace archive
} // namespace ormel

// Used at global scope, hence the fully qualified class name.
ORMEL_SERIALIZATION_REGISTER_ARCHIVE(ormel::archive::text_woarchive)

#endif
