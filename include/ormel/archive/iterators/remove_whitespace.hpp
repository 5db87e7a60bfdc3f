// remove_whitespace: skips the base's white-space characters.
#ifndef ORMEL_ARCHIVE_ITERATORS_REMOVE_WHITESPACE_HPP
#define ORMEL_ARCHIVE_ITERATORS_REMOVE_WHITESPACE_HPP

#include <ormel/archive/iterators/input_adaptor.hpp>

#include <cwctype>
#include <utility>

namespace ormel {
namespace archive {
namespace iterators {

// White space is what the C library's iswspace says it is. Skipping happens on dereference and
// before a comparison, so a copy to the end position drops trailing white space. Built with an
// end position, skipping stops there; built from a start alone it relies on the base ending in
// a character that is not white space (an istream_iterator's end-of-file value).
template <class Base>
class remove_whitespace
    : public detail::input_adaptor<remove_whitespace<Base>, detail::value_of<Base>> {
  using char_type = detail::value_of<Base>;

public:
  remove_whitespace() = default;

  template <class T, detail::if_constructs<Base, T> = 0>
  explicit remove_whitespace(T&& start) : base_(std::forward<T>(start)) {}

  template <class T, class U, detail::if_constructs<Base, T> = 0,
            detail::if_constructs<Base, U> = 0>
  remove_whitespace(T&& start, U&& end)
      : base_(std::forward<T>(start)), end_(std::forward<U>(end)), bounded_(true) {}

  char_type operator*() const {
    skip();
    return *base_;
  }

  remove_whitespace& operator++() {
    skip();
    ++base_;
    checked_ = false;
    return *this;
  }

  friend bool operator==(remove_whitespace const& a, remove_whitespace const& b) {
    a.skip();
    b.skip();
    return a.base_ == b.base_;
  }

private:
  void skip() const {
    if (checked_)
      return;
    while (!(bounded_ && base_ == end_) &&
           std::iswspace(static_cast<std::wint_t>(detail::code_of(*base_))))
      ++base_;
    checked_ = true;
  }

  mutable Base base_{};
  Base end_{};
  bool bounded_ = false;
  mutable bool checked_ = false; // base_ is at a character that is not white space
};

} // namespace iterators
} // namespace archive
} // namespace ormel

#endif
