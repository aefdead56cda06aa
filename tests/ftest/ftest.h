#pragma once

#include "common/dialogue/session.h"
#include "common/significance/significance.h"

namespace korvo {

// The F-test program: the ratio of the larger sample variance to the smaller, and its
// significance, for two samples typed or read from a data file, run after run.
void RunFtest(Session& session);

// The significance of the ratio as the program computes and shows it.
inline constexpr SignificanceSettings kFtestSignificance{0.5, 6, 4, Statistic::kFRatio};

}  // namespace korvo
