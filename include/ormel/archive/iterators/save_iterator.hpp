// save_iterator: writes a narrow range to a wide stream, XML-escaped and converted to wide.
#ifndef ORMEL_ARCHIVE_ITERATORS_SAVE_ITERATOR_HPP
#define ORMEL_ARCHIVE_ITERATORS_SAVE_ITERATOR_HPP

#include <ormel/archive/iterators/ostream_writer.hpp>
#include <ormel/archive/iterators/wchar_from_mb.hpp>
#include <ormel/archive/iterators/xml_escape.hpp>

#include <algorithm>
#include <ostream>

namespace ormel {
namespace archive {
namespace iterators {

// Conversion follows the process's multibyte locale; a NUL byte or a sequence it cannot convert
// raises dataflow_exception bad_mb_conversion, with the characters before it already written.
// A failing stream drops the rest silently (see ostream_writer).
template <class CharPtr> void save_iterator(std::wostream& os, CharPtr begin, CharPtr end) {
  using translator = wchar_from_mb<xml_escape<CharPtr>>;
  std::copy(translator(begin, end), translator(end), ostream_writer<wchar_t>(os));
}

} // namespace iterators
} // namespace archive
} // namespace ormel

#endif
