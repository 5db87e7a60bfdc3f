// Messages of dataflow_exception.
#include "ormel/archive/iterators/dataflow_exception.hpp"

namespace ormel {
namespace archive {
namespace iterators {

// Turns the exception's code into a string literal, so what() allocates nothing and its text stays
// valid after the exception is gone; a code outside the listed cases gets the closing text.
dataflow_exception::~dataflow_exception() = default;

const char* dataflow_exception::what() const noexcept {
  switch (code) {
  case encode_value_too_wide:
    return "attempt to encode a value > 6 bits";
  case not_base64_char:
    return "attempt to decode a value not in base64 char set";
  case bad_xml_escape:
    return "invalid xml escape_sequence";
  case comparison_refused:
    return "cannot invoke iterator comparison now";
  case bad_mb_conversion:
    return "invalid multbyte/wide char conversion";
  }
  return "unknown exception code";
}

} // namespace iterators
} // namespace archive
} // namespace ormel
