// transform_width: regroups a sequence of BitsIn-bit values into BitsOut-bit values.
#ifndef ORMEL_ARCHIVE_ITERATORS_TRANSFORM_WIDTH_HPP
#define ORMEL_ARCHIVE_ITERATORS_TRANSFORM_WIDTH_HPP

#include <ormel/archive/iterators/input_adaptor.hpp>

#include <cstdint>

namespace ormel {
namespace archive {
namespace iterators {

// Bits are taken most significant first; only the low BitsIn bits of each base value count.
//
// Built with an end position (transform_width(begin, end)), the base is never read at its end:
// a last value that the input fills only partly gets zero low bits, as base64 wants. Built from
// a start alone, the base is read whenever bits are needed. Either way it is read lazily and
// never beyond the element that completes the last value dereferenced, provided the reader does
// not increment past that value (std::copy_n does not).
template <class Base, int BitsOut, int BitsIn, class CharType = detail::value_of<Base>>
class transform_width
    : public detail::input_adaptor<transform_width<Base, BitsOut, BitsIn, CharType>, CharType>,
      public detail::bounded_position<Base> {
  static_assert(BitsOut > 0 && BitsOut < 32 && BitsIn > 0 && BitsIn < 32,
                "bit counts must lie in 1..31");

public:
  transform_width() = default;

  using detail::bounded_position<Base>::bounded_position;

  CharType operator*() const {
    if (!computed_)
      compute();
    return value_;
  }

  transform_width& operator++() {
    if (!computed_)
      compute();
    if (exhausted_) {
      ++base_;
      exhausted_ = false;
    }
    computed_ = false;
    return *this;
  }

  friend bool operator==(const transform_width& a, const transform_width& b) {
    return a.base_ == b.base_;
  }

private:
  static constexpr std::uint32_t mask(int bits) { return (std::uint32_t{1} << bits) - 1; }

  void compute() const {
    std::uint32_t value = 0;
    int missing = BitsOut;
    while (missing > 0) {
      if (available_ == 0) {
        if (at_end()) {
          value <<= missing;
          break;
        }
        buffer_ = static_cast<std::uint32_t>(detail::code_of(*base_)) & mask(BitsIn);
        available_ = BitsIn;
      }
      const int take = available_ < missing ? available_ : missing;
      available_ -= take;
      missing -= take;
      value = (value << take) | ((buffer_ >> available_) & mask(take));
      if (available_ == 0) {
        // A spent element is passed at once only if more bits are needed; otherwise on ++.
        if (missing > 0)
          ++base_;
        else
          exhausted_ = true;
      }
    }
    value_ = static_cast<CharType>(value);
    computed_ = true;
  }

  using detail::bounded_position<Base>::base_;
  using detail::bounded_position<Base>::at_end;

  mutable std::uint32_t buffer_ = 0; // the last base value read
  mutable int available_ = 0;        // its bits not yet taken
  mutable bool exhausted_ = false;   // buffer_ spent by the current value; base_ still at it
  mutable CharType value_{};
  mutable bool computed_ = false;
};

} // namespace iterators
} // namespace archive
} // namespace ormel

#endif
