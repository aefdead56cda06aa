/*
 * Folds items into running sums that yield mean and variance; AddItem leaves count to its caller.
 */
#include "common/column_summary.h"

namespace korvo {

void AddItem(ColumnSummary& column, int item, real x) {
  column.sum += x;
  column.sumOfSquares += x * x;
  if (item == 1) column.firstItem = x;
  column.allItemsEqual = column.allItemsEqual && x == column.firstItem;
}

real MeanOf(const ColumnSummary& column) { return column.sum / column.count; }

// Items 1, 2, 3 give (14 - 36 / 3) / 2 = 1.
real VarianceOf(const ColumnSummary& column) {
  const real n = column.count;
  return (column.sumOfSquares - column.sum * column.sum / n) / (n - 1);
}

// A lone item stops at allItemsEqual, before a division by n - 1 = 0.
bool HasNoVariance(const ColumnSummary& column) { return column.allItemsEqual || VarianceOf(column) <= 0; }

}  // namespace korvo
