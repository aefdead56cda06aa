/*
 * Tests whether groups vary equally by turning each item into its absolute distance from its own
 * group's median and giving those distances to the one-way analysis of variance. Each group is
 * copied, its median found in the copy, and its distances folded in order into one summary.
 * Unusable input ends the test early with a reason instead of figures.
 */
#include "common/statistics/brown_forsythe.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "common/statistics/column_summary.h"
#include "common/statistics/one_way.h"

namespace korvo {
namespace {

// Reorders the items, which must not be empty. For an even count the lower middle is the largest
// item left before the middle position: {4, 1, 3, 2} gives 3 and 2, so 2.5.
real MedianOf(std::vector<real>& items) {
  const std::size_t middle = items.size() / 2;
  std::nth_element(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(middle), items.end());
  const real upper = items[middle];
  if (items.size() % 2 == 1) return upper;
  return std::midpoint(*std::max_element(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(middle)), upper);
}

ColumnSummary AbsoluteDeviationsFromMedian(std::span<const real> group) {
  std::vector<real> items(group.begin(), group.end());
  const real median = MedianOf(items);
  ColumnSummary deviations{.count = static_cast<std::int16_t>(group.size())};
  for (std::size_t item = 0; item < group.size(); ++item) {
    AddItem(deviations, static_cast<int>(item) + 1, std::fabs(group[item] - median));
  }
  return deviations;
}

}  // namespace

// Brown and Forsythe, "Robust tests for the equality of variances", Journal of the American
// Statistical Association 69 (1974): Levene's analysis of absolute deviations, taken from
// the median.
FTest BrownForsytheTest(std::span<const std::span<const real>> groups) {
  if (groups.size() < 2) return FTestWithout(NoValue::kOneGroup);
  std::vector<ColumnSummary> deviations;
  deviations.reserve(groups.size());
  for (std::span<const real> group : groups) {
    // The summary's count has 16 bits, and an empty group has no middle item to read.
    if (group.empty() || group.size() > std::numeric_limits<std::int16_t>::max()) {
      return FTestWithout(NoValue::kTooFewItems);
    }
    deviations.push_back(AbsoluteDeviationsFromMedian(group));
  }
  return OneWayAnalysisOf(deviations);
}

}  // namespace korvo
