// wrap_lines: passes characters through and yields a line feed after every N of them.
#ifndef ORMEL_ARCHIVE_ITERATORS_WRAP_LINES_HPP
#define ORMEL_ARCHIVE_ITERATORS_WRAP_LINES_HPP

#include <ormel/archive/iterators/input_adaptor.hpp>

#include <utility>

namespace ormel {
namespace archive {
namespace iterators {

// Positions compare by their bases alone, so no line feed follows the last character.
template <class Base, int N = 72, class CharType = detail::value_of<Base>>
class wrap_lines : public detail::input_adaptor<wrap_lines<Base, N, CharType>, CharType> {
  static_assert(N > 0, "lines must hold at least one character");

public:
  wrap_lines() = default;

  template <class... T, detail::if_constructs<Base, T...> = 0>
  explicit wrap_lines(T&&... args) : base_(std::forward<T>(args)...) {}

  CharType operator*() const {
    return count_ == N ? static_cast<CharType>('\n') : static_cast<CharType>(*base_);
  }

  wrap_lines& operator++() {
    if (count_ == N) {
      count_ = 0;
    } else {
      ++base_;
      ++count_;
    }
    return *this;
  }

  friend bool operator==(const wrap_lines& a, const wrap_lines& b) { return a.base_ == b.base_; }

private:
  mutable Base base_{};
  int count_ = 0; // characters since the last line feed
};

} // namespace iterators
} // namespace archive
} // namespace ormel

#endif
