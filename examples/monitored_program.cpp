// A program run under runwatch: its cpp_main reads a config file named on the command line and
// fails the way real programs do. Run it with no argument, with a file, or with a missing file.
#define ORMEL_PRG_MON_MAIN
#include <ormel/test/prg_exec_monitor.hpp>

#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

int cpp_main(int argc, char* argv[]) {
  if (argc < 2) {
    std::cout << "usage: " << argv[0] << " CONFIG-FILE" << std::endl;
    return 2; // reported by the monitor as an error return code
  }
  std::ifstream config(argv[1]);
  if (!config)
    throw std::runtime_error(std::string("cannot open ") + argv[1]);
  std::string line;
  int lines = 0;
  while (std::getline(config, line))
    ++lines;
  std::cout << argv[1] << ": " << lines << " lines" << std::endl;
  return 0;
}
