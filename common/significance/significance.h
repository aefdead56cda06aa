#pragma once
// The significance of a test statistic: the upper-tail probability of an F ratio in closed
// form, shown on the "SIGNIFICANCE = " line that ends every test's results.

#include <cstdint>

#include "common/numbers/numbers.h"
#include "common/dialogue/session.h"

namespace korvo {

// What the statistic passed is.
enum class Statistic {
  kFRatio,
  kT,  // taken as F = t*t with 1 and nu degrees of freedom
};

struct SignificanceSettings {
  real tail;     // the numerator h of h / P^4
  int width;     // the result's w:d format
  int decimals;
  Statistic statistic;
};

// The probability alone. For the ttest `ratio` is t and `denominatorDf` is nu; the
// numerator degrees of freedom are then 1 whatever is passed. Degrees of freedom are sums
// of counts (an anova of 500 columns of 32767 items has over 16 million), so they are not
// held in a count's 16 bits.
real FSignificanceValue(real ratio, std::int32_t numeratorDf, std::int32_t denominatorDf,
                        const SignificanceSettings& settings);

// The exact value of the same tail: the upper tail of F, or for t the one-sided tail beyond
// |t| (Boost.Math's regularized incomplete beta).
real ExactFSignificanceValue(real ratio, std::int32_t numeratorDf, std::int32_t denominatorDf,
                             const SignificanceSettings& settings);
// The upper tail of the standard normal beyond |z|, exactly.
real ExactNormalTail(long double z);

// Writes "SIGNIFICANCE = " and the probability (the exact one where the session asks for
// it) as a line, also to the printer when the
// print flag is set, and returns the probability.
real FSignificance(Session& session, real ratio, std::int32_t numeratorDf, std::int32_t denominatorDf,
                   const SignificanceSettings& settings);

real IntPower(real x, std::int16_t n);
real RealPower(real x, real y);

}  // namespace korvo
