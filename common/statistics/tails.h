#pragma once
// The exact tails and quantiles of the normal, t, F and chi-square distributions, with
// degrees of freedom that need not be whole (Welch's are not). Upper tails are formed as
// tails, never as 1 less the lower, so a far tail keeps its digits.

#include "common/numbers/numbers.h"

namespace korvo {

// Φ(z), and P(Z > z).
real NormalLowerTail(real z);
real NormalUpperTail(real z);
// P(|Z| > |z|).
real NormalTwoSidedTail(real z);

// P(T > t) with df > 0 degrees of freedom (infinite df: the normal); P(|T| > |t|).
real StudentTUpperTail(real t, real df);
real StudentTTwoSidedTail(real t, real df);
// The t with P(T > t) = upperTail, 0 < upperTail < 1.
real StudentTUpperQuantile(real upperTail, real df);

// P(F > f) and P(F <= f) with numeratorDf, denominatorDf > 0; f <= 0 has all of its mass above.
real FUpperTail(real f, real numeratorDf, real denominatorDf);
real FLowerTail(real f, real numeratorDf, real denominatorDf);
// The f with P(F > f) = upperTail, 0 < upperTail < 1.
real FUpperQuantile(real upperTail, real numeratorDf, real denominatorDf);

// P(X > x) of chi-square with df > 0.
real ChiSquareUpperTail(real x, real df);

// The tail beyond each end of a two-sided interval at a confidence level given as a
// fraction (0.95 leaves 0.025).
real TailBeyondEachEnd(real confidence);

}  // namespace korvo
