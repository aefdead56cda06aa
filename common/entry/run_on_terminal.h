#pragma once
// A program's process on the real terminal, or as a transcript when the standard input is
// not a terminal: what every program's main calls.

#include <functional>

#include "common/report/program_session.h"
#include "common/process/command_line.h"

namespace korvo {

// Runs the program on the real terminal, the printer device and the drive of the
// environment; restores the terminal at every end, shows the report of a failure on the
// restored screen, and returns the exit code (a terminating signal ends the process by it).
// When the standard input is not a terminal, the same dialogue runs as a transcript on the
// standard output (transcript.h), with the same printer, drive and exit codes.
int RunOnTerminal(const std::function<void(ProgramSession&)>& program);

// A program's main: its command line answered (command_line.h), or without arguments the
// program run as above.
int RunOnTerminal(int argc, char** argv, const ProgramHelp& help, const std::function<void(ProgramSession&)>& program);

}  // namespace korvo
