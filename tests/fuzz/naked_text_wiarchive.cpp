// Fuzz target: naked_text_wiarchive loads the object model from arbitrary bytes.
#include <ormel/archive/text_wiarchive.hpp>

#include "fuzz_support.hpp"

#include <cstddef>
#include <cstdint>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::load_directory<ormel::archive::naked_text_wiarchive, std::wifstream>(data, size);
}
