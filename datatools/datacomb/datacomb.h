#pragma once

#include "common/report/program_session.h"

namespace korvo {

// The data file combination: column i of a new file holds column i of the second source
// followed by column i of the first. One run, then the end.
void RunDatacomb(ProgramSession& session);

}  // namespace korvo
