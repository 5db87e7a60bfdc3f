// binary_format: failing the stream, and long double to IEEE 754 binary128 and back.
#include "ormel/archive/detail/binary_format.hpp"

#include <ormel/archive/archive_exception.hpp>

#include <cmath>

namespace ormel {
namespace archive {
namespace detail {

namespace {

constexpr int bias = 16383;        // binary128's exponent bias
constexpr int fraction_bits = 112; // stored significand bits
constexpr std::uint64_t exponent_mask = 0x7FFF;

} // namespace

void fail_stream(std::ios& s, std::ios_base::iostate bits) {
  try {
    s.setstate(bits);
  } catch (...) {
  }
  throw archive_exception(archive_exception::stream_failed);
}

void to_binary128(long double value, std::uint64_t& low, std::uint64_t& high) {
  const std::uint64_t sign = std::signbit(value) ? std::uint64_t{1} << 63 : 0;
  low = 0;
  if (std::isnan(value)) {
    high = sign | exponent_mask << 48 | std::uint64_t{1} << 47; // a quiet NaN
    return;
  }
  if (std::isinf(value)) {
    high = sign | exponent_mask << 48;
    return;
  }
  if (value == 0) {
    high = sign;
    return;
  }
  int e = 0;
  const long double m = std::frexp(std::fabs(value), &e); // value = m * 2^e, m in [0.5, 1)
  // The significand with its leading bit, as 113 bits: m * 2^113, split at bit 64.
  int biased = e - 1 + bias;
  int shift = fraction_bits + 1; // where the significand's bits start
  if (biased <= 0) {             // below binary128's normal range: a subnormal
    shift += biased - 1;
    biased = 0;
  }
  const long double top = std::ldexp(m, shift - 64); // the bits above bit 64
  const long double top_whole = std::floor(top);
  const auto hi_bits = static_cast<std::uint64_t>(top_whole);
  low = static_cast<std::uint64_t>(std::ldexp(top - top_whole, 64));
  high =
      sign | static_cast<std::uint64_t>(biased) << 48 | (hi_bits & ((std::uint64_t{1} << 48) - 1));
}

long double from_binary128(std::uint64_t low, std::uint64_t high) {
  const bool negative = (high >> 63) != 0;
  const int biased = static_cast<int>((high >> 48) & exponent_mask);
  const std::uint64_t fraction_high = high & ((std::uint64_t{1} << 48) - 1);
  long double magnitude;
  if (biased == static_cast<int>(exponent_mask)) {
    magnitude = fraction_high == 0 && low == 0 ? HUGE_VALL : std::nanl("");
  } else {
    const long double fraction =
        std::ldexp(static_cast<long double>(fraction_high), 64) + static_cast<long double>(low);
    if (biased == 0)
      magnitude = std::ldexp(fraction, 1 - bias - fraction_bits);
    else
      magnitude =
          std::ldexp(std::ldexp(1.0L, fraction_bits) + fraction, biased - bias - fraction_bits);
  }
  return negative ? -magnitude : magnitude;
}

} // namespace detail
} // namespace archive
} // namespace ormel
