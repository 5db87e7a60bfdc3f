// variant: std::variant, as the index of the alternative it holds, then that alternative.
#ifndef ORMEL_SERIALIZATION_VARIANT_HPP
#define ORMEL_SERIALIZATION_VARIANT_HPP

#include <ormel/archive/archive_exception.hpp>
#include <ormel/serialization/level.hpp>
#include <ormel/serialization/nvp.hpp>

#include <cstddef>
#include <utility>
#include <variant>

namespace ormel {
namespace serialization {

template <class... T>
struct implementation_level<std::variant<T...>> : std::integral_constant<int, object_serializable> {
};
template <>
struct implementation_level<std::monostate> : std::integral_constant<int, object_serializable> {};

// The empty alternative has no data.
template <class Archive> void serialize(Archive&, std::monostate&, const unsigned int) {}

namespace detail {

// Makes alternative I the held one and loads it in place.
template <std::size_t I, class Archive, class... T>
void load_alternative(Archive& ar, std::variant<T...>& v) {
  ar >> make_nvp("value", v.template emplace<I>());
}

template <class Archive, class... T, std::size_t... I>
void load_variant(Archive& ar, std::variant<T...>& v, std::size_t which,
                  std::index_sequence<I...>) {
  using loader = void (*)(Archive&, std::variant<T...>&);
  static constexpr loader loaders[] = {&load_alternative<I, Archive, T...>...};
  loaders[which](ar, v);
}

} // namespace detail

// An index beyond the alternatives is a stream error. A variant left valueless by an exception
// cannot be saved: std::visit throws std::bad_variant_access.
template <class Archive, class... T>
void serialize(Archive& ar, std::variant<T...>& v, const unsigned int) {
  if constexpr (Archive::is_saving::value) {
    std::size_t which = v.index();
    ar << make_nvp("which", which);
    std::visit([&ar](const auto& value) { ar << make_nvp("value", value); }, v);
  } else {
    std::size_t which = 0;
    ar >> make_nvp("which", which);
    if (which >= sizeof...(T))
      throw archive::archive_exception(archive::archive_exception::stream_failed);
    detail::load_variant(ar, v, which, std::index_sequence_for<T...>());
  }
}

} // namespace serialization
} // namespace ormel

#endif
