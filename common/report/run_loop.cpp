#include "common/report/run_loop.h"

namespace korvo {

void RepeatRuns(Session& session, const RunLoop& loop, void (*run)(Session&)) {
  do {
    if (loop.clearBeforeReport) {
      ClearWindow(session.console);
      EndLine(session.console);
    }
    StartPrinterReport(session, loop.report);
    run(session);
  } while (AskAnotherRun(session.console, loop.anotherRun));
}

}  // namespace korvo
