#pragma once

#include "common/report/program_session.h"

namespace korvo {

// The column merge: the first column of each of up to ten source files becomes one column
// of a new data file, in the order the sources are named. One run, then the end.
void RunDatamerge(ProgramSession& session);

}  // namespace korvo
