// Feeds thousands of deterministic corruptions of a valid binary archive to the input archive:
// every truncation point, every byte flipped or replaced, huge values written over every
// position (so over every length and number), and byte damage to a real file. Each must load or
// throw an exception of the archive family, and no length may allocate beyond the input. Also
// built with AddressSanitizer and UndefinedBehaviorSanitizer (tests/robustness).
#include <ormel/archive/binary_iarchive.hpp>
#include <ormel/archive/binary_oarchive.hpp>

#include "archive_robustness_support.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace oa = ormel::archive;
using robustness::outcome;

namespace {

std::string valid_archive() { return robustness::valid_archive<oa::binary_oarchive>(); }
void load_text(const std::string& bytes, outcome& out) {
  robustness::load_text<oa::binary_iarchive>(bytes, out);
}

} // namespace

TEST(binary_archive_robustness, the_valid_archive_loads) {
  outcome out;
  load_text(valid_archive(), out);
  EXPECT_EQ(out.loaded, 1);
}

TEST(binary_archive_robustness, every_truncation_point) {
  const std::string bytes = valid_archive();
  outcome out;
  for (std::size_t n = 0; n < bytes.size(); ++n)
    load_text(bytes.substr(0, n), out);
  EXPECT_EQ(out.loaded, 0);
  EXPECT_EQ(out.refused, static_cast<int>(bytes.size()));
}

TEST(binary_archive_robustness, every_byte_flipped) {
  const std::string bytes = valid_archive();
  const outcome out =
      robustness::flip_every_character<oa::binary_iarchive>(bytes, {'\xff', '\x80', '\0'});
  EXPECT_EQ(out.loaded + out.refused, static_cast<int>(bytes.size() * 4));
  EXPECT_GT(out.refused, 0);
}

TEST(binary_archive_robustness, huge_values_over_every_position) {
  const std::string bytes = valid_archive();
  // 2^63, 2^64 - 1 and 2^32 - 1, little-endian.
  const std::string huge[] = {std::string(7, '\0') + '\x80', std::string(8, '\xff'),
                              std::string(4, '\xff')};
  outcome out;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    for (const std::string& h : huge) {
      std::string damaged = bytes;
      damaged.replace(i, h.size(), h);
      load_text(damaged.substr(0, bytes.size()), out);
    }
  EXPECT_EQ(out.loaded + out.refused, static_cast<int>(bytes.size() * 3));
  EXPECT_GT(out.refused, static_cast<int>(bytes.size()));
}

TEST(binary_archive_robustness, damaged_files) {
  robustness::damage_file<oa::binary_oarchive, oa::binary_iarchive>(
      "binary_archive_robustness.bin");
}
