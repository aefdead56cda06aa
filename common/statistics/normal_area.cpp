/*
 * Scales x to its standard score and reads both areas from that one score.
 */
#include "common/statistics/normal_area.h"

#include "common/statistics/tails.h"

namespace korvo {

NormalArea NormalAreaOf(real x, real mean, real standardDeviation) {
  // Written as a negation so that a NaN deviation ends here too.
  if (!(standardDeviation > 0)) return {};
  const Estimate z = static_cast<real>((static_cast<long double>(x) - mean) / standardDeviation);
  if (!z.HasValue()) return {z, z, z};
  return {z, NormalLowerTail(z.Value()), NormalTwoSidedTail(z.Value())};
}

}  // namespace korvo
