#include <csignal>
#include <iostream>

#include "common/datafile/datafile.h"
#include "common/process/command_line.h"
#include "common/process/runner.h"
#include "datatools/command_line/datacsv/datacsv.h"

int main(int argc, char** argv) {
  // A write past the file-size limit or into a closed pipe is a failed write, and Ctrl+C or
  // a terminating signal ends datacsv only once its temporary file is gone.
  korvo::CatchSignals();
  const auto standardInput = korvo::BytesOfDescriptor(0, "standard input");
  const int exitCode =
      korvo::RunDatacsv(korvo::CommandLineArguments(argc, argv), korvo::DriveRootFromEnvironment(), *standardInput, std::cout, std::cerr);
  const bool bySignal = exitCode > 128 && exitCode <= 128 + SIGRTMAX;
  return korvo::FinishProcess({exitCode, "", bySignal ? exitCode - 128 : 0});
}
