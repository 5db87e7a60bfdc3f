// xml_archive_exception: failures that only the XML archives meet, on top of archive_exception.
#ifndef ORMEL_ARCHIVE_XML_ARCHIVE_EXCEPTION_HPP
#define ORMEL_ARCHIVE_XML_ARCHIVE_EXCEPTION_HPP

#include <ormel/archive/archive_exception.hpp>
#include <ormel/config.hpp>

#include <cstdint>

namespace ormel {
namespace archive {

// The archive_exception base always carries no_error_set; this class's own code picks the
// message, and a value outside its list falls back to the base's message.
class ORMEL_ARCHIVE_DECL xml_archive_exception : public virtual archive_exception {
public:
  enum exception_code : std::int32_t {
    xml_syntax_error = 0,
    xml_tag_mismatch = 1,
    xml_tag_name_error = 2
  };

  // Hides the base's code on purpose: a handler of this class reads the XML code, one of
  // archive_exception reads no_error_set.
  // cppcheck-suppress duplInheritedMember
  exception_code code;

  explicit xml_archive_exception(exception_code c) noexcept
      // NOLINTNEXTLINE(bugprone-throw-keyword-missing): constructs the base, throws nothing
      : archive_exception(archive_exception::no_error_set), code(c) {}
  ~xml_archive_exception() override;

  const char* what() const noexcept override;
};

} // namespace archive
} // namespace ormel

#endif
