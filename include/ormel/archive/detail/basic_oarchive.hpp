// basic_oarchive: the base of every output archive; it decides which bookkeeping is written.
#ifndef ORMEL_ARCHIVE_DETAIL_BASIC_OARCHIVE_HPP
#define ORMEL_ARCHIVE_DETAIL_BASIC_OARCHIVE_HPP

#include <ormel/archive/detail/basic_archive.hpp>
#include <ormel/config.hpp>
#include <ormel/serialization/extended_type_info.hpp>

#include <memory>

namespace ormel {
namespace archive {
namespace detail {

class ORMEL_SERIALIZATION_DECL basic_oarchive {
public:
  basic_oarchive(const basic_oarchive&) = delete;
  basic_oarchive& operator=(const basic_oarchive&) = delete;

  unsigned int get_flags() const { return flags_; }
  // Archives that hold back markup until an item's bookkeeping is known (XML) complete it here;
  // called before every header, data or markup write.
  void end_preamble() {}

  // Called before the data of every object whose class carries class information: the first
  // time the archive meets the class it writes the class id, the tracking flag and the version.
  void save_class_info(const serialization::extended_type_info& eti, unsigned int version);

protected:
  explicit basic_oarchive(unsigned int flags);

  virtual void vsave(const version_type t) = 0;
  virtual void vsave(const object_id_type t) = 0;
  virtual void vsave(const object_reference_type t) = 0;
  virtual void vsave(const class_id_type t) = 0;
  virtual void vsave(const class_id_optional_type t) = 0;
  virtual void vsave(const class_id_reference_type t) = 0;
  virtual void vsave(const class_name_type& t) = 0;
  virtual void vsave(const tracking_type t) = 0;

public:
  virtual ~basic_oarchive();

private:
  class impl;
  std::unique_ptr<impl> impl_;
  unsigned int flags_;
};

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
