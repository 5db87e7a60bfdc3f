// basic_text_iarchive: the bookkeeping read back from text, and the header check.
#ifndef ORMEL_ARCHIVE_BASIC_TEXT_IARCHIVE_HPP
#define ORMEL_ARCHIVE_BASIC_TEXT_IARCHIVE_HPP

#include <ormel/archive/detail/basic_archive.hpp>
#include <ormel/archive/detail/common_iarchive.hpp>
#include <ormel/config.hpp>

namespace ormel {
namespace archive {

template <class Archive>
class ORMEL_ARCHIVE_DECL basic_text_iarchive : public detail::common_iarchive<Archive> {
public:
  using detail::common_iarchive<Archive>::load_override;
  void load_override(version_type& t) { this->This()->load(t.t); }
  void load_override(class_id_type& t) { this->This()->load(t.t); }
  void load_override(class_id_optional_type&) {}
  void load_override(tracking_type& t) { this->This()->load(t.t); }
  void load_override(object_id_type& t) { this->This()->load(t.t); }
  // A class name token of more than 127 characters is code 9.
  void load_override(class_name_type& t);

protected:
  explicit basic_text_iarchive(unsigned int flags) : detail::common_iarchive<Archive>(flags) {}
  // Reads and checks the header: code 3 for another signature, code 4 for a newer version.
  void init();
};

} // namespace archive
} // namespace ormel

#endif
