// collections: the element count and the elements of a standard container.
#ifndef ORMEL_SERIALIZATION_COLLECTIONS_HPP
#define ORMEL_SERIALIZATION_COLLECTIONS_HPP

#include <ormel/serialization/level.hpp>
#include <ormel/serialization/nvp.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace ormel {
namespace serialization {
namespace detail {

// Containers that reserve never reserve more than 64 KiB of elements for a count read from an
// archive: a hostile count must not allocate beyond what the input holds. Larger ones grow as
// their elements load.
template <class Value> constexpr std::size_t reserve_limit() {
  return sizeof(Value) >= (std::size_t{1} << 16) ? 1 : (std::size_t{1} << 16) / sizeof(Value);
}

// An archive that knows how many bytes its input still holds (input_left()) lets a container
// reserve up to four times that in elements at once, which a hostile count cannot turn into an
// allocation beyond the input's size either.
template <class Archive, class = void> struct knows_input_left : std::false_type {};
template <class Archive>
struct knows_input_left<Archive, std::void_t<decltype(std::declval<const Archive&>().input_left())>>
    : std::true_type {};

template <class Value, class Archive>
std::size_t reserve_count(const Archive& ar, std::size_t count) {
  std::size_t limit = reserve_limit<Value>();
  if constexpr (knows_input_left<Archive>::value)
    limit = std::max<std::size_t>(
        limit, static_cast<std::size_t>(std::min<std::uint64_t>(ar.input_left(), SIZE_MAX / 4)) *
                   4 / sizeof(Value));
  return std::min(count, limit);
}

template <class C, class = void> struct has_reserve : std::false_type {};
template <class C>
struct has_reserve<C, std::void_t<decltype(std::declval<C&>().reserve(std::size_t()))>>
    : std::true_type {};

// Archives that move arrays of arithmetic values as one block (the binary archive) say so with a
// member type block_io; bool is left out, since std::vector<bool> holds no array.
template <class Archive, class T, class = void> struct moves_blocks : std::false_type {};
template <class Archive, class T>
struct moves_blocks<Archive, T, std::void_t<typename Archive::block_io>>
    : std::bool_constant<std::is_arithmetic<T>::value && !std::is_same<T, bool>::value> {};

template <class Archive, class Container> void save_collection(Archive& ar, const Container& c) {
  std::size_t count = c.size();
  ar << make_nvp("count", count);
  for (const auto& item : c)
    ar << make_nvp("item", item);
}

template <class Archive> std::size_t load_count(Archive& ar) {
  std::size_t count = 0;
  ar >> make_nvp("count", count);
  return count;
}

// Loads each element into a fresh value and hands it to add, which returns where it went: the
// tracked objects inside it move there too.
template <class Archive, class Value, class Add>
void load_items(Archive& ar, std::size_t count, Add add) {
  for (std::size_t i = 0; i < count; ++i) {
    Value item{};
    const std::size_t mark = ar.object_mark();
    ar >> make_nvp("item", item);
    const auto& placed = add(std::move(item));
    if (ar.object_mark() != mark)
      // NOLINTNEXTLINE(bugprone-use-after-move): only the moved-from object's address is used
      ar.reset_object_address(&placed, &item, sizeof item, mark);
  }
}

// Sequences: vector, list, deque. Each element loads in place at the end, so that memory grows
// only with the elements that really arrive and pointers to the elements stay valid; only a vector
// that grows beyond what it reserved moves them (and its tracked objects with them). An element
// whose loading fails is removed again. std::vector<bool>'s elements are no objects to load into,
// and go through a value.
template <class Archive, class Container> void load_sequence(Archive& ar, Container& c) {
  using Value = typename Container::value_type;
  const std::size_t count = load_count(ar);
  c.clear();
  if constexpr (has_reserve<Container>::value)
    c.reserve(reserve_count<Value>(ar, count));
  if constexpr (std::is_same<Value, bool>::value) {
    for (std::size_t i = 0; i < count; ++i) {
      Value item{};
      ar >> make_nvp("item", item);
      c.push_back(item);
    }
  } else {
    const std::size_t mark = ar.object_mark();
    for (std::size_t i = 0; i < count; ++i) {
      const Value* before = c.empty() ? nullptr : &c.front();
      c.emplace_back();
      if (before != nullptr && before != &c.front() && ar.object_mark() != mark)
        ar.reset_object_address(&c.front(), before, (c.size() - 1) * sizeof(Value), mark);
      try {
        ar >> make_nvp("item", c.back());
      } catch (...) {
        c.pop_back();
        throw;
      }
    }
  }
}

// The type a container's elements load into: a map's elements as pairs of non-const key and
// value.
template <class C, class = void> struct loaded_value { using type = typename C::value_type; };
template <class C> struct loaded_value<C, std::void_t<typename C::mapped_type>> {
  using type = std::pair<typename C::key_type, typename C::mapped_type>;
};

// Sets and maps, ordered or not.
template <class Archive, class Container> void load_associative(Archive& ar, Container& c) {
  using Value = typename loaded_value<Container>::type;
  const std::size_t count = load_count(ar);
  c.clear();
  if constexpr (has_reserve<Container>::value)
    c.reserve(reserve_count<typename Container::value_type>(ar, count));
  load_items<Archive, Value>(
      ar,
      count, [&c](Value && v) -> const auto& { return *c.emplace_hint(c.end(), std::move(v)); });
}

template <class Archive, class Container> void serialize_sequence(Archive& ar, Container& c) {
  if constexpr (Archive::is_saving::value)
    save_collection(ar, c);
  else
    load_sequence(ar, c);
}

template <class Archive, class Container> void serialize_associative(Archive& ar, Container& c) {
  if constexpr (Archive::is_saving::value)
    save_collection(ar, c);
  else
    load_associative(ar, c);
}

} // namespace detail

} // namespace serialization
} // namespace ormel

#endif
