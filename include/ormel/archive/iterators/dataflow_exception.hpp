// dataflow_exception: the failure of a data-flow iterator, with its code and fixed message.
#ifndef ORMEL_ARCHIVE_ITERATORS_DATAFLOW_EXCEPTION_HPP
#define ORMEL_ARCHIVE_ITERATORS_DATAFLOW_EXCEPTION_HPP

#include <ormel/config.hpp>

#include <cstdint>
#include <exception>

namespace ormel {
namespace archive {
namespace iterators {

// Thrown by value; copying and what() never allocate.
class ORMEL_ARCHIVE_DECL dataflow_exception : public std::exception {
public:
  enum exception_code : std::int32_t {
    encode_value_too_wide = 0,
    not_base64_char = 1,
    bad_xml_escape = 2,
    comparison_refused = 3,
    bad_mb_conversion = 4
  };

  exception_code code;

  explicit dataflow_exception(exception_code c) noexcept : code(c) {}
  ~dataflow_exception() override;

  // "unknown exception code" for a code outside the list.
  const char* what() const noexcept override;
};

} // namespace iterators
} // namespace archive
} // namespace ormel

#endif
