#include "common/process/run_on_terminal.h"

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <memory>

#include "common/datafile/datafile.h"
#include "common/ending/ending.h"
#include "common/report/report.h"
#include "common/significance/significance.h"
#include "common/process/further_settings.h"
#include "common/process/runner.h"
#include "common/console/terminal.h"
#include "common/console/transcript.h"
#include "common/system/standard_streams.h"

namespace korvo {
namespace {

// What the session takes from the environment, read before the terminal is touched.
struct StartSettings {
  bool exactSignificance = false;
  FurtherResultsSetting furtherResults;
};

// The terminal is restored when this returns, whichever way the program ended.
Outcome RunRestoringTerminal(const std::function<void(Session&)>& program, const StartSettings& settings) {
  try {
    CursesBackEnd terminal;
    Console console(terminal);
    const std::unique_ptr<PrinterDevice> printer = OpenPrinterDevice();
    Session session{console, *printer, DriveRootFromEnvironment(), false, settings.exactSignificance,
                    settings.furtherResults};
    const Outcome outcome = RunToItsEnd(session, program);
    if (outcome.fatalSignal == 0) terminal.ShowLast(console.screen);
    return outcome;
  } catch (...) {
    return OutcomeOfEnding();
  }
}

// The same run with the dialogue as a transcript on the standard output.
Outcome RunAsTranscript(const std::function<void(Session&)>& program, const StartSettings& settings) {
  try {
    TranscriptBackEnd transcript(STDIN_FILENO, STDOUT_FILENO);
    Console console(transcript, &transcript);
    const std::unique_ptr<PrinterDevice> printer = OpenPrinterDevice();
    Session session{console, *printer, DriveRootFromEnvironment(), false, settings.exactSignificance,
                    settings.furtherResults};
    const Outcome outcome = RunToItsEnd(session, program);
    if (outcome.fatalSignal != 0) return outcome;
    // A failure keeps its own code when the last of the transcript is lost as well.
    if (!transcript.Finish() && outcome.exitCode == 0) transcript.EndForLostOutput();
    return outcome;
  } catch (...) {
    return OutcomeOfEnding();
  }
}

}  // namespace

int RunOnTerminal(const std::function<void(Session&)>& program) {
  // A failure report must never land in a file that took a closed standard descriptor.
  OpenClosedStandardStreams();
  std::setlocale(LC_ALL, "");
  CatchSignals();
  StartSettings settings;
  try {
    settings.exactSignificance = ExactSignificanceFromEnvironment();
    settings.furtherResults = FurtherResultsFromEnvironment();
  } catch (...) {
    return FinishProcess(OutcomeOfEnding());
  }
  const bool transcript = isatty(STDIN_FILENO) == 0;
  return FinishProcess(transcript ? RunAsTranscript(program, settings) : RunRestoringTerminal(program, settings));
}

int RunOnTerminal(int argc, char** argv, const ProgramHelp& help, const std::function<void(Session&)>& program) {
  if (const auto answered = AnswerCommandLine(help, CommandLineArguments(argc, argv), stdout, stderr)) {
    return *answered;
  }
  return RunOnTerminal(program);
}

}  // namespace korvo
