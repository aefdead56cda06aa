#include "common/statistics/two_samples.h"

#include <cmath>

#include "common/statistics/t_test.h"

namespace korvo {
namespace {

// The pooled variance's test, with n1 + n2 − 2 degrees of freedom.
void TestWithPooledVariance(const ColumnSummary& first, const ColumnSummary& second, real confidence,
                            TwoSampleTests& tests) {
  const std::int32_t df = first.count + second.count - 2;
  if (df < 1) return;
  const long double pooledVariance = (SquaredDeviationsOf(first) + SquaredDeviationsOf(second)) / df;
  const long double standardError =
      std::sqrt(pooledVariance * (1.0L / first.count + 1.0L / second.count));
  tests.pooled = TTestOf(tests.difference, static_cast<real>(standardError), df, confidence);
  TakeT(tests.pooled, PooledT(first, second));
  if (pooledVariance == 0) {
    tests.cohenD = tests.hedgesG = NoValue::kZeroVariance;
    return;
  }
  tests.cohenD = static_cast<real>(tests.difference.Value() / std::sqrt(pooledVariance));
  // Hedges, "Distribution theory for Glass's estimator of effect size and related
  // estimators", Journal of Educational Statistics 6 (1981): the approximation of the
  // bias correction J(df).
  const real n = first.count + second.count;
  tests.hedgesG = tests.cohenD.Value() * (1 - 3 / (4 * n - 9));
}

// Welch, "The generalization of 'Student's' problem when several different population
// variances are involved", Biometrika 34 (1947); the degrees of freedom of Satterthwaite,
// "An approximate distribution of estimates of variance components", Biometrics
// Bulletin 2 (1946).
void TestWithSeparateVariances(const ColumnSummary& first, const ColumnSummary& second, real confidence,
                               TwoSampleTests& tests) {
  if (first.count < 2 || second.count < 2) return;
  const long double a = SquaredDeviationsOf(first) / (first.count - 1) / first.count;
  const long double b = SquaredDeviationsOf(second) / (second.count - 1) / second.count;
  if (a + b == 0) {
    tests.welch = TTestOf(tests.difference, 0.0, NoValue::kZeroVariance, confidence);
    return;
  }
  const long double df = (a + b) * (a + b) / (a * a / (first.count - 1) + b * b / (second.count - 1));
  tests.welch = TTestOf(tests.difference, static_cast<real>(std::sqrt(a + b)), static_cast<real>(df), confidence);
}

}  // namespace

TwoSampleTests TestTwoSamples(const ColumnSummary& first, const ColumnSummary& second, real confidence) {
  TwoSampleTests tests;
  tests.first = MeanIntervalOf(first, confidence);
  tests.second = MeanIntervalOf(second, confidence);
  if (first.count < 1 || second.count < 1) return tests;
  tests.difference = static_cast<real>(MeanLess(first, second));
  TestWithPooledVariance(first, second, confidence, tests);
  TestWithSeparateVariances(first, second, confidence, tests);
  return tests;
}

}  // namespace korvo
