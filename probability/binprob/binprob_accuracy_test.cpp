// How far binprob's probability of exactly k successes may be from the exact one: its
// rounding error, bounded as the README publishes it and pinned where it is largest.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "probability/binprob/binprob.h"

namespace korvo {
namespace {

// Where the sweep of tools/accuracy over n up to 1754 found the worst error of each range
// of n, overall and with the exact value in the tails 0.001 to 0.1. The exact values were
// computed once with Boost.Math 1.74 (pdf(binomial(n, p), k) in long double, by
// `accuracy --test-points`); each bound is the README's figure for that range.
struct BinomialPoint {
  int n;
  int k;
  real p;
  real exact;
  real bound;
};

const std::vector<BinomialPoint> kAbsolute = {
    {85, 1, 0.01, 0.3654056614953098, 1.8e-14},  // n = 0 to 100
    {800, 1, 0.001, 0.35967899788594626, 2.3e-13},  // n = 101 to 1000
    {1400, 2, 0.001, 0.24180668010653225, 3.9e-13},  // n = 1001 to 1754
    {91, 6, 0.1, 0.08599141399982282, 4.7e-15},  // n = 0 to 100, in the tails
    {800, 10, 0.01, 0.09963552865594723, 6.5e-14},  // n = 101 to 1000, in the tails
    {1600, 17, 0.01, 0.09385159412350204, 1.3e-13},  // n = 1001 to 1754, in the tails
};

const std::vector<BinomialPoint> kRelative = {
    {90, 5, 0.01, 0.0018704374390961064, 5.6e-14},  // n = 0 to 100
    {800, 41, 0.05, 0.0630067763003505, 8.5e-13},  // n = 101 to 1000
    {1400, 1395, 0.99, 0.003626185053767825, 1.7e-12},  // n = 1001 to 1754
};

// The inputs as the program's entries leave them: the log-factorials kept as reals.
real ProgramsProbability(const BinomialPoint& point) {
  BinomialInputs inputs;
  inputs.trials = static_cast<std::int16_t>(point.n);
  inputs.successes = static_cast<std::int16_t>(point.k);
  inputs.successProbability = point.p;
  inputs.lnTrialsFactorial = static_cast<real>(LnFactorial(inputs.trials));
  inputs.lnSuccessesFactorial = static_cast<real>(LnFactorial(inputs.successes));
  inputs.lnFailuresFactorial = static_cast<real>(LnFactorial(static_cast<std::int16_t>(point.n - point.k)));
  return BinomialProbability(inputs);
}

TEST(BinomialProbabilityAccuracy, StaysWithinThePublishedAbsoluteError) {
  for (const BinomialPoint& p : kAbsolute) {
    EXPECT_LE(std::fabs(ProgramsProbability(p) - p.exact), p.bound) << "n = " << p.n << ", k = " << p.k << ", p = " << p.p;
  }
}

TEST(BinomialProbabilityAccuracy, StaysWithinThePublishedRelativeError) {
  for (const BinomialPoint& p : kRelative) {
    EXPECT_LE(std::fabs(ProgramsProbability(p) - p.exact), p.bound * p.exact)
        << "n = " << p.n << ", k = " << p.k << ", p = " << p.p;
  }
}

}  // namespace
}  // namespace korvo
