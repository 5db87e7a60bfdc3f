// Messages of archive_exception.
#include "ormel/archive/archive_exception.hpp"

namespace ormel {
namespace archive {

archive_exception::~archive_exception() = default;

const char* archive_exception::what() const noexcept {
  // The switch has no default case, so a code that matches none of the enumerators falls through
  // to the return below it. Each message is a string literal, so the pointer stays valid after the
  // exception object is gone.
  switch (code) {
  case no_error_set:
    return "uninitialized exception";
  case unknown_derived:
    return "unknown derived exception";
  case class_not_registered:
    return "unregistered class";
  case bad_signature:
    return "invalid signature";
  case version_too_new:
    return "unsupported version";
  case pointer_clash:
    return "pointer conflict";
  case native_format_mismatch:
    return "incompatible native format";
  case array_too_short:
    return "array size too short";
  case stream_failed:
    return "stream error";
  case class_name_overflow:
    return "class name too long";
  case void_cast_not_registered:
    return "unregistered void cast";
  case class_version_error:
    return "class version";
  }
  // Reached for a code with no case above, so what() gives text, not null.
  return "programming error";
}

} // namespace archive
} // namespace ormel
