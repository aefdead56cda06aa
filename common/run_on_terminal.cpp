/*
 * Runs a program in a session built on the curses terminal, the printer device and the drive root,
 * then ends the process by its outcome. Locale and signal handling are set up before the terminal
 * opens.
 */
#include "common/run_on_terminal.h"

#include <clocale>
#include <memory>

#include "common/datafile.h"
#include "common/report.h"
#include "common/runner.h"
#include "common/terminal.h"

namespace korvo {
namespace {

// The terminal is restored when this returns, whichever way the program ended.
Outcome RunRestoringTerminal(const std::function<void(Session&)>& program) {
  try {
    CursesBackEnd terminal;
    Console console(terminal);
    const std::unique_ptr<PrinterDevice> printer = OpenPrinterDevice();
    Session session{console, *printer, DriveRootFromEnvironment()};
    const Outcome outcome = RunToItsEnd(session, program);
    if (outcome.fatalSignal == 0) terminal.ShowLast(console.screen);
    return outcome;
  } catch (...) {
    // Unwinding has already destroyed the terminal here, and a failure to open the printer also
    // arrives this way.
    return OutcomeOfEnding();
  }
}

}  // namespace

int RunOnTerminal(const std::function<void(Session&)>& program) {
  std::setlocale(LC_ALL, "");
  CatchSignals();
  return FinishProcess(RunRestoringTerminal(program));
}

}  // namespace korvo
