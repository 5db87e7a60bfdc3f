// Messages of archive_exception.
#include "ormel/archive/archive_exception.hpp"

#include <cstdio>
#include <cstring>

namespace ormel {
namespace archive {

archive_exception::~archive_exception() = default;

namespace {

const char* message_of(archive_exception::exception_code code) noexcept {
  switch (code) {
  case archive_exception::no_error_set:
    return "uninitialized exception";
  case archive_exception::unknown_derived:
    return "unknown derived exception";
  case archive_exception::class_not_registered:
    return "unregistered class";
  case archive_exception::bad_signature:
    return "invalid signature";
  case archive_exception::version_too_new:
    return "unsupported version";
  case archive_exception::pointer_clash:
    return "pointer conflict";
  case archive_exception::native_format_mismatch:
    return "incompatible native format";
  case archive_exception::array_too_short:
    return "array size too short";
  case archive_exception::stream_failed:
    return "stream error";
  case archive_exception::class_name_overflow:
    return "class name too long";
  case archive_exception::void_cast_not_registered:
    return "unregistered void cast";
  case archive_exception::class_version_error:
    return "class version";
  }
  return "programming error";
}

} // namespace

const char* archive_exception::what() const noexcept { return with_place(message_of(code)); }

void archive_exception::add_item(const char* name) noexcept {
  if (name == nullptr || name[0] == '\0')
    return;
  char path[sizeof item_];
  const int n = item_[0] == '\0' ? std::snprintf(path, sizeof path, "%s", name)
                                 : std::snprintf(path, sizeof path, "%s.%s", name, item_);
  if (n >= 0 && static_cast<std::size_t>(n) < sizeof path) {
    std::memcpy(item_, path, static_cast<std::size_t>(n) + 1);
  } else if (std::strncmp(item_, "...", 3) != 0) {
    // Too long: the innermost names stay, behind an ellipsis.
    const std::size_t keep = std::strlen(item_);
    const std::size_t room = sizeof item_ - 4;
    const char* tail = item_ + (keep > room ? keep - room : 0);
    std::memmove(item_ + 3, tail, std::strlen(tail) + 1);
    std::memcpy(item_, "...", 3);
  }
}

void archive_exception::add_place(unsigned int place) noexcept {
  char name[16];
  std::snprintf(name, sizeof name, "#%u", place);
  add_item(name);
}

void archive_exception::set_position(unsigned long line, unsigned long column) noexcept {
  if (line_ == 0 && !has_offset_) {
    line_ = line;
    column_ = column;
  }
}

void archive_exception::set_offset(unsigned long long offset) noexcept {
  if (line_ == 0 && !has_offset_) {
    offset_ = offset;
    has_offset_ = true;
  }
}

const char* archive_exception::with_place(const char* message) const noexcept {
  const bool item = item_[0] != '\0';
  if (!item && line_ == 0 && !has_offset_)
    return message;
  char place[64] = {};
  if (line_ != 0)
    std::snprintf(place, sizeof place, "%sline %lu, column %lu", item ? ", " : "", line_, column_);
  else if (has_offset_)
    std::snprintf(place, sizeof place, "%sbyte %llu", item ? ", " : "", offset_);
  std::snprintf(text_, sizeof text_, "%s (%s%s%s)", message, item ? "item " : "", item_, place);
  return text_;
}

} // namespace archive
} // namespace ormel
