/*
 * Repeats a program's run until another is declined; the first goes ahead unasked, and each asks
 * anew about printing.
 */
#include "common/report/run_loop.h"

namespace korvo {

void RepeatRuns(ProgramSession& session, const RunLoop& loop, void (*run)(ProgramSession&)) {
  do {
    if (loop.clearBeforeReport) {
      ClearWindow(session.console);
      EndLine(session.console);
    }
    StartPrinterReport(session, loop.report, session.settings.exactSignificance);
    run(session);
  } while (AskAnotherRun(session.console, loop.anotherRun));
}

}  // namespace korvo
