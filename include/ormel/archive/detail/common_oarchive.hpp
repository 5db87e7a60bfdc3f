// common_oarchive: joins the bookkeeping base and the user's operators, and routes each item.
#ifndef ORMEL_ARCHIVE_DETAIL_COMMON_OARCHIVE_HPP
#define ORMEL_ARCHIVE_DETAIL_COMMON_OARCHIVE_HPP

#include <ormel/archive/detail/basic_oarchive.hpp>
#include <ormel/archive/detail/interface_oarchive.hpp>
#include <ormel/archive/detail/oserializer.hpp>
#include <ormel/serialization/nvp.hpp>

namespace ormel {
namespace archive {
namespace detail {

template <class Archive>
class common_oarchive : public basic_oarchive, public interface_oarchive<Archive> {
public:
  using interface_oarchive<Archive>::This;

  // Archives that show names (XML) open and close an element here; others show none.
  void save_start(const char*) {}
  void save_end(const char*) {}

  template <class T> void save_override(const T& t) { save_item(*This(), t); }
  template <class T> void save_override(const serialization::nvp<T>& t) {
    This()->save_start(t.name());
    This()->save_override(t.const_value());
    This()->save_end(t.name());
  }

protected:
  explicit common_oarchive(unsigned int flags) : basic_oarchive(flags) {}

  void vsave(const version_type t) override { This()->save_override(t); }
  void vsave(const object_id_type t) override { This()->save_override(t); }
  void vsave(const object_reference_type t) override { This()->save_override(t); }
  void vsave(const class_id_type t) override { This()->save_override(t); }
  void vsave(const class_id_optional_type t) override { This()->save_override(t); }
  void vsave(const class_id_reference_type t) override { This()->save_override(t); }
  void vsave(const class_name_type& t) override { This()->save_override(t); }
  void vsave(const tracking_type t) override { This()->save_override(t); }
};

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
