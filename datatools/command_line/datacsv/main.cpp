#include <csignal>
#include <iostream>

#include "common/system/standard_streams.h"
#include "common/process/command_line.h"
#include "common/process/runner.h"
#include "common/process/settings.h"
#include "datatools/command_line/datacsv/datacsv.h"
#include "datatools/command_line/datacsv/standard_output.h"

int main(int argc, char** argv) {
  // A write past the file-size limit or into a closed pipe is a failed write, and Ctrl+C or
  // a terminating signal ends datacsv only once its temporary file is gone.
  korvo::CatchSignals();
  // A file datacsv opens must never take the number of a closed standard stream.
  const korvo::ClosedStandardStreams closed = korvo::OpenClosedStandardStreams();
  const auto standardInput = korvo::BytesOfDescriptor(0, "standard input");
  korvo::datacsv::StandardOutput standardOutput(closed.output);
  std::ostream out(&standardOutput);
  const int exitCode =
      korvo::RunDatacsv(korvo::CommandLineArguments(argc, argv), korvo::ReadDriveSetting(), *standardInput, out, std::cerr);
  out.flush();
  const bool bySignal = exitCode > 128 && exitCode <= 128 + SIGRTMAX;
  return korvo::FinishProcess({exitCode, "", bySignal ? exitCode - 128 : 0});
}
