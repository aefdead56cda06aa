#pragma once

#include "common/report/program_session.h"

namespace korvo {

// One-way analysis of variance between subjects: up to 500 groups of unequal size, typed
// or read from a data file, their means and the analysis table with the F ratio and its
// significance; one run.
void RunAnova(ProgramSession& session);

}  // namespace korvo
