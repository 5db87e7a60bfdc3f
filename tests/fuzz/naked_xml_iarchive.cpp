// Fuzz target: naked_xml_iarchive loads the object model from arbitrary bytes.
#include <ormel/archive/xml_iarchive.hpp>

#include "fuzz_support.hpp"

#include <cstddef>
#include <cstdint>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::load_directory<ormel::archive::naked_xml_iarchive, std::ifstream>(data, size);
}
