#pragma once

#include "common/dialogue/dialogue.h"
#include "common/report/program_session.h"

namespace korvo {

struct NormalInputs {
  real mean = 0;
  real standardDeviation = 0;
  real x = 0;
};

void RunNormprob(ProgramSession& session);

NormalInputs ReadNormalInputs(Console& console);
// Shows the significance of X and prints the run's result lines. Returns the significance,
// or nothing when a standard deviation of 0 leaves z without a value.
std::optional<real> ComputeNormalTail(ProgramSession& session, const NormalInputs& inputs);
// The tail area beyond |z| that the program shows: 1 - P with P the polynomial's lower
// area held as a real, so the value is exactly the one on the significance line.
real NormalTailArea(long double z);

}  // namespace korvo
