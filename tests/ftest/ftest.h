#pragma once

#include "common/dialogue/session.h"

namespace korvo {

// The F-test program: the ratio of the larger sample variance to the smaller, and its
// significance, for two samples typed or read from a data file, run after run.
void RunFtest(Session& session);

}  // namespace korvo
