#pragma once

#include "common/dialogue/session.h"
#include "common/significance/significance.h"

namespace korvo {

// The t-test program: one sample against a population mean, two independent samples, or
// two correlated samples, typed or read from a data file, run after run.
void RunTtest(Session& session);

// The significance of t as the program computes and shows it: the one-sided tail.
inline constexpr SignificanceSettings kTtestSignificance{0.25, 7, 6, Statistic::kT};

}  // namespace korvo
