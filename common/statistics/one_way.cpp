/*
 * Forms F tests of several groups from their column summaries. The classical path reduces the
 * groups to a VarianceTable and takes F from it; Welch's path reads the groups directly, and both
 * finish in FTestOfRatio. OneWayFurtherResults joins the two with each group's interval and draws
 * eta and omega squared from the table it is handed, so that table has to belong to the same
 * groups.
 */
#include "common/statistics/one_way.h"

#include <cmath>
#include <cstdint>

#include "common/statistics/tails.h"

namespace korvo {
namespace {

// An F ratio with its exact upper tail: every analysis of this file ends in it.
FTest FTestOfRatio(real f, real numeratorDf, real denominatorDf) {
  FTest test{.numeratorDf = numeratorDf, .denominatorDf = denominatorDf};
  test.f = f;
  // A ratio that is not finite has already become kBeyondRange in f, and the significance repeats
  // that reason instead of asking for a tail.
  test.significance = test.f.HasValue() ? Estimate(FUpperTail(test.f.Value(), numeratorDf, denominatorDf))
                                        : test.f;
  return test;
}

std::int64_t ItemsOf(std::span<const ColumnSummary> groups) {
  std::int64_t items = 0;
  for (const ColumnSummary& group : groups) items += group.count;
  return items;
}

// Welch, "On the comparison of several mean values: an alternative approach", Biometrika
// 38 (1951): the groups weighted by n / s², the ratio corrected by 1 + 2 (k − 2) Λ / (k² − 1)
// with Λ = Σ (1 − w / W)² / (n − 1), and (k² − 1) / (3 Λ) degrees of freedom.
FTest WelchAnalysisOf(std::span<const ColumnSummary> groups) {
  const std::size_t k = groups.size();
  if (k < 2) return FTestWithout(NoValue::kOneGroup);
  // F depends only on distances between means, so a common origin drops out; measuring from an
  // item of the data keeps digits when the values are large beside their spread.
  const real origin = groups.front().firstItem.value;
  CompensatedSum weights;
  CompensatedSum weightedMeans;
  for (const ColumnSummary& group : groups) {
    if (group.count < 2) return FTestWithout(NoValue::kTooFewItems);
    const long double variance = SquaredDeviationsOf(group) / (group.count - 1);
    // One constant group is enough to end the analysis, since its weight would divide by 0.
    if (variance == 0) return FTestWithout(NoValue::kZeroVariance);
    const long double weight = group.count / variance;
    Add(weights, weight);
    Add(weightedMeans, weight * MeanLess(group, origin));
  }
  const long double totalWeight = ValueOf(weights);
  const long double weightedMean = ValueOf(weightedMeans) / totalWeight;
  CompensatedSum between;
  CompensatedSum lambda;
  for (const ColumnSummary& group : groups) {
    const long double weight = group.count / (SquaredDeviationsOf(group) / (group.count - 1));
    const long double distance = MeanLess(group, origin) - weightedMean;
    Add(between, weight * distance * distance);
    // The shares add up to k − 1, so with two or more groups lambda is above 0 and can be divided
    // by below.
    const long double share = 1 - weight / totalWeight;
    Add(lambda, share * share / (group.count - 1));
  }
  const long double kk = static_cast<long double>(k) * k - 1;
  // For {1, 2, 3} and {4, 5, 6} both weights are 3 and both shares 0.5, so lambda is 2 · 0.25 / 2
  // = 0.25. With k = 2 the correction is 1, and the denominator has 3 / 0.75 = 4 degrees of
  // freedom.
  const long double correction = 1 + 2 * (static_cast<long double>(k) - 2) * ValueOf(lambda) / kk;
  const long double denominatorDf = kk / (3 * ValueOf(lambda));
  return FTestOfRatio(static_cast<real>(ValueOf(between) / (k - 1) / correction), static_cast<real>(k - 1),
                      static_cast<real>(denominatorDf));
}

}  // namespace

real RatioOf(const VarianceTable& table) {
  // Divides by error and effectDf, so both must be non-zero; FTestOfTable checks them first.
  // Squares of 14 and 14 on 2 and 6 degrees of freedom give 14 · 6 / (14 · 2) = 3.
  return static_cast<real>(table.effect * table.errorDf / (table.error * table.effectDf));
}

FTest FTestOfTable(const VarianceTable& table) {
  if (table.effectDf < 1) return FTestWithout(NoValue::kOneGroup);
  FTest test = FTestWithout(NoValue::kTooFewItems);
  if (table.errorDf < 1) return test;
  test.numeratorDf = static_cast<real>(table.effectDf);
  test.denominatorDf = static_cast<real>(table.errorDf);
  // Tested after errorDf, because groups of one item each also have an error of 0 but are to
  // report kTooFewItems. The degrees of freedom set above stay known here.
  if (table.error == 0) {
    test.f = test.significance = NoValue::kZeroVariance;
    return test;
  }
  return FTestOfRatio(RatioOf(table), test.numeratorDf.Value(), test.denominatorDf.Value());
}

VarianceTable OneWayTableOf(std::span<const ColumnSummary> groups) {
  const std::int64_t k = static_cast<std::int64_t>(groups.size());
  // The empty table has an effectDf of 0, which FTestOfTable turns into kOneGroup.
  if (k < 2) return {};
  return {BetweenColumnsSquaresOf(groups), PooledSquaredDeviationsOf(groups), k - 1, ItemsOf(groups) - k};
}

FTest OneWayAnalysisOf(std::span<const ColumnSummary> groups) { return FTestOfTable(OneWayTableOf(groups)); }

OneWayResults OneWayFurtherResults(std::span<const ColumnSummary> groups, const VarianceTable& table,
                                   real confidence) {
  OneWayResults results;
  results.groups.reserve(groups.size());
  for (const ColumnSummary& group : groups) results.groups.push_back(MeanIntervalOf(group, confidence));
  results.analysis = FTestOfTable(table);
  results.welch = WelchAnalysisOf(groups);
  // Past this check errorDf is at least 1 and error is not 0, so the divisions below hold. Welch's
  // result is already set and keeps its own reason.
  if (!results.analysis.f.HasValue()) {
    results.etaSquared = results.omegaSquared = results.analysis.f;
    return results;
  }
  const long double total = table.effect + table.error;
  const long double withinMeanSquare = table.error / table.errorDf;
  results.etaSquared = static_cast<real>(table.effect / total);
  // Not cut off at 0: it is negative whenever F is below 1. With 14 and 14 on 2 and 6 degrees of
  // freedom it is (14 − 4.667) / (28 + 2.333), about 0.308.
  results.omegaSquared =
      static_cast<real>((table.effect - table.effectDf * withinMeanSquare) / (total + withinMeanSquare));
  return results;
}

}  // namespace korvo
