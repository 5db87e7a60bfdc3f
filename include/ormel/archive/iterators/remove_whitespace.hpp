// remove_whitespace: skips the base's white-space characters.
#ifndef ORMEL_ARCHIVE_ITERATORS_REMOVE_WHITESPACE_HPP
#define ORMEL_ARCHIVE_ITERATORS_REMOVE_WHITESPACE_HPP

#include <ormel/archive/iterators/input_adaptor.hpp>

#include <cwctype>

namespace ormel {
namespace archive {
namespace iterators {

// White space is what the C library's iswspace says it is. Skipping happens on dereference and
// before a comparison, so a copy to the end position drops trailing white space. Skipping stops
// at the end position when one is given; without one the base must end in a character that is
// not white space (an istream_iterator's end-of-file value is not).
template <class Base>
class remove_whitespace
    : public detail::input_adaptor<remove_whitespace<Base>, detail::value_of<Base>>,
      public detail::bounded_position<Base> {
  using char_type = detail::value_of<Base>;

public:
  remove_whitespace() = default;

  using detail::bounded_position<Base>::bounded_position;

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

  friend bool operator==(const remove_whitespace& a, const remove_whitespace& b) {
    a.skip();
    b.skip();
    return a.base_ == b.base_;
  }

private:
  void skip() const {
    if (checked_)
      return;
    while (!at_end() && std::iswspace(static_cast<std::wint_t>(detail::code_of(*base_))))
      ++base_;
    checked_ = true;
  }

  using detail::bounded_position<Base>::base_;
  using detail::bounded_position<Base>::at_end;

  mutable bool checked_ = false; // base_ is at a character that is not white space
};

} // namespace iterators
} // namespace archive
} // namespace ormel

#endif
