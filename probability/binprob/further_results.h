#pragma once
// binprob's further results: the probabilities of at most and at least k successes, and
// the distribution's mean and spread.

#include "common/report/further_results.h"
#include "probability/binprob/binprob.h"

namespace korvo {

FurtherResults BinprobFurtherResults(const BinomialInputs& inputs);

}  // namespace korvo
