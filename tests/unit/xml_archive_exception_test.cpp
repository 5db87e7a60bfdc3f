// Tests of xml_archive_exception: its own messages, the fallback to the base's message, and the
// catching relations with archive_exception and std::exception.
#include <ormel/archive/xml_archive_exception.hpp>

#include <cstdint>
#include <exception>
#include <gtest/gtest.h>
#include <utility>

using ormel::archive::archive_exception;
using ormel::archive::xml_archive_exception;

namespace {
// The cast lets a test pass numbers that no enumerator has.
xml_archive_exception make(std::int32_t code) {
  return xml_archive_exception(static_cast<xml_archive_exception::exception_code>(code));
}
} // namespace

TEST(xml_archive_exception, reports_the_message_of_each_own_code) {
  const std::pair<xml_archive_exception::exception_code, const char*> cases[] = {
      {xml_archive_exception::xml_syntax_error, "unrecognized XML syntax"},
      {xml_archive_exception::xml_tag_mismatch, "XML start/end tag mismatch"},
      {xml_archive_exception::xml_tag_name_error, "Invalid XML tag name"},
  };
  // The codes must count up from 0 in the order of the table, so reordering the enumerators breaks
  // this test.
  std::int32_t expected_code = 0;
  for (const auto& [code, message] : cases) {
    EXPECT_EQ(code, expected_code++);
    const xml_archive_exception e(code);
    EXPECT_EQ(e.code, code);
    // The class has a code member of its own that hides the one in the base. The cast reaches the
    // base's member, which stays at no_error_set.
    EXPECT_EQ(static_cast<const archive_exception&>(e).code, archive_exception::no_error_set);
    EXPECT_STREQ(e.what(), message);
  }
}

TEST(xml_archive_exception, falls_back_to_the_base_message_for_other_codes) {
  // The first number past the own codes 0 to 2 is 3. The base then supplies the text, and as its
  // own code is unset, that text is the one for an uninitialized exception.
  for (std::int32_t code : {3, 5, -1, INT32_MAX})
    EXPECT_STREQ(make(code).what(), "uninitialized exception") << "code " << code;
}

TEST(xml_archive_exception, is_caught_as_archive_exception_and_as_std_exception) {
  try {
    throw xml_archive_exception(xml_archive_exception::xml_tag_mismatch);
  } catch (const archive_exception& e) {
    // The call is virtual and gives the XML message, while e.code on the next line is chosen by
    // the static type and reads the base's member.
    EXPECT_STREQ(e.what(), "XML start/end tag mismatch");
    EXPECT_EQ(e.code, archive_exception::no_error_set);
  }
  try {
    throw xml_archive_exception(xml_archive_exception::xml_tag_name_error);
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Invalid XML tag name");
  }
  // A plain archive_exception is not an xml_archive_exception.
  bool caught_as_xml = false;
  try {
    // The inner handler must not match, so the exception passes on to the outer one.
    try {
      throw archive_exception(archive_exception::bad_signature);
    } catch (const xml_archive_exception&) {
      caught_as_xml = true;
    }
  } catch (const archive_exception& e) {
    EXPECT_STREQ(e.what(), "invalid signature");
  }
  EXPECT_FALSE(caught_as_xml);
}
