// binary_iarchive: loads what binary_oarchive saved, on any machine.
#ifndef ORMEL_ARCHIVE_BINARY_IARCHIVE_HPP
#define ORMEL_ARCHIVE_BINARY_IARCHIVE_HPP

#include <ormel/archive/basic_binary_iprimitive.hpp>
#include <ormel/archive/detail/basic_archive.hpp>
#include <ormel/archive/detail/common_iarchive.hpp>
#include <ormel/archive/detail/register_archive.hpp>
#include <ormel/config.hpp>

#include <istream>
#include <type_traits>

namespace ormel {
namespace archive {

// Reads the layout of binary_oarchive. A wrong signature is code 3, a newer library version
// code 4, a class name of more than 127 bytes code 9; input that ends early, a byte other than
// 0 or 1 for a bool or a tracking flag, and a length beyond the input are code 8.
template <class Archive>
class ORMEL_ARCHIVE_DECL binary_iarchive_impl : public basic_binary_iprimitive,
                                                public detail::common_iarchive<Archive> {
public:
  // Vectors of arithmetic values come as one block (see vector.hpp).
  using block_io = std::true_type;

  using basic_binary_iprimitive::load;
  using detail::common_iarchive<Archive>::load_override;
  void load_override(version_type& t);
  void load_override(class_id_type& t);
  void load_override(class_id_optional_type&) {}
  void load_override(tracking_type& t);
  void load_override(object_id_type& t);
  void load_override(class_name_type& t);

protected:
  binary_iarchive_impl(std::istream& is, unsigned int flags)
      : basic_binary_iprimitive(is), detail::common_iarchive<Archive>(flags) {}
  // Reads and checks the header unless omit_header is set.
  void start();
};

//   std::ifstream file("data.bin", std::ios::binary);
//   ormel::archive::binary_iarchive ia(file);
//   ia >> object;
class ORMEL_ARCHIVE_DECL binary_iarchive : public binary_iarchive_impl<binary_iarchive> {
public:
  explicit binary_iarchive(std::istream& is, unsigned int flags = 0)
      : binary_iarchive_impl<binary_iarchive>(is, flags) {
    start();
  }
};

} // namespace archive
} // namespace ormel

ORMEL_SERIALIZATION_REGISTER_ARCHIVE(ormel::archive::binary_iarchive)

#endif
