// Fuzz target: the pattern files of the output test stream. The first byte picks text or binary
// mode; up to the next NUL byte is the pattern file, and each NUL-separated piece after it is
// one output matched against the file's next stretch.
#include <ormel/test/output_test_stream.hpp>

#include "fuzz_framework.hpp"
#include "fuzz_support.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1)
    return 0;
  const fuzz::inside_test_case inside;
  const std::uint8_t* const last = data + size;
  const std::uint8_t* piece = std::find(data + 1, last, 0);
  const std::string& file = fuzz::write_input(data + 1, static_cast<std::size_t>(piece - data - 1));
  ormel::test_tools::output_test_stream out(file, true, (data[0] & 1) != 0);
  while (piece != last) {
    const std::uint8_t* const first = piece + 1;
    piece = std::find(first, last, 0);
    out.write(reinterpret_cast<const char*>(first), piece - first);
    out.match_pattern();
  }
  return 0;
}
