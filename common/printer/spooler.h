#pragma once
// The printer as a spooler command: KORVO_PRINTER="|lp -o raw". The command is the user's
// own configuration, like a shell's PAGER, and is run by /bin/sh as it stands.

#include <memory>
#include <string>

#include "common/printer/printer.h"

namespace korvo {

// A printer whose lines go down a pipe to the command. The command is started by the first
// line (a heading), so a program that prints nothing starts no job, and it keeps running
// until the device is destroyed at the program's end, so a program's printout is one job.
//
// A spooler that cannot be started, or has ended or stopped reading, rejects the line; the
// next line starts the command anew. The first line handed to a command just started counts
// as taken only once the command has read it, so that a command that ends at once rejects
// the heading instead of leaving it unread in the pipe. As with a device, a line not taken
// within a few seconds is rejected, and the wait ends at once on Ctrl+C or a terminating
// signal (signal_notes.h).
//
// At the program's normal end the printout counts as printed once the command has read all
// of it and ended with status 0. A command that ends, or closes its input, leaving bytes
// unread fails the job even with status 0 (`head -c 100`); so does one that reads none of
// the rest for the whole wait (it is left to finish on its own).
//
// The command's standard output and error go to /dev/null, as the screen belongs to the
// program; it runs in a process group of its own, so that a Ctrl+C typed at the program
// ends the program and not the job it has printed so far.
//
// A rejected write is seen as EPIPE, which needs SIGPIPE ignored (CatchSignals does).
std::unique_ptr<PrinterDevice> OpenSpoolerPrinter(std::string command);

}  // namespace korvo
