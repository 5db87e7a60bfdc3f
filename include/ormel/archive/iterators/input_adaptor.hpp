// input_adaptor and its kin: the common shape of the data-flow iterators.
#ifndef ORMEL_ARCHIVE_ITERATORS_INPUT_ADAPTOR_HPP
#define ORMEL_ARCHIVE_ITERATORS_INPUT_ADAPTOR_HPP

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>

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

  friend bool operator!=(const Derived& a, const Derived& b) { return !(a == b); }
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

// An adaptor that yields Derived::convert of each base element, one for one.
template <class Derived, class Base, class Value>
class element_adaptor : public input_adaptor<Derived, Value> {
public:
  element_adaptor() = default;

  template <class... T, if_constructs<Base, T...> = 0>
  explicit element_adaptor(T&&... args) : base_(std::forward<T>(args)...) {}

  Value operator*() const { return Derived::convert(*base_); }

  Derived& operator++() {
    ++base_;
    return static_cast<Derived&>(*this);
  }

  friend bool operator==(const Derived& a, const Derived& b) {
    return static_cast<const element_adaptor&>(a).base_ ==
           static_cast<const element_adaptor&>(b).base_;
  }

private:
  mutable Base base_{};
};

// The base position of an adaptor that reads ahead of its current element (several base
// elements make one value). Built with an end position, at_end() tells the adaptor where to
// stop reading, and every stage below that takes the same two positions is bounded by them
// too, since an inner stage that reads ahead (remove_whitespace) would otherwise run past the
// end before this one compares. Built from a start alone, the base must end itself (an
// istream_iterator yields its end-of-file value) or hold whole values.
template <class Base> class bounded_position {
public:
  bounded_position() = default;

  template <class T, if_constructs<Base, T> = 0>
  explicit bounded_position(T&& start) : base_(std::forward<T>(start)) {}

  template <class T, class U, if_constructs<Base, T> = 0, if_constructs<Base, U> = 0>
  bounded_position(const T& start, const U& end)
      : base_(bounded(start, end)), end_(bounded(end, end)), bounded_(true) {}

protected:
  bool at_end() const { return bounded_ && base_ == end_; }

  mutable Base base_{};

private:
  template <class T, class U> static Base bounded(const T& position, const U& end) {
    if constexpr (std::is_constructible<Base, const T&, const U&>::value)
      return Base(position, end);
    else
      return Base(position);
  }

  Base end_{};
  bool bounded_ = false;
};

} // namespace detail
} // namespace iterators
} // namespace archive
} // namespace ormel

#endif
