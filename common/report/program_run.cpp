#include "common/report/program_run.h"

#include "common/report/report.h"
#include "common/system/signal_notes.h"

namespace korvo {

Outcome RunToItsEnd(ProgramSession& session, const std::function<void(ProgramSession&)>& program) {
  // The printer lines a device gathers go out whenever the program waits for a key, and at
  // its end: a rejection there ends the program as a rejected line does.
  session.console.beforeKeyWait = [&session] { HandOverPrinterLines(session); };
  struct HookRemoved {
    Console& console;
    ~HookRemoved() { console.beforeKeyWait = nullptr; }
  } removed{session.console};
  try {
    try {
      program(session);
      HandOverPrinterLines(session);
      FinishPrintout(session);
    } catch (const BreakNoted&) {
      EndByBreak(session.console);
    }
    return {};
  } catch (...) {
    return OutcomeOfEnding();
  }
}

}  // namespace korvo
