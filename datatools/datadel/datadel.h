#pragma once

#include "common/report/program_session.h"

namespace korvo {

// The item deletion program: a copy of a data file without the items the user names, each
// column's count reduced by the items left out; the source stays as it was.
void RunDatadel(ProgramSession& session);

}  // namespace korvo
