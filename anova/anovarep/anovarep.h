#pragma once

#include "common/report/program_session.h"

namespace korvo {

// One-way analysis of variance with repeated measures: up to 10 conditions measured on
// the same subjects, the variation between subjects taken out of the error term; one run.
void RunAnovarep(ProgramSession& session);

}  // namespace korvo
