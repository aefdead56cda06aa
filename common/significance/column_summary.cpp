/*
 * Folds items into running sums, forms mean and variance from them, and judges whether the
 * variance rises above the rounding error of those sums. Callers set the count themselves and add
 * items in order, item 1 first.
 */
#include "common/significance/column_summary.h"

#include <limits>

namespace korvo {
namespace {

// Σx² − (Σx)²/n, the numerator of the variance.
real SquaredDeviationsOf(const ColumnSummary& column) {
  return column.sumOfSquares - column.sum * column.sum / column.count;
}

}  // namespace

// From running sums Σx² − (Σx)²/n errs by up to (3n + 1)·u·Σx² < 4n·u·Σx², u = ε/2 (after Chan, Golub, LeVeque 1983).
real RoundingBoundOf(real largerSum, std::int32_t terms) {
  return 2 * static_cast<real>(terms) * std::numeric_limits<real>::epsilon() * largerSum;
}

void AddItem(ColumnSummary& column, int item, real x) {
  column.sum += x;
  column.sumOfSquares += x * x;
  if (item == 1) column.firstItem = x;
  // Item 1 has just set firstItem, so it compares equal to itself.
  column.allItemsEqual = column.allItemsEqual && x == column.firstItem;
}

real MeanOf(const ColumnSummary& column) { return column.sum / column.count; }

real VarianceOf(const ColumnSummary& column) {
  const real n = column.count;
  return SquaredDeviationsOf(column) / (n - 1);
}

Spread SpreadOf(const ColumnSummary& column) { return PooledSpreadOf({&column, 1}); }

Spread PooledSpreadOf(std::span<const ColumnSummary> columns) {
  bool allItemsEqual = true;
  real squaredDeviations = 0;
  real roundingBound = 0;
  for (const ColumnSummary& column : columns) {
    allItemsEqual = allItemsEqual && column.allItemsEqual;
    squaredDeviations += SquaredDeviationsOf(column);
    roundingBound += RoundingBoundOf(column.sumOfSquares, column.count);
  }
  // Tested before the bound: three items of 12.1 leave 5.7e-14, under their bound of about
  // 5.9e-13, and would otherwise count as lost to rounding.
  if (allItemsEqual) return Spread::kAllItemsEqual;
  return squaredDeviations > roundingBound ? Spread::kPresent : Spread::kLostToRounding;
}

}  // namespace korvo
