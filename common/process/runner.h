#pragma once
// A program's process: the signals it catches, how its run ended, and the one mapping from
// that ending to the exit code. The real terminal's entry, datacsv and the test bench all
// end through it, so a test sees the exit code a shell would see.

#include <string>

namespace korvo {

// The signal dispositions of a program's process, set once before the terminal is set up.
// A broken pipe and a write past the file-size limit are failed writes, never the end of the
// process; Ctrl+C and the signals that would end the process are noted for the program to
// act on (signal_notes.h), so that the terminal is restored before it ends.
void CatchSignals();

// How a run ended.
struct Outcome {
  int exitCode = 0;
  std::string report;   // of the failure that ended it, for the restored screen
  int fatalSignal = 0;  // the terminating signal that ended it, to be raised again
};

// Inside a catch block: the outcome of the ending being handled.
Outcome OutcomeOfEnding();

// The end of the process after the terminal is restored: the report on the standard error,
// or the terminating signal raised again; otherwise the exit code for main to return.
int FinishProcess(const Outcome& outcome);

}  // namespace korvo
