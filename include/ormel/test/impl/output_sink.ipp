// Output sinks: opening the files, keeping them open, and telling terminals apart.
#ifndef ORMEL_TEST_IMPL_OUTPUT_SINK_IPP
#define ORMEL_TEST_IMPL_OUTPUT_SINK_IPP

#include "ormel/test/detail/output_sink.hpp"

#include <ormel/test/framework.hpp>
#include <ormel/test/results_reporter.hpp>
#include <ormel/test/unit_test_log.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <list>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace ormel {
namespace unit_test {
namespace ut_detail {

namespace {

// The files opened as sinks. Created on the first open, which comes after the log and the
// reporter were set up, so it is destroyed before them: it points them back at the standard
// streams first, so that neither touches a closed file on its way out.
struct sink_files {
  ~sink_files() {
    if (files.empty())
      return;
    unit_test_log.set_stream(std::cout);
    results_reporter::set_stream(std::cerr);
  }

  struct file {
    std::ofstream stream;
    dev_t device;
    ino_t inode;
  };
  std::list<file> files;
};

sink_files& s_sink_files() {
  static sink_files files;
  return files;
}

} // namespace

std::ostream& open_sink(const_string name, const char* what) {
  if (name == "stdout")
    return std::cout;
  if (name == "stderr")
    return std::cerr;
  // A file named twice (the log and the report in one file, under one name or two) is one
  // stream: two streams would write over each other.
  std::list<sink_files::file>& files = s_sink_files().files;
  const std::string path = name.str();
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    for (sink_files::file& f : files)
      if (f.device == info.st_dev && f.inode == info.st_ino)
        return f.stream;
  }
  std::ofstream stream(path, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!stream.is_open() || ::stat(path.c_str(), &info) != 0) {
    const int error = errno;
    throw framework::setup_error(std::string("cannot open the ") + what + " \"" + path +
                                 "\": " + std::strerror(error));
  }
  files.push_back({std::move(stream), info.st_dev, info.st_ino});
  return s_sink_files().files.back().stream;
}

bool is_terminal(const std::ostream& output) {
  if (output.rdbuf() == std::cout.rdbuf())
    return ::isatty(STDOUT_FILENO) == 1;
  if (output.rdbuf() == std::cerr.rdbuf() || output.rdbuf() == std::clog.rdbuf())
    return ::isatty(STDERR_FILENO) == 1;
  return false;
}

} // namespace ut_detail
} // namespace unit_test
} // namespace ormel

#endif
