// text_oarchive: saves to a byte stream as space-separated tokens, strings in UTF-8.
#ifndef ORMEL_ARCHIVE_TEXT_OARCHIVE_HPP
#define ORMEL_ARCHIVE_TEXT_OARCHIVE_HPP

#include <ormel/archive/detail/register_archive.hpp>
#include <ormel/archive/text_oarchive_impl.hpp>
#include <ormel/config.hpp>

#include <ostream>

namespace ormel {
namespace archive {

//   std::ofstream file("data.txt");
//   ormel::archive::text_oarchive oa(file);
//   oa << object;
class ORMEL_ARCHIVE_DECL text_oarchive : public text_oarchive_impl<text_oarchive, std::ostream> {
public:
  explicit text_oarchive(std::ostream& os, unsigned int flags = 0)
      : text_oarchive_impl<text_oarchive, std::ostream>(os, flags) {
    this->start();
  }
};

} // namespace archive
} // namespace ormel

ORMEL_SERIALIZATION_REGISTER_ARCHIVE(ormel::archive::text_oarchive)

#endif
