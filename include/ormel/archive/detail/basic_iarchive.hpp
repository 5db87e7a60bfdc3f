// basic_iarchive: the base of every input archive; it reads back the bookkeeping that
// basic_oarchive wrote, in the same order.
#ifndef ORMEL_ARCHIVE_DETAIL_BASIC_IARCHIVE_HPP
#define ORMEL_ARCHIVE_DETAIL_BASIC_IARCHIVE_HPP

#include <ormel/archive/detail/basic_archive.hpp>
#include <ormel/config.hpp>
#include <ormel/serialization/extended_type_info.hpp>

#include <memory>

namespace ormel {
namespace archive {
namespace detail {

class ORMEL_SERIALIZATION_DECL basic_iarchive {
public:
  // What the archive holds about a class: the version its objects were saved with, and
  // whether they carry object ids.
  struct class_record {
    unsigned int version;
    bool tracking;
  };

  basic_iarchive(const basic_iarchive&) = delete;
  basic_iarchive& operator=(const basic_iarchive&) = delete;

  unsigned int get_flags() const { return flags_; }
  // Archives without a header are read as of the current library version.
  void set_library_version(unsigned int version) { library_version_ = version; }
  unsigned int get_library_version() const { return library_version_; }

  // Called before the data of every object whose class carries class information: the first
  // time the archive meets the class it reads the class information that save_class_info wrote.
  const class_record& load_class_info(const serialization::extended_type_info& eti);

protected:
  explicit basic_iarchive(unsigned int flags);

  virtual void vload(version_type& t) = 0;
  virtual void vload(object_id_type& t) = 0;
  virtual void vload(class_id_type& t) = 0;
  virtual void vload(class_id_optional_type& t) = 0;
  virtual void vload(class_name_type& t) = 0;
  virtual void vload(tracking_type& t) = 0;

public:
  virtual ~basic_iarchive();

private:
  class impl;
  std::unique_ptr<impl> impl_;
  unsigned int flags_;
  unsigned int library_version_;
};

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
