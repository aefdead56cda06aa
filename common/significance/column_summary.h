#pragma once
// A column of items as the analyses keep it: the items are never stored, only their count,
// running sum and sum of squares, and whether they were all equal.

#include <cstdint>
#include <span>

#include "common/numbers/numbers.h"

namespace korvo {

struct ColumnSummary {
  std::int16_t count = 0;
  real sum = 0;
  real sumOfSquares = 0;
  real firstItem = 0;
  bool allItemsEqual = true;
};

// Folds the item numbered `item` (from 1) into the summary.
void AddItem(ColumnSummary& column, int item, real x);

real MeanOf(const ColumnSummary& column);
// The sample variance, with n - 1 in the denominator.
real VarianceOf(const ColumnSummary& column);

// What the sums can tell of the spread of the items about their mean. The variance is
// formed from the sums, so items that differ by too little for their size leave it no
// digit of its own: it comes out 0, below 0, or as rounding noise.
enum class Spread {
  kPresent,
  kAllItemsEqual,
  kLostToRounding,
};

// How far rounding may carry a difference of running sums over `terms` items, such as
// Σx² − (Σx)²/n: a difference not above it has no digit of its own left.
real RoundingBoundOf(real largerSum, std::int32_t terms);

Spread SpreadOf(const ColumnSummary& column);
// The spread of columns whose squared deviations are pooled, each about its own mean: all
// equal only when every column's items are, lost when the pooled sum keeps no digit.
Spread PooledSpreadOf(std::span<const ColumnSummary> columns);

}  // namespace korvo
