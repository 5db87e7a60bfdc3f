// archive_exception: the failure of an archive operation, with its code and fixed message.
#ifndef ORMEL_ARCHIVE_ARCHIVE_EXCEPTION_HPP
#define ORMEL_ARCHIVE_ARCHIVE_EXCEPTION_HPP

#include <ormel/config.hpp>

#include <cstdint>
#include <exception>

namespace ormel {
namespace archive {

// Thrown by value; copying and what() never allocate. The codes are shared with scribe, so
// their numbers are fixed even where this library raises none of them.
class ORMEL_ARCHIVE_DECL archive_exception : public virtual std::exception {
public:
  enum exception_code : std::int32_t {
    no_error_set = 0,
    unknown_derived = 1,
    class_not_registered = 2,
    bad_signature = 3,
    version_too_new = 4,
    pointer_clash = 5,
    native_format_mismatch = 6,
    array_too_short = 7,
    stream_failed = 8,
    class_name_overflow = 9,
    void_cast_not_registered = 10,
    class_version_error = 11
  };

  exception_code code;

  explicit archive_exception(exception_code c) noexcept : code(c) {}
  ~archive_exception() override;

  // "programming error" for a code outside the list.
  const char* what() const noexcept override;
};

} // namespace archive
} // namespace ormel

#endif
