#include <iostream>

#include "common/datafile/datafile.h"
#include "datatools/command_line/datacsv/datacsv.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return korvo::RunDatacsv(arguments, korvo::DriveRootFromEnvironment(), std::cin, std::cout, std::cerr);
}
