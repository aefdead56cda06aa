#include "common/statistics/tukey_kramer.h"

#include <cmath>
#include <cstdint>

#include "common/statistics/studentized_range.h"

namespace korvo {
namespace {

struct PooledSpread {
  long double meanSquare = 0;  // within the groups
  std::int64_t degreesOfFreedom = 0;
  NoValue reason = NoValue::kTooFewItems;
  bool hasValue = false;
};

PooledSpread PooledSpreadOf(std::span<const ColumnSummary> groups) {
  PooledSpread spread;
  std::int64_t items = 0;
  for (const ColumnSummary& group : groups) {
    if (group.count < 1) return spread;
    items += group.count;
  }
  spread.degreesOfFreedom = items - static_cast<std::int64_t>(groups.size());
  if (spread.degreesOfFreedom < 1) return spread;
  spread.meanSquare = PooledSquaredDeviationsOf(groups) / spread.degreesOfFreedom;
  spread.reason = NoValue::kZeroVariance;
  spread.hasValue = spread.meanSquare > 0;
  return spread;
}

}  // namespace

// Kramer, "Extension of multiple range tests to group means with unequal numbers of
// replications", Biometrics 12 (1956): the pair's standard error √(MSW (1/ni + 1/nj) / 2)
// against the studentized range of all k means (Tukey's method for equal sizes). One
// quantile serves every interval; each pair takes one upper tail and no allocation.
std::vector<PairComparison> TukeyKramer(std::span<const ColumnSummary> groups, real confidence) {
  const std::size_t k = groups.size();
  std::vector<PairComparison> pairs;
  if (k < 2) return pairs;
  pairs.reserve(k * (k - 1) / 2);
  const PooledSpread spread = PooledSpreadOf(groups);
  const int means = static_cast<int>(k);
  const real df = static_cast<real>(spread.degreesOfFreedom);
  const real critical = spread.hasValue ? StudentizedRangeQuantile(confidence, means, df) : 0;
  for (std::size_t i = 0; i < k; ++i) {
    for (std::size_t j = i + 1; j < k; ++j) {
      PairComparison& pair = pairs.emplace_back();
      pair.first = static_cast<std::int16_t>(i);
      pair.second = static_cast<std::int16_t>(j);
      if (groups[i].count < 1 || groups[j].count < 1) continue;
      pair.difference = static_cast<real>(MeanLess(groups[j], groups[i]));
      if (!spread.hasValue) {
        pair.adjustedSignificance = spread.reason;
        pair.interval = {spread.reason, spread.reason};
        continue;
      }
      const real standardError = static_cast<real>(
          std::sqrt(spread.meanSquare / 2 * (1.0L / groups[i].count + 1.0L / groups[j].count)));
      pair.interval = IntervalAbout(pair.difference, critical * standardError);
      if (pair.difference.HasValue()) {
        pair.adjustedSignificance =
            StudentizedRangeUpperTail(std::fabs(pair.difference.Value()) / standardError, means, df);
      }
    }
  }
  return pairs;
}

}  // namespace korvo
