#pragma once
// A column of items as the analyses keep it: the items are never stored, only their count,
// running sum and sum of squares, and whether they were all equal.

#include <cstdint>

#include "common/numbers.h"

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
// Equal items leave the sums a rounding error apart, so the variance alone would show a
// tiny spread where there is none.
bool HasNoVariance(const ColumnSummary& column);

}  // namespace korvo
