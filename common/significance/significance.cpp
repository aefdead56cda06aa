#include "common/significance/significance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <cstdlib>
#include <string_view>

#include "common/statistics/boost_policy.h"
#include "common/statistics/tails.h"
#include "common/system/ending.h"
#include "common/report/report.h"

namespace korvo {
namespace {

constexpr NoThrowPolicy kNoThrow{};

// The programs refuse degrees of freedom below 1; here they are raised to 1 only so that no
// input can divide by zero or take the root of a negative number.
real AtLeastOne(std::int32_t degreesOfFreedom) { return std::max<real>(degreesOfFreedom, 1); }

// Paulson's cube-root normal approximation of the F distribution (Abramowitz and Stegun
// 26.6.15), by default with the decimal exponents the suite has always used. Signed:
// positive when the ratio lies above the approximation's median.
real PaulsonDeviate(real ratio, real a, real b, real third = 0.333333, real twoThirds = 0.666667) {
  const real coefficientA = 2 / (9 * a);
  const real coefficientB = 2 / (9 * b);
  const real spread = std::sqrt(coefficientB * RealPower(ratio, twoThirds) + coefficientA);
  return ((1 - coefficientB) * RealPower(ratio, third) - 1 + coefficientA) / spread;
}

// The correction for denominator degrees of freedom below 4 (Abramowitz and Stegun 26.6.15).
// It is odd in z, so it keeps the sign of a signed deviate.
real CorrectSmallDenominator(real z, real b) {
  if (b >= 4) return z;
  return z * (1 + 0.08 * IntPower(z, 4) / IntPower(b, 3));
}

// Hastings' polynomial for the normal upper tail, 0.5 / P(z)^4 (Abramowitz and Stegun 26.2.18).
real TailPolynomial(real z) {
  return ((((0.019527 * z + 0.000344) * z + 0.115194) * z + 0.196854) * z + 1);
}

// The upper tail of the standard normal at a signed z, by the same polynomial.
real NormalUpperTail(real z) {
  const real tail = 0.5 / IntPower(TailPolynomial(std::fabs(z)), 4);
  return z >= 0 ? tail : 1 - tail;
}

// The suite's computation for a positive, finite ratio: a ratio below 1 is inverted with
// the degrees of freedom exchanged, and z is taken without its sign.
real PositiveRatioTail(real ratio, real a, real b, real h) {
  real working = ratio;
  bool inverted = false;
  if (std::fabs(working) < 1) {
    working = 1 / working;
    std::swap(a, b);
    inverted = true;
  }
  real z = std::fabs(PaulsonDeviate(working, a, b));
  z = CorrectSmallDenominator(z, b);
  const real q = h / IntPower(TailPolynomial(z), 4);
  return inverted ? 1 - q : q;
}

real FRatioSignificance(real ratio, real a, real b, real h) {
  // A zero ratio (or none at all) has the whole distribution above it.
  if (!(ratio > 0) || std::isinf(1 / ratio)) return 1;
  if (std::isinf(ratio)) return 0;
  return PositiveRatioTail(ratio, a, b, h);
}

// t^2 < 1, where inverting as the other programs do would show 1 - h/P^4, more than one
// half above the t^2 >= 1 branch at t^2 = 1. The mass of F(1, nu) below t^2 is the upper
// tail of F(nu, 1) beyond 1/t^2 (Abramowitz and Stegun 26.6.15 with its signed z), mapped
// linearly so that it joins the upper branch at t^2 = 1 and tends to the exact 2h at t = 0;
// the exact fractions 1/3 and 2/3 keep z monotone for ratios beyond 1e19.
real TtestBelowOne(real square, real nu, real h) {
  const real inverse = 1 / square;
  if (std::isinf(inverse)) return 2 * h;
  const real atOne = PositiveRatioTail(1, 1, nu, h);
  const real b = 2.0 / 9.0;
  const real t0 = NormalUpperTail(CorrectSmallDenominator((1 - b) / std::sqrt(b), 1));
  const real t1 = NormalUpperTail(CorrectSmallDenominator(PaulsonDeviate(1, nu, 1), 1));
  const real z = PaulsonDeviate(inverse, nu, 1, 1.0 / 3.0, 2.0 / 3.0);
  const real t = NormalUpperTail(CorrectSmallDenominator(z, 1));
  return 2 * h - (2 * h - atOne) * (t - t0) / (t1 - t0);
}

real TtestSignificance(real t, real nu, real h) {
  const real square = t * t;
  if (std::isnan(square) || square == 0) return 2 * h;
  if (std::isinf(square)) return 0;
  if (square >= 1) return PositiveRatioTail(square, 1, nu, h);
  return TtestBelowOne(square, nu, h);
}

}  // namespace

real FSignificanceValue(real ratio, std::int32_t numeratorDf, std::int32_t denominatorDf,
                        const SignificanceSettings& settings) {
  if (settings.statistic == Statistic::kT) return TtestSignificance(ratio, AtLeastOne(denominatorDf), settings.tail);
  return FRatioSignificance(ratio, AtLeastOne(numeratorDf), AtLeastOne(denominatorDf), settings.tail);
}

real FSignificance(Session& session, bool exact, real ratio, std::int32_t numeratorDf, std::int32_t denominatorDf,
                   const SignificanceSettings& settings) {
  const real q = exact ? ExactFSignificanceValue(ratio, numeratorDf, denominatorDf, settings)
                                           : FSignificanceValue(ratio, numeratorDf, denominatorDf, settings);
  WriteAndPrint(session, "SIGNIFICANCE = " + FormatFixed(q, settings.width, settings.decimals));
  return q;
}

real ExactFSignificanceValue(real ratio, std::int32_t numeratorDf, std::int32_t denominatorDf,
                             const SignificanceSettings& settings) {
  // The statistics floor's tails, which the further results show: one computation for both.
  const real nu1 = AtLeastOne(numeratorDf);
  const real nu2 = AtLeastOne(denominatorDf);
  if (settings.statistic == Statistic::kT) {
    if (std::isnan(ratio)) return 0.5;
    return StudentTTwoSidedTail(ratio, nu2) / 2;
  }
  if (!(ratio > 0)) return 1;
  return FUpperTail(ratio, nu1, nu2);
}

real ExactNormalTail(long double z) {
  if (std::isnan(z)) return 0.5;
  return static_cast<real>(boost::math::erfc(std::fabs(z) / std::sqrt(2.0L), kNoThrow) / 2);
}

// By recursive halving.
real IntPower(real x, std::int16_t n) {
  if (n == 0) return 1;
  // -n would not fit in 16 bits.
  if (n == std::numeric_limits<std::int16_t>::min()) {
    return 1 / (IntPower(x, static_cast<std::int16_t>(-(n + 1))) * x);
  }
  if (n < 0) return 1 / IntPower(x, static_cast<std::int16_t>(-n));
  if (n % 2 == 1) return IntPower(x, static_cast<std::int16_t>(n - 1)) * x;
  const real half = IntPower(x, static_cast<std::int16_t>(n / 2));
  return half * half;
}

real RealPower(real x, real y) {
  if (y == 0) return 1;
  // No caller passes a base of 0 or less; 0 keeps such a call finite.
  if (!(x > 0)) return 0;
  if (y < 0) return 1 / RealPower(x, -y);
  return std::exp(y * std::log(x));
}

}  // namespace korvo
