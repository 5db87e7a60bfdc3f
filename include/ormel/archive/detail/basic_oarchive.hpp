// basic_oarchive: the base of every output archive; it decides which bookkeeping is written.
#ifndef ORMEL_ARCHIVE_DETAIL_BASIC_OARCHIVE_HPP
#define ORMEL_ARCHIVE_DETAIL_BASIC_OARCHIVE_HPP

#include <ormel/archive/detail/basic_archive.hpp>
#include <ormel/config.hpp>
#include <ormel/serialization/extended_type_info.hpp>

#include <memory>
#include <typeinfo>

namespace ormel {
namespace archive {
namespace detail {

class basic_pointer_oserializer;

// How a pointer holds the object it points to; the archives check on saving and loading that
// no object is held in two ways that cannot both be true of one object.
enum class pointer_kind : unsigned char { raw, unique, shared, weak };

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
  // Returns whether objects of the class carry object ids in this archive: by the class's
  // tracking level, and for track_selectively whether find (the archive type's registry of
  // pointer serializers) knows the class.
  bool save_class_info(const serialization::extended_type_info& eti, unsigned int version,
                       int tracking_level,
                       const basic_pointer_oserializer* (*find)(const std::type_info&));
  // The object id of a tracked object saved by value. An object saved before, by value or
  // through a pointer, is code 5 ("pointer conflict"): loading could not give it one address.
  void save_object_id(const void* address, const std::type_info& type);

  // A null pointer: the class id -1.
  void save_null_pointer();
  // A pointer to the object at address, whose most-derived class is the serializer's: the
  // class information, the object id, then the object's data; an object saved before is
  // written as a reference. When the pointer's own class is polymorphic (polymorphic_base),
  // the class information carries the key of the object's class, and a class other than the
  // pointer's that is not exported is code 2 ("unregistered class").
  void save_pointer(const void* address, const basic_pointer_oserializer& serializer,
                    const std::type_info* polymorphic_base, pointer_kind kind);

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
