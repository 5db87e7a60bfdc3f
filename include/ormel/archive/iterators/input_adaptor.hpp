// input_adaptor: the common shape of the data-flow iterators (traits, postfix ++, !=).
#ifndef ORMEL_ARCHIVE_ITERATORS_INPUT_ADAPTOR_HPP
#define ORMEL_ARCHIVE_ITERATORS_INPUT_ADAPTOR_HPP

#include <cstddef>
#include <iterator>
#include <type_traits>

namespace ormel {
namespace archive {
namespace iterators {
namespace detail {

// Base of an adaptor Derived that yields Value by copy. Derived provides operator*, prefix ++
// and operator==. Values are computed on first dereference, so an adaptor's state is mutable.
template <class Derived, class Value> class input_adaptor {
public:
  using iterator_category = std::input_iterator_tag;
  using value_type = Value;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = Value;

  Derived operator++(int) {
    Derived old(static_cast<Derived&>(*this));
    ++static_cast<Derived&>(*this);
    return old;
  }

  friend bool operator!=(Derived const& a, Derived const& b) { return !(a == b); }
};

// Enables an adaptor's forwarding constructor: at least one argument, and the base (the
// adaptor's inner iterator) constructible from the arguments. Pipelines are thus built from
// their innermost position: wrap_lines<encode_base64<...>>(bytes).
template <class Base, class... T>
using if_constructs =
    std::enable_if_t<(sizeof...(T) > 0) && std::is_constructible<Base, T...>::value, int>;

// The value of a character as an unsigned number, whatever the signedness of its type.
template <class Ch> constexpr std::make_unsigned_t<Ch> code_of(Ch c) {
  return static_cast<std::make_unsigned_t<Ch>>(c);
}

template <class It> using value_of = typename std::iterator_traits<It>::value_type;

} // namespace detail
} // namespace iterators
} // namespace archive
} // namespace ormel

#endif
