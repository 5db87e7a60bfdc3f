// istream_iterator: reads a stream one character at a time with its unformatted get.
#ifndef ORMEL_ARCHIVE_ITERATORS_ISTREAM_ITERATOR_HPP
#define ORMEL_ARCHIVE_ITERATORS_ISTREAM_ITERATOR_HPP

#include <ormel/archive/iterators/input_adaptor.hpp>

#include <istream>
#include <string>

namespace ormel {
namespace archive {
namespace iterators {

// Construction reads the first character, ++ the next. A read that leaves any state bit set
// turns the iterator into the end iterator (the default-constructed one); its current
// character is then the end-of-file value, which no base64 or XML rule accepts.
template <class Elem>
class istream_iterator : public detail::input_adaptor<istream_iterator<Elem>, Elem> {
  using traits = std::char_traits<Elem>;

public:
  istream_iterator() = default;

  explicit istream_iterator(std::basic_istream<Elem>& is) : is_(&is) { read(); }

  Elem operator*() const { return current_; }

  istream_iterator& operator++() {
    if (is_ != nullptr)
      read();
    return *this;
  }

  friend bool operator==(const istream_iterator& a, const istream_iterator& b) {
    return a.is_ == b.is_;
  }

private:
  void read() {
    current_ = traits::to_char_type(is_->get());
    if (is_->rdstate() != std::ios_base::goodbit)
      is_ = nullptr;
  }

  std::basic_istream<Elem>* is_ = nullptr;
  Elem current_ = traits::to_char_type(traits::eof());
};

} // namespace iterators
} // namespace archive
} // namespace ormel

#endif
