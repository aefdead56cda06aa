/*
 * Condenses items into a column summary and turns a summary into its mean, spread and t interval.
 * MeanIntervalOf fills its result in stages and returns early, so what a short column cannot give
 * keeps its default reason.
 */
#include "common/statistics/mean_interval.h"

#include <cmath>

#include "common/numbers/figure.h"
#include "common/statistics/tails.h"

namespace korvo {

ColumnSummary SummaryOfItems(std::span<const real> items) {
  ColumnSummary column{.count = static_cast<std::int16_t>(items.size())};
  for (std::size_t item = 0; item < items.size(); ++item) AddItem(column, static_cast<int>(item) + 1, items[item]);
  return column;
}

Interval TInterval(const Estimate& centre, const Estimate& standardError, real degreesOfFreedom, real confidence) {
  if (!standardError.HasValue()) return IntervalAbout(centre, standardError);
  // The interval is then the centre alone whatever the quantile, so none is computed: a centre of
  // 5 gives 5 to 5.
  if (standardError.Value() == 0) return IntervalAbout(centre, 0.0);
  const real t = StudentTUpperQuantile(TailBeyondEachEnd(confidence), degreesOfFreedom);
  return IntervalAbout(centre, t * standardError.Value());
}

MeanInterval MeanIntervalOf(const ColumnSummary& column, real confidence) {
  MeanInterval result;
  result.items = column.count;
  if (column.count < 1) return result;
  const real mean = MeanOf(column);
  result.mean = ShownMeanOf(column, DecimalsOfSixDigits(mean));
  // One item would leave 0 degrees of freedom, so from here on n − 1 is at least 1.
  if (column.count < 2) return result;
  result.degreesOfFreedom = column.count - 1;
  const real sd = std::sqrt(VarianceOf(column));
  result.standardDeviation = sd;
  result.standardError = sd / std::sqrt(static_cast<real>(column.count));
  result.interval = TInterval(result.mean, result.standardError, result.degreesOfFreedom, confidence);
  return result;
}

}  // namespace korvo
