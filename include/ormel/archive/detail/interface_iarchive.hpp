// interface_iarchive: the operators with which users load from an input archive.
#ifndef ORMEL_ARCHIVE_DETAIL_INTERFACE_IARCHIVE_HPP
#define ORMEL_ARCHIVE_DETAIL_INTERFACE_IARCHIVE_HPP

#include <ormel/archive/detail/basic_iarchive.hpp>
#include <ormel/serialization/nvp.hpp>
#include <ormel/serialization/serialization.hpp>

#include <type_traits>

namespace ormel {
namespace archive {
namespace detail {

template <class Archive> class interface_iarchive : public serialization::archive_lookup {
public:
  using is_saving = std::false_type;
  using is_loading = std::true_type;

  Archive* This() { return static_cast<Archive*>(this); }

  // Each load runs in a scope of the base, which cleans up after a failed outermost item.
  template <class T> Archive& operator>>(T& t) {
    const basic_iarchive::load_scope scope(*This());
    This()->load_override(t);
    return *This();
  }
  // A name-value pair is a temporary that refers to the item.
  template <class T> Archive& operator>>(const serialization::nvp<T>& t) {
    const basic_iarchive::load_scope scope(*This());
    This()->load_override(t);
    return *This();
  }
  template <class T> Archive& operator&(T& t) { return *this >> t; }
  template <class T> Archive& operator&(const serialization::nvp<T>& t) { return *this >> t; }

protected:
  interface_iarchive() = default;
  ~interface_iarchive() = default;
};

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
