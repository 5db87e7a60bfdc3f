// interface_oarchive: the operators with which users save into an output archive.
#ifndef ORMEL_ARCHIVE_DETAIL_INTERFACE_OARCHIVE_HPP
#define ORMEL_ARCHIVE_DETAIL_INTERFACE_OARCHIVE_HPP

#include <ormel/serialization/serialization.hpp>

#include <type_traits>

namespace ormel {
namespace archive {
namespace detail {

template <class Archive> class interface_oarchive : public serialization::archive_lookup {
public:
  using is_saving = std::true_type;
  using is_loading = std::false_type;

  Archive* This() { return static_cast<Archive*>(this); }

  template <class T> Archive& operator<<(const T& t) {
    This()->save_override(t);
    return *This();
  }
  // In a serialize shared by saving and loading.
  template <class T> Archive& operator&(const T& t) { return *this << t; }

protected:
  interface_oarchive() = default;
  ~interface_oarchive() = default;
};

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
