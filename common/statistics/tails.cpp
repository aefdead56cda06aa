#include "common/statistics/tails.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/special_functions/beta.hpp>

#include "common/statistics/boost_policy.h"
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

namespace korvo {
namespace {

using NoThrow = NoThrowPolicy;
using Normal = boost::math::normal_distribution<real, NoThrow>;
using StudentT = boost::math::students_t_distribution<real, NoThrow>;
using ChiSquare = boost::math::chi_squared_distribution<real, NoThrow>;

constexpr real kNotANumber = std::numeric_limits<real>::quiet_NaN();

// Both degrees of freedom above 0 and finite, and a ratio to take the tail of.
bool UsableF(real f, real numeratorDf, real denominatorDf) {
  return !std::isnan(f) && numeratorDf > 0 && denominatorDf > 0 && std::isfinite(numeratorDf) &&
         std::isfinite(denominatorDf);
}

// y = b / (b + a f), whose regularized incomplete beta I_y(b/2, a/2) is P(F > f)
// (Abramowitz and Stegun 26.6.2).
real BetaArgumentOf(real f, real numeratorDf, real denominatorDf) {
  return denominatorDf / (denominatorDf + numeratorDf * f);
}

}  // namespace

real NormalLowerTail(real z) {
  if (std::isnan(z)) return kNotANumber;
  return boost::math::cdf(Normal(), std::clamp(z, -1e300, 1e300));
}

real NormalUpperTail(real z) { return NormalLowerTail(-z); }

real NormalTwoSidedTail(real z) { return std::min(2 * NormalUpperTail(std::fabs(z)), 1.0); }

real StudentTUpperTail(real t, real df) {
  if (std::isnan(t) || !(df > 0)) return kNotANumber;
  if (std::isinf(df)) return NormalUpperTail(t);
  if (std::isinf(t)) return t > 0 ? 0 : 1;
  return boost::math::cdf(boost::math::complement(StudentT(df), t));
}

// P(|T| > |t|) = I_x(df/2, 1/2) with x = df / (df + t²) (Abramowitz and Stegun 26.7.1,
// 26.5.27), in the widest type: the one-sided significance the described results show in
// exact mode is half of it, so the two agree to every digit.
real StudentTTwoSidedTail(real t, real df) {
  if (std::isnan(t) || !(df > 0)) return kNotANumber;
  if (std::isinf(df)) return NormalTwoSidedTail(t);
  const long double square = static_cast<long double>(t) * t;
  if (square == 0) return 1;
  if (std::isinf(square)) return 0;
  const long double nu = df;
  return std::min(static_cast<real>(boost::math::ibeta(nu / 2, 0.5L, nu / (nu + square), NoThrow())), 1.0);
}

real StudentTUpperQuantile(real upperTail, real df) {
  if (!(upperTail > 0 && upperTail < 1) || !(df > 0)) return kNotANumber;
  if (std::isinf(df)) return boost::math::quantile(boost::math::complement(Normal(), upperTail));
  return boost::math::quantile(boost::math::complement(StudentT(df), upperTail));
}

real FUpperTail(real f, real numeratorDf, real denominatorDf) {
  if (!UsableF(f, numeratorDf, denominatorDf)) return kNotANumber;
  if (f <= 0) return 1;
  if (std::isinf(f)) return 0;
  // In the widest type, as the described results' exact significance is formed from it.
  const long double a = numeratorDf;
  const long double b = denominatorDf;
  return static_cast<real>(boost::math::ibeta(b / 2, a / 2, b / (b + a * f), NoThrow()));
}

real FLowerTail(real f, real numeratorDf, real denominatorDf) {
  if (!UsableF(f, numeratorDf, denominatorDf)) return kNotANumber;
  if (f <= 0) return 0;
  if (std::isinf(f)) return 1;
  return boost::math::ibetac(denominatorDf / 2, numeratorDf / 2, BetaArgumentOf(f, numeratorDf, denominatorDf),
                             NoThrow());
}

real FUpperQuantile(real upperTail, real numeratorDf, real denominatorDf) {
  if (!(upperTail > 0 && upperTail < 1) || !UsableF(0, numeratorDf, denominatorDf)) return kNotANumber;
  // The beta argument y solved for, then f from it.
  const real y = boost::math::ibeta_inv(denominatorDf / 2, numeratorDf / 2, upperTail, NoThrow());
  return denominatorDf * (1 - y) / (numeratorDf * y);
}

real ChiSquareUpperTail(real x, real df) {
  if (std::isnan(x) || !(df > 0) || !std::isfinite(df)) return kNotANumber;
  if (x <= 0) return 1;
  if (std::isinf(x)) return 0;
  return boost::math::cdf(boost::math::complement(ChiSquare(df), x));
}

real TailBeyondEachEnd(real confidence) { return (1 - confidence) / 2; }

}  // namespace korvo
