// ostream_writer: an output iterator that puts each assigned character to a stream.
#ifndef ORMEL_ARCHIVE_ITERATORS_OSTREAM_WRITER_HPP
#define ORMEL_ARCHIVE_ITERATORS_OSTREAM_WRITER_HPP

#include <cstddef>
#include <iterator>
#include <ostream>

namespace ormel {
namespace archive {
namespace iterators {

// Once a put leaves any state bit set, the writer lets go of the stream and drops every later
// character silently; the archive notices the failed stream at its next check.
template <class Elem> class ostream_writer {
public:
  using iterator_category = std::output_iterator_tag;
  using value_type = void;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = void;

  explicit ostream_writer(std::basic_ostream<Elem>& os) : os_(&os) {}

  ostream_writer& operator=(Elem c) {
    if (os_ != nullptr) {
      os_->put(c);
      if (os_->rdstate() != std::ios_base::goodbit)
        os_ = nullptr;
    }
    return *this;
  }

  ostream_writer& operator*() { return *this; }
  ostream_writer& operator++() { return *this; }
  ostream_writer& operator++(int) { return *this; }

private:
  std::basic_ostream<Elem>* os_;
};

} // namespace iterators
} // namespace archive
} // namespace ormel

#endif
