#pragma once
// normprob's further results: the standard score of X and the areas on either side of it.

#include "common/report/further_results.h"
#include "probability/normprob/normprob.h"

namespace korvo {

FurtherResults NormprobFurtherResults(const NormalInputs& inputs);

}  // namespace korvo
