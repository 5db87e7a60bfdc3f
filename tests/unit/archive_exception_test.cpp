// Tests of archive_exception: the message of every code and the fallback for unknown codes.
#include <ormel/archive/archive_exception.hpp>

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>

using ormel::archive::archive_exception;

namespace {
// Checks archive_exception through the code it stores and the text what() returns. Listed codes
// are built from their enumerators, while make casts a plain integer to the enum, so values with
// no enumerator reach the constructor too. The last test throws one and looks at it through its
// std::exception base.
archive_exception make(std::int32_t code) {
  return archive_exception(static_cast<archive_exception::exception_code>(code));
}
} // namespace

TEST(archive_exception, reports_the_message_of_each_code) {
  const std::pair<archive_exception::exception_code, const char*> cases[] = {
      {archive_exception::no_error_set, "uninitialized exception"},
      {archive_exception::unknown_derived, "unknown derived exception"},
      {archive_exception::class_not_registered, "unregistered class"},
      {archive_exception::bad_signature, "invalid signature"},
      {archive_exception::version_too_new, "unsupported version"},
      {archive_exception::pointer_clash, "pointer conflict"},
      {archive_exception::native_format_mismatch, "incompatible native format"},
      {archive_exception::array_too_short, "array size too short"},
      {archive_exception::stream_failed, "stream error"},
      {archive_exception::class_name_overflow, "class name too long"},
      {archive_exception::void_cast_not_registered, "unregistered void cast"},
      {archive_exception::class_version_error, "class version"},
  };
  // The table's order matters: codes must run from 0 without a gap, so no_error_set is 0 and
  // class_version_error is 11. A new code needs its row at its own number.
  std::int32_t expected_code = 0;
  for (const auto& [code, message] : cases) {
    EXPECT_EQ(code, expected_code++);
    const archive_exception e(code);
    EXPECT_EQ(e.code, code);
    EXPECT_STREQ(e.what(), message) << "code " << code;
  }
}

TEST(archive_exception, reports_programming_error_for_codes_outside_the_list) {
  // 12 is the first value after the table's last code, 11; the rest try a negative, a large value
  // and both ends of the 32-bit range.
  for (std::int32_t code : {12, -1, 1000, INT32_MIN, INT32_MAX})
    EXPECT_STREQ(make(code).what(), "programming error") << "code " << code;
}

TEST(archive_exception, is_caught_as_std_exception_and_keeps_its_code_when_copied) {
  try {
    throw archive_exception(archive_exception::stream_failed);
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "stream error");
    // The pointer form of the cast gives null on a mismatch, so the assertion ends the test before
    // the copy dereferences it.
    const auto* archive = dynamic_cast<const archive_exception*>(&e);
    ASSERT_NE(archive, nullptr);
    const archive_exception copy(*archive);
    EXPECT_EQ(copy.code, archive_exception::stream_failed);
  }
}
