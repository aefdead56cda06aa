#pragma once

#include "common/dialogue/session.h"

namespace korvo {

// The t-test program: one sample against a population mean, two independent samples, or
// two correlated samples, typed or read from a data file, run after run.
void RunTtest(Session& session);

}  // namespace korvo
