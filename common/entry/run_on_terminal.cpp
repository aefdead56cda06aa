#include "common/entry/run_on_terminal.h"

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <memory>

#include "common/process/settings.h"
#include "common/system/ending.h"
#include "common/report/report.h"
#include "common/report/program_run.h"
#include "common/terminal/terminal.h"
#include "common/terminal/transcript.h"
#include "common/system/standard_streams.h"

namespace korvo {
namespace {

// The program on the console, with the printer and the drive of the settings.
Outcome RunOnConsole(Console& console, const std::function<void(Session&)>& program, const Settings& settings) {
  const std::unique_ptr<PrinterDevice> printer = OpenPrinterOfSetting(settings.printer);
  Session session{console, *printer, settings.drive, false, settings.exactSignificance,
                  {settings.furtherResults, settings.confidencePercent}};
  return RunToItsEnd(session, program);
}

// The terminal is restored when this returns, whichever way the program ended.
Outcome RunRestoringTerminal(const std::function<void(Session&)>& program, const Settings& settings) {
  try {
    CursesBackEnd terminal({settings.terminalType, settings.colorsRefused, settings.escapeDelayGiven});
    Console console(terminal);
    const Outcome outcome = RunOnConsole(console, program, settings);
    if (outcome.fatalSignal == 0) terminal.ShowLast(ScreenOf(console));
    return outcome;
  } catch (...) {
    return OutcomeOfEnding();
  }
}

// The same run with the dialogue as a transcript on the standard output.
Outcome RunAsTranscript(const std::function<void(Session&)>& program, const Settings& settings) {
  try {
    TranscriptBackEnd transcript(STDIN_FILENO, STDOUT_FILENO);
    Console console(transcript, &transcript);
    const Outcome outcome = RunOnConsole(console, program, settings);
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
  Settings settings;
  try {
    settings = ReadSettings();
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
