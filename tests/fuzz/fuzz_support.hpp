// Shared pieces of the fuzz targets: the input as a file, and the object model loaded by an
// input archive, where only refusals of the archive family are expected.
#ifndef ORMEL_TESTS_FUZZ_FUZZ_SUPPORT_HPP
#define ORMEL_TESTS_FUZZ_FUZZ_SUPPORT_HPP

#include <ormel/archive/archive_exception.hpp>
#include <ormel/archive/iterators/dataflow_exception.hpp>
#include <ormel/serialization/nvp.hpp>

#include "archive_object_model.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fuzz {

// The file that holds the current input: one per process, in TMPDIR (or /tmp), removed at exit.
inline const std::string& input_path() {
  static const std::string path = [] {
    const char* dir = std::getenv("TMPDIR");
    std::string p = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/ormel-fuzz-" +
                    std::to_string(::getpid());
    std::atexit([] { std::remove(input_path().c_str()); });
    return p;
  }();
  return path;
}

// Writes the input to the file and returns its name.
inline const std::string& write_input(const std::uint8_t* data, std::size_t size) {
  std::ofstream(input_path(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return input_path();
}

// Loads a directory from the input's bytes as a file (a std::wifstream or std::ifstream), the
// way a program reads an archive it saved. An exception of the archive family is a refusal; any
// other escapes to the fuzzer.
template <class IArchive, class File>
int load_directory(const std::uint8_t* data, std::size_t size) {
  File file(write_input(data, size));
  try {
    IArchive ar(file);
    model::directory d;
    ar >> ormel::serialization::make_nvp("directory", d);
  } catch (const ormel::archive::archive_exception&) {
  } catch (const ormel::archive::iterators::dataflow_exception&) {
  }
  return 0;
}

} // namespace fuzz

#endif
