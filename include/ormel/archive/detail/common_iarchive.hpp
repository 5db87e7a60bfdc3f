// common_iarchive: joins the bookkeeping base and the user's operators, and routes each item.
#ifndef ORMEL_ARCHIVE_DETAIL_COMMON_IARCHIVE_HPP
#define ORMEL_ARCHIVE_DETAIL_COMMON_IARCHIVE_HPP

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/detail/basic_iarchive.hpp>
#include <ormel/archive/detail/interface_iarchive.hpp>
#include <ormel/archive/detail/iserializer.hpp>
#include <ormel/serialization/nvp.hpp>

namespace ormel {
namespace archive {
namespace detail {

template <class Archive>
class common_iarchive : public basic_iarchive, public interface_iarchive<Archive> {
public:
  using interface_iarchive<Archive>::This;

  // Archives that show names (XML) read and check an element's tags here; others read none.
  void load_start(const char*) {}
  void load_end(const char*) {}

  template <class T> void load_override(T& t) { load_item(*This(), t); }
  // A failure inside the item is told the item's name.
  template <class T> void load_override(const serialization::nvp<T>& t) {
    try {
      This()->load_start(t.name());
      This()->load_override(t.value());
      This()->load_end(t.name());
    } catch (archive_exception& e) {
      e.add_item(t.name());
      throw;
    }
  }
  template <class T> void load_override(serialization::nvp<T>& t) {
    load_override(static_cast<const serialization::nvp<T>&>(t));
  }

protected:
  explicit common_iarchive(unsigned int flags) : basic_iarchive(flags) {}

  void vload(version_type& t) override { This()->load_override(t); }
  void vload(object_id_type& t) override { This()->load_override(t); }
  void vload(class_id_type& t) override { This()->load_override(t); }
  void vload(class_id_optional_type& t) override { This()->load_override(t); }
  void vload(class_name_type& t) override { This()->load_override(t); }
  void vload(tracking_type& t) override { This()->load_override(t); }
};

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
