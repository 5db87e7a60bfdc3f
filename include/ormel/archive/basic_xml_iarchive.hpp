// basic_xml_iarchive: the start and end tags of items, and the bookkeeping from their attributes.
#ifndef ORMEL_ARCHIVE_BASIC_XML_IARCHIVE_HPP
#define ORMEL_ARCHIVE_BASIC_XML_IARCHIVE_HPP

#include <ormel/archive/detail/basic_archive.hpp>
#include <ormel/archive/detail/common_iarchive.hpp>
#include <ormel/archive/detail/iserializer.hpp>
#include <ormel/config.hpp>
#include <ormel/serialization/level.hpp>
#include <ormel/serialization/nvp.hpp>

namespace ormel {
namespace archive {

// The archive reads tags through the grammar it owns (This()->gimpl_); each special type takes
// the value that the last start tag left in the grammar's results.
template <class Archive>
class ORMEL_ARCHIVE_DECL basic_xml_iarchive : public detail::common_iarchive<Archive> {
public:
  // Items of a class must be named, as they are for saving.
  template <class T> void load_override(T& t) {
    static_assert(!serialization::needs_name<T>,
                  "the XML archives need a name for every class or pointer item: use "
                  "make_nvp or "
                  "ORMEL_SERIALIZATION_NVP (base classes too)");
    detail::load_item(*this->This(), t);
  }
  // A failure inside the item is told the item's name.
  template <class T> void load_override(const serialization::nvp<T>& t) {
    try {
      load_start(t.name());
      detail::load_item(*this->This(), t.value());
      load_end(t.name());
    } catch (archive_exception& e) {
      e.add_item(t.name());
      throw;
    }
  }
  template <class T> void load_override(serialization::nvp<T>& t) {
    load_override(static_cast<const serialization::nvp<T>&>(t));
  }
  void load_override(version_type& t);
  void load_override(class_id_type& t);
  void load_override(class_id_optional_type&) {}
  void load_override(tracking_type& t);
  void load_override(object_id_type& t);
  // A class name of 128 characters or more, or whose narrow form takes 128 bytes or more, is
  // code 9 ("class name too long").
  void load_override(class_name_type& t);

  // A start tag that does not parse is code 8 ("stream error"); a null name reads nothing.
  void load_start(const char* name);
  // An end tag that does not parse is code 8; so is one below the outermost item whose name is
  // not the expected one, unless skip_tag_check is set.
  void load_end(const char* name);

protected:
  explicit basic_xml_iarchive(unsigned int flags)
      : detail::common_iarchive<Archive>(flags), nesting_(0) {}

  int nesting_; // start tags read and not yet closed
};

} // namespace archive
} // namespace ormel

#endif
