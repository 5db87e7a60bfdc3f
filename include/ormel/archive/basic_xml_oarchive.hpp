// basic_xml_oarchive: items as elements, the bookkeeping as attributes of their start tags.
#ifndef ORMEL_ARCHIVE_BASIC_XML_OARCHIVE_HPP
#define ORMEL_ARCHIVE_BASIC_XML_OARCHIVE_HPP

#include <ormel/archive/detail/archive_names.hpp>
#include <ormel/archive/detail/basic_archive.hpp>
#include <ormel/archive/detail/common_oarchive.hpp>
#include <ormel/archive/detail/oserializer.hpp>
#include <ormel/config.hpp>
#include <ormel/serialization/level.hpp>
#include <ormel/serialization/nvp.hpp>

namespace ormel {
namespace archive {

template <class Archive>
class ORMEL_ARCHIVE_DECL basic_xml_oarchive : public detail::common_oarchive<Archive> {
public:
  // A class's information goes into the start tag of the element that holds it, so an item of
  // a class must be named: unnamed, its attributes would land in another item's tag.
  template <class T> void save_override(const T& t) {
    static_assert(!serialization::needs_name<T>,
                  "the XML archives need a name for every class or pointer item: use "
                  "make_nvp or "
                  "ORMEL_SERIALIZATION_NVP (base classes too)");
    item([&] { detail::save_item(*this->This(), t); });
  }
  template <class T> void save_override(const serialization::nvp<T>& t) {
    item([&] {
      save_start(t.name());
      detail::save_item(*this->This(), t.const_value());
      save_end(t.name());
    });
  }
  void save_override(const version_type t) { write_attribute(ORMEL_ARCHIVE_XML_VERSION(), t.t); }
  void save_override(const class_id_type t) { write_attribute(ORMEL_ARCHIVE_XML_CLASS_ID(), t.t); }
  // Unlike the text archive, the XML archive shows every class's id.
  void save_override(const class_id_optional_type t) {
    write_attribute(ORMEL_ARCHIVE_XML_CLASS_ID(), t.t);
  }
  void save_override(const class_id_reference_type t) {
    write_attribute(ORMEL_ARCHIVE_XML_CLASS_ID_REFERENCE(), t.t);
  }
  void save_override(const tracking_type t) { write_attribute(ORMEL_ARCHIVE_XML_TRACKING(), t.t); }
  void save_override(const object_id_type t) {
    write_attribute(ORMEL_ARCHIVE_XML_OBJECT_ID(), t.t, "=\"_");
  }
  void save_override(const object_reference_type t) {
    write_attribute(ORMEL_ARCHIVE_XML_OBJECT_REFERENCE(), t.t, "=\"_");
  }
  // Nothing is written for a null name.
  void save_override(const class_name_type& t);

  // Open and close the element of one item; a null name does nothing. A name is made of
  // "-", ".", digits, ASCII letters, "_" and bytes from 0x80 up, and starts with neither a digit,
  // "-" nor "."; any other name raises xml_archive_exception xml_tag_name_error before anything
  // of the element is written.
  void save_start(const char* name);
  void save_end(const char* name);
  // Completes a pending start tag; called before anything is written as element content.
  void end_preamble();

  // A space, the name, the conjunction, the value in decimal (unsigned values stay unsigned),
  // and a quotation mark.
  void write_attribute(const char* name, long long value, const char* conjunction = "=\"");
  // A space, the name, ="; the text escaped; a quotation mark.
  void write_attribute(const char* name, const char* text);

protected:
  explicit basic_xml_oarchive(unsigned int flags)
      : detail::common_oarchive<Archive>(flags), nesting_(0), end_tag_on_new_line_(false),
        start_tag_pending_(false) {}
  // The XML declaration, the document type and the root start tag.
  void init();
  void indent();
  // Saves one item. The archive gathers its output: an outermost item's output goes to the
  // stream when the item ends, and also when it throws, the exception passing on unchanged.
  template <class Save> void item(Save save) {
    if (nesting_ != 0) {
      save();
      return;
    }
    auto& ar = *this->This();
    try {
      save();
    } catch (...) {
      ar.flush_gathered_quietly();
      throw;
    }
    ar.flush_gathered();
    ar.check_stream();
  }

  int nesting_; // elements opened by save_start and not yet closed
  bool end_tag_on_new_line_;
  bool start_tag_pending_; // a start tag still lacks its closing ">"
};

} // namespace archive
} // namespace ormel

#endif
