// text_iarchive and naked_text_iarchive: load what text_oarchive saved.
#ifndef ORMEL_ARCHIVE_TEXT_IARCHIVE_HPP
#define ORMEL_ARCHIVE_TEXT_IARCHIVE_HPP

#include <ormel/archive/detail/register_archive.hpp>
#include <ormel/archive/text_iarchive_impl.hpp>
#include <ormel/config.hpp>

#include <istream>

namespace ormel {
namespace archive {

//   std::ifstream file("data.txt");
//   ormel::archive::text_iarchive ia(file);
//   ia >> object;
class ORMEL_ARCHIVE_DECL text_iarchive : public text_iarchive_impl<text_iarchive, std::istream> {
public:
  explicit text_iarchive(std::istream& is, unsigned int flags = 0)
      : text_iarchive_impl<text_iarchive, std::istream>(is, flags) {
    this->start();
  }
};

// The same format as text_iarchive, as a type of its own with its own serializer registry.
class ORMEL_ARCHIVE_DECL naked_text_iarchive
    : public text_iarchive_impl<naked_text_iarchive, std::istream> {
public:
  explicit naked_text_iarchive(std::istream& is, unsigned int flags = 0)
      : text_iarchive_impl<naked_text_iarchive, std::istream>(is, flags) {
    this->start();
  }
};

} // namespace archive
} // namespace ormel

ORMEL_SERIALIZATION_REGISTER_ARCHIVE(ormel::archive::text_iarchive)
ORMEL_SERIALIZATION_REGISTER_ARCHIVE(ormel::archive::naked_text_iarchive)

#endif
