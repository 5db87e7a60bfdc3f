// basic_iarchive: the base of every input archive; it reads back the bookkeeping that
// basic_oarchive wrote, in the same order.
#ifndef ORMEL_ARCHIVE_DETAIL_BASIC_IARCHIVE_HPP
#define ORMEL_ARCHIVE_DETAIL_BASIC_IARCHIVE_HPP

#include <ormel/archive/detail/basic_archive.hpp>
#include <ormel/archive/detail/basic_oarchive.hpp>
#include <ormel/config.hpp>
#include <ormel/serialization/extended_type_info.hpp>

#include <cstddef>
#include <memory>
#include <typeinfo>

namespace ormel {
namespace archive {
namespace detail {

class basic_pointer_iserializer;

class ORMEL_SERIALIZATION_DECL basic_iarchive {
public:
  // What the archive holds about a class: the version its objects were saved with, and
  // whether they carry object ids.
  struct class_record {
    unsigned int version;
    bool tracking;
  };

  // What loading a pointer needs to know of its class T.
  struct pointer_request {
    const std::type_info& type;
    bool polymorphic;
    pointer_kind kind;
    // The serializer of T itself.
    const basic_pointer_iserializer& own;
    // The serializer registered for a class with this archive type, or null.
    const basic_pointer_iserializer* (*find)(const std::type_info&);
    // The T part of an object of the serializer's class; throws code 1 ("unknown derived
    // exception") when the class is not T or derived from it.
    void* (*upcast)(basic_iarchive&, void*, const basic_pointer_iserializer&);
  };
  // A loaded pointer: the T part of its object (null for a null pointer) and, for shared and
  // weak pointers, the owner the pointer shares.
  struct loaded_pointer {
    void* target;
    std::shared_ptr<void> owner;
  };

  basic_iarchive(const basic_iarchive&) = delete;
  basic_iarchive& operator=(const basic_iarchive&) = delete;

  unsigned int get_flags() const { return flags_; }
  // Archives without a header are read as of the current library version.
  void set_library_version(unsigned int version) { library_version_ = version; }
  unsigned int get_library_version() const { return library_version_; }

  // Called before the data of every object whose class carries class information: the first
  // time the archive meets the class it reads the class information that save_class_info wrote.
  // The class met last, as for each element of a container, is answered here.
  const class_record& load_class_info(const serialization::extended_type_info& eti) {
    return &eti == last_class_ ? *last_record_ : find_class_info(eti);
  }
  // Reads the object id of a tracked object loaded by value at address; anything but the next
  // id is code 5 ("pointer conflict").
  void load_object_id(void* address, const std::type_info& type);
  // A value loaded at old_address was moved to new_address (a container loads an element and
  // then moves it in): the tracked objects inside it, registered since object_mark() was mark,
  // move with it.
  std::size_t object_mark() const;
  void reset_object_address(const void* new_address, const void* old_address, std::size_t size,
                            std::size_t mark);

  // Reads what save_pointer or save_null_pointer wrote and makes or finds the object.
  loaded_pointer load_pointer(const pointer_request& request);

  // The offset of the T part in objects of a class, found once per archive.
  bool find_upcast(const std::type_info& base, const basic_pointer_iserializer& derived,
                   std::ptrdiff_t& offset) const;
  void store_upcast(const std::type_info& base, const basic_pointer_iserializer& derived,
                    std::ptrdiff_t offset);

  // Called around each item loaded through the archive's operators. begin_item returns the
  // item's place among the items of the object it belongs to (from 1; the outermost items count
  // on through the archive); end_item and item_failed take it back and restore the parent's
  // count. When the outermost item ends, the objects made for raw pointers during it belong to
  // the user; when it fails, they are deleted, since no one else owns them.
  unsigned int begin_item() {
    ++depth_;
    const unsigned int place = ++items_;
    items_ = 0;
    return place;
  }
  void end_item(unsigned int place) {
    items_ = place;
    if (--depth_ == 0)
      end_outermost(false);
  }
  void item_failed(unsigned int place) {
    items_ = place;
    if (--depth_ == 0)
      end_outermost(true);
  }
  // Whether no item is being loaded: after item_failed, that the failed item was outermost.
  bool outside_items() const { return depth_ == 0; }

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
  const class_record& find_class_info(const serialization::extended_type_info& eti);
  void end_outermost(bool failed);

  class impl;
  std::unique_ptr<impl> impl_;
  unsigned int flags_;
  unsigned int library_version_;
  unsigned int items_ = 0; // items begun so far in the object being loaded
  unsigned int depth_ = 0; // items being loaded, one inside another
  const serialization::extended_type_info* last_class_ = nullptr;
  const class_record* last_record_ = nullptr;
};

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
