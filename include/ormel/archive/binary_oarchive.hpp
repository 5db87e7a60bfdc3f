// binary_oarchive: saves to a byte stream in a compact form that every machine reads alike.
#ifndef ORMEL_ARCHIVE_BINARY_OARCHIVE_HPP
#define ORMEL_ARCHIVE_BINARY_OARCHIVE_HPP

#include <ormel/archive/basic_binary_oprimitive.hpp>
#include <ormel/archive/detail/basic_archive.hpp>
#include <ormel/archive/detail/common_oarchive.hpp>
#include <ormel/archive/detail/register_archive.hpp>
#include <ormel/config.hpp>

#include <cstdint>
#include <ostream>
#include <type_traits>

namespace ormel {
namespace archive {

// Items follow each other without separators, each in its fixed little-endian wire form; the
// bookkeeping goes where the text archive writes it, in these widths: class ids 4 bytes (signed),
// tracking 1 byte, versions 4 bytes, object ids and references 4 bytes, class names as strings.
// The header, unless omit_header is set, is the signature as a string and the library version
// in 4 bytes.
template <class Archive>
class ORMEL_ARCHIVE_DECL binary_oarchive_impl : public basic_binary_oprimitive,
                                                public detail::common_oarchive<Archive> {
public:
  // Vectors of arithmetic values go as one block (see vector.hpp).
  using block_io = std::true_type;

  using basic_binary_oprimitive::save;
  using detail::common_oarchive<Archive>::save_override;
  void save_override(const version_type t) { save(std::uint32_t{t.t}); }
  void save_override(const class_id_type t) { save(std::int32_t{t.t}); }
  void save_override(const class_id_reference_type t) { save(std::int32_t{t.t}); }
  // Only archives that show every item's class write the optional class id.
  void save_override(const class_id_optional_type) {}
  void save_override(const tracking_type t) { save(t.t); }
  void save_override(const object_id_type t) { save(std::uint32_t{t.t}); }
  void save_override(const object_reference_type t) { save(std::uint32_t{t.t}); }
  void save_override(const class_name_type& t) {
    save(t.t != nullptr ? static_cast<const char*>(t.t) : "");
  }

protected:
  binary_oarchive_impl(std::ostream& os, unsigned int flags)
      : basic_binary_oprimitive(os), detail::common_oarchive<Archive>(flags) {}
  // Writes the header unless omit_header is set.
  void start();
};

//   std::ofstream file("data.bin", std::ios::binary);
//   ormel::archive::binary_oarchive oa(file);
//   oa << object;
class ORMEL_ARCHIVE_DECL binary_oarchive : public binary_oarchive_impl<binary_oarchive> {
public:
  explicit binary_oarchive(std::ostream& os, unsigned int flags = 0)
      : binary_oarchive_impl<binary_oarchive>(os, flags) {
    start();
  }
};

} // namespace archive
} // namespace ormel

ORMEL_SERIALIZATION_REGISTER_ARCHIVE(ormel::archive::binary_oarchive)

#endif
