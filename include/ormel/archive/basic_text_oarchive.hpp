// basic_text_oarchive: the separators between tokens and the text form of the bookkeeping.
#ifndef ORMEL_ARCHIVE_BASIC_TEXT_OARCHIVE_HPP
#define ORMEL_ARCHIVE_BASIC_TEXT_OARCHIVE_HPP

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/detail/basic_archive.hpp>
#include <ormel/archive/detail/common_oarchive.hpp>
#include <ormel/config.hpp>

namespace ormel {
namespace archive {

template <class Archive>
class ORMEL_ARCHIVE_DECL basic_text_oarchive : public detail::common_oarchive<Archive> {
public:
  enum { sep_none = 0, sep_line = 1, sep_space = 2 } pending_separator;

  using detail::common_oarchive<Archive>::save_override;
  void save_override(const version_type t) { this->This()->save(t.t); }
  void save_override(const class_id_type t) { this->This()->save(t.t); }
  void save_override(const class_id_reference_type t) { this->This()->save(t.t); }
  // Only archives that show every item's class write the optional class id.
  void save_override(const class_id_optional_type) {}
  void save_override(const tracking_type t) { this->This()->save(t.t); }
  // Object ids start a line of their own.
  void save_override(const object_id_type t) {
    newline();
    this->This()->save(t.t);
  }
  void save_override(const object_reference_type t) {
    newline();
    this->This()->save(t.t);
  }
  void save_override(const class_name_type& t) {
    this->This()->save(t.t != nullptr ? static_cast<const char*>(t.t) : "");
  }

  // Writes the separator the previous token asked for; the next token gets one space.
  void newtoken();
  // The next token starts a new line.
  void newline();

protected:
  explicit basic_text_oarchive(unsigned int flags)
      : detail::common_oarchive<Archive>(flags), pending_separator(sep_none) {}
  // Writes the header: the signature as a string token and the library version.
  void init();
};

} // namespace archive
} // namespace ormel

#endif
