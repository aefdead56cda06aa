#pragma once
// A program run on its session to its end, whichever way it ends: the printer lines handed
// over whenever the program waits for a key and at its end, and the ending as the process's
// outcome (runner.h).

#include <functional>

#include "common/report/program_session.h"
#include "common/process/runner.h"

namespace korvo {

// A Ctrl+Break noted during long work is echoed on the session's console as at a keyboard
// read.
Outcome RunToItsEnd(ProgramSession& session, const std::function<void(ProgramSession&)>& program);

}  // namespace korvo
