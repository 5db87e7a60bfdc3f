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

  // "programming error" for a code outside the list. A failed load adds where it failed, as in
  // "stream error (item document.shapes.item.r, line 3, column 14)".
  const char* what() const noexcept override;

  // Where a load failed, added as the exception leaves each item (the innermost first) and, at
  // the outermost item, the archive's position in its input: line and column from 1 for text
  // and XML, or the byte offset for binary input. An item without a name is shown by its place
  // among the items of the object it belongs to, as "#2" (from 1). An item path longer than the
  // buffer keeps its innermost names.
  void add_item(const char* name) noexcept;
  void add_place(unsigned int place) noexcept;
  void set_position(unsigned long line, unsigned long column) noexcept;
  void set_offset(unsigned long long offset) noexcept;
  const char* item() const noexcept { return item_; }
  unsigned long line() const noexcept { return line_; }
  unsigned long column() const noexcept { return column_; }

protected:
  // The message followed by the place, if any, in a buffer of the exception's own.
  const char* with_place(const char* message) const noexcept;

private:
  char item_[96] = {};
  unsigned long line_ = 0;
  unsigned long column_ = 0;
  unsigned long long offset_ = 0;
  bool has_offset_ = false;
  mutable char text_[200] = {};
};

} // namespace archive
} // namespace ormel

#endif
