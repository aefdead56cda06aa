/*
 * Tests the mean difference of paired items against 0. DifferencesOf condenses the pairs first;
 * TestPairs then takes the mean, spread, interval and effect size from that summary and returns to
 * x and y for the correlation. The summary must come from the same x and y, as only the counts are
 * compared.
 */
#include "common/statistics/paired_samples.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/statistics/column_summary.h"
#include "common/statistics/mean_interval.h"
#include "common/statistics/t_test.h"

namespace korvo {
namespace {

// Pearson's r by two passes: the co-moment about the means the stable sums give, summed
// with compensation (Chan, Golub and LeVeque 1983, the two-pass form).
Estimate CorrelationOf(std::span<const real> x, std::span<const real> y) {
  const ColumnSummary xs = SummaryOfItems(x);
  const ColumnSummary ys = SummaryOfItems(y);
  const long double xSquares = SquaredDeviationsOf(xs);
  const long double ySquares = SquaredDeviationsOf(ys);
  // A constant column would make the ratio below 0 / 0.
  if (xSquares == 0 || ySquares == 0) return NoValue::kZeroVariance;
  const long double xMean = MeanLess(xs, 0);
  const long double yMean = MeanLess(ys, 0);
  CompensatedSum coMoment;
  for (std::size_t pair = 0; pair < x.size(); ++pair) Add(coMoment, (x[pair] - xMean) * (y[pair] - yMean));
  const long double r = ValueOf(coMoment) / std::sqrt(xSquares * ySquares);
  // Rounding can carry r just past 1 in size for columns on a straight line.
  return static_cast<real>(std::clamp(r, -1.0L, 1.0L));
}

}  // namespace

ColumnSummary DifferencesOf(std::span<const real> x, std::span<const real> y) {
  // Items beyond the shorter column are dropped, and the cap keeps the count within its 16 bits.
  const std::size_t pairs = std::min({x.size(), y.size(), static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())});
  ColumnSummary differences{.count = static_cast<std::int16_t>(pairs)};
  for (std::size_t pair = 0; pair < pairs; ++pair) AddDifference(differences, static_cast<int>(pair) + 1, x[pair], y[pair]);
  return differences;
}

PairedTest TestPairs(const ColumnSummary& differences, std::span<const real> x, std::span<const real> y,
                     real confidence) {
  PairedTest result;
  const std::size_t pairs = x.size();
  // Columns of unequal length, or longer than DifferencesOf summarizes, return the result
  // unfilled: 40000 pairs meet a count of 32767 and stop here.
  if (y.size() != pairs || pairs != static_cast<std::size_t>(differences.count)) return result;
  result.pairs = static_cast<std::int32_t>(pairs);
  const MeanInterval sample = MeanIntervalOf(differences, confidence);
  result.meanDifference = sample.mean;
  result.sdDifference = sample.standardDeviation;
  // With a single pair the sample's degrees of freedom are a plain 0, not an estimate with a
  // reason, so the reason is supplied here.
  const Estimate df = pairs > 1 ? Estimate(sample.degreesOfFreedom) : Estimate(NoValue::kTooFewItems);
  result.test = TTestOf(sample.mean, sample.standardError, df, confidence);
  TakeT(result.test, PairedT(differences));
  if (sample.standardDeviation.HasValue()) {
    // Differences of 1, 2 and 3 have mean 2 and standard deviation 1, so the figure is 2; equal
    // differences would divide by 0.
    result.cohenDz = sample.standardDeviation.Value() > 0
                         ? Estimate(sample.mean.Value() / sample.standardDeviation.Value())
                         : Estimate(NoValue::kZeroVariance);
  }
  if (pairs > 1) result.correlation = CorrelationOf(x, y);
  return result;
}

}  // namespace korvo
