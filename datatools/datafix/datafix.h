#pragma once

#include "common/report/program_session.h"

namespace korvo {

// The data correction program: a copy of a data file in which the items the user names are
// replaced by the values typed for them; the source stays as it was.
void RunDatafix(ProgramSession& session);

}  // namespace korvo
