/*
 * Passes the command line, the drive root and the standard streams to RunDatacsv and exits with
 * its result.
 */
#include <iostream>

#include "common/datafile/datafile.h"
#include "common/process/command_line.h"
#include "datatools/datacsv/datacsv.h"

int main(int argc, char** argv) {
  return korvo::RunDatacsv(korvo::CommandLineArguments(argc, argv), korvo::DriveRootFromEnvironment(), std::cin,
                           std::cout, std::cerr);
}
