// Fuzz target: binary_iarchive loads the object model from arbitrary bytes.
#include <ormel/archive/binary_iarchive.hpp>

#include "fuzz_support.hpp"

#include <cstddef>
#include <cstdint>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::load_directory<ormel::archive::binary_iarchive, std::ifstream>(data, size);
}
