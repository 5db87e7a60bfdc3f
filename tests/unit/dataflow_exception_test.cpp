// Tests of dataflow_exception: the message of every code and the fallback for unknown codes.
#include <ormel/archive/iterators/dataflow_exception.hpp>

#include <cstdint>
#include <gtest/gtest.h>
#include <utility>

using ormel::archive::iterators::dataflow_exception;

TEST(dataflow_exception, reports_the_message_of_each_code) {
  // The rows must stay in the numeric order of the codes, starting at 0, because the loop checks
  // each code against a running counter.
  const std::pair<dataflow_exception::exception_code, const char*> cases[] = {
      {dataflow_exception::encode_value_too_wide, "attempt to encode a value > 6 bits"},
      {dataflow_exception::not_base64_char, "attempt to decode a value not in base64 char set"},
      {dataflow_exception::bad_xml_escape, "invalid xml escape_sequence"},
      {dataflow_exception::comparison_refused, "cannot invoke iterator comparison now"},
      {dataflow_exception::bad_mb_conversion, "invalid multbyte/wide char conversion"},
  };
  std::int32_t expected_code = 0;
  for (const auto& [code, message] : cases) {
    // Pins the numbers themselves, 0 to 4, so reordering the enumerators fails here even if every
    // message still matches its name.
    EXPECT_EQ(code, expected_code++);
    EXPECT_STREQ(dataflow_exception(code).what(), message);
  }
}

TEST(dataflow_exception, reports_unknown_exception_code_for_codes_outside_the_list) {
  // 5 is the first value past the list, 7 lies further out, and -1 checks the lower end, which a
  // test against the upper bound alone would miss.
  for (std::int32_t code : {5, 7, -1})
    EXPECT_STREQ(dataflow_exception(static_cast<dataflow_exception::exception_code>(code)).what(),
                 "unknown exception code")
        << code;
}

TEST(dataflow_exception, is_caught_as_std_exception) {
  try {
    throw dataflow_exception(dataflow_exception::not_base64_char);
  } catch (const std::exception& e) {
    // The call goes through the base reference, so it shows that what() is overridden; the cast
    // then recovers the derived type to read code.
    EXPECT_STREQ(e.what(), "attempt to decode a value not in base64 char set");
    const auto* flow = dynamic_cast<const dataflow_exception*>(&e);
    // ASSERT leaves the test on a null pointer, before the next line dereferences it.
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->code, dataflow_exception::not_base64_char);
  }
}
