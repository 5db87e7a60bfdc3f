// interface_iarchive: the operators with which users load from an input archive.
#ifndef ORMEL_ARCHIVE_DETAIL_INTERFACE_IARCHIVE_HPP
#define ORMEL_ARCHIVE_DETAIL_INTERFACE_IARCHIVE_HPP

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/detail/basic_iarchive.hpp>
#include <ormel/serialization/nvp.hpp>
#include <ormel/serialization/serialization.hpp>

#include <type_traits>
#include <utility>

namespace ormel {
namespace archive {
namespace detail {

// Archives that can say where their input stands have locate(archive_exception&).
template <class Archive, class = void> struct has_locate : std::false_type {};
template <class Archive>
struct has_locate<Archive, std::void_t<decltype(std::declval<const Archive&>().locate(
                               std::declval<archive_exception&>()))>> : std::true_type {};

template <class Archive> class interface_iarchive : public serialization::archive_lookup {
public:
  using is_saving = std::false_type;
  using is_loading = std::true_type;

  Archive* This() { return static_cast<Archive*>(this); }

  // Each item is counted by the base, which cleans up after a failed outermost item; a failure
  // learns the item's name or place and, at the outermost item, where the input stands.
  template <class T> Archive& operator>>(T& t) {
    load(t, nullptr);
    return *This();
  }
  // A name-value pair is a temporary that refers to the item.
  template <class T> Archive& operator>>(const serialization::nvp<T>& t) {
    load(t, t.name());
    return *This();
  }
  template <class T> Archive& operator&(T& t) { return *this >> t; }
  template <class T> Archive& operator&(const serialization::nvp<T>& t) { return *this >> t; }

protected:
  interface_iarchive() = default;
  ~interface_iarchive() = default;

private:
  template <class Item> void load(Item& t, const char* name) {
    const unsigned int place = This()->begin_item();
    try {
      This()->load_override(t);
    } catch (archive_exception& e) {
      failed(e, place, name);
      throw;
    } catch (...) {
      This()->item_failed(place);
      throw;
    }
    This()->end_item(place);
  }
  // The failure path, kept out of the item's code: an item without a name is shown by its
  // place, and the outermost item adds where the input stands.
  void failed(archive_exception& e, unsigned int place, const char* name) {
    if (name == nullptr || name[0] == '\0')
      e.add_place(place);
    This()->item_failed(place);
    if constexpr (has_locate<Archive>::value)
      if (This()->outside_items())
        This()->locate(e);
  }
};

} // namespace detail
} // namespace archive
} // namespace ormel

#endif
