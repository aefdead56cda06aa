#pragma once
// The run loop of the programs that offer another run: each run begins with the
// printed-report question, goes on with the program's own dialogue and ends with the
// another-run question.

#include "common/dialogue/dialogue.h"
#include "common/report/report.h"
#include "common/report/program_session.h"

namespace korvo {

struct RunLoop {
  const PrintedReport& report;
  AnotherRunTexts anotherRun;
  // Each run starts in a cleared window with an empty line above the question.
  bool clearBeforeReport = false;
};

// Runs `run` after the printed-report question until the user declines another run.
void RepeatRuns(ProgramSession& session, const RunLoop& loop, void (*run)(ProgramSession&));

}  // namespace korvo
