// text_wiarchive and naked_text_wiarchive: load what text_woarchive saved.
#ifndef ORMEL_ARCHIVE_TEXT_WIARCHIVE_HPP
#define ORMEL_ARCHIVE_TEXT_WIARCHIVE_HPP

#include <ormel/archive/detail/register_archive.hpp>
#include <ormel/archive/text_iarchive_impl.hpp>
#include <ormel/config.hpp>

#include <istream>

namespace ormel {
namespace archive {

template <class Archive> using text_wiarchive_impl = text_iarchive_impl<Archive, std::wistream>;

class ORMEL_ARCHIVE_DECL text_wiarchive : public text_wiarchive_impl<text_wiarchive> {
public:
  explicit text_wiarchive(std::wistream& is, unsigned int flags = 0)
      : text_wiarchive_impl<text_wiarchive>(is, flags) {
    this->start();
  }
};

// The same format as text_wiarchive, as a type of its own with its own serializer registry.
class ORMEL_ARCHIVE_DECL naked_text_wiarchive : public text_wiarchive_impl<naked_text_wiarchive> {
public:
  explicit naked_text_wiarchive(std::wistream& is, unsigned int flags = 0)
      : text_wiarchive_impl<naked_text_wiarchive>(is, flags) {
    this->start();
  }
};

} // namespace archive
} // namespace ormel

ORMEL_SERIALIZATION_REGISTER_ARCHIVE(ormel::archive::text_wiarchive)
ORMEL_SERIALIZATION_REGISTER_ARCHIVE(ormel::archive::naked_text_wiarchive)

#endif
