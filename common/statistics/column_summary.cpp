#include "common/statistics/column_summary.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvo {

long double ValueOf(const CompensatedSum& total) { return total.sum + total.compensation; }

namespace {

// Σ(x − first item) and Σ(x − first item)²: the exact sums of whole units added to the
// compensated ones.
long double ShiftedSumOf(const ColumnSummary& column) {
  return ValueOf(column.shiftedSum) + static_cast<long double>(column.unitSum) * column.unit;
}

long double ShiftedSquaresOf(const ColumnSummary& column) {
  return ValueOf(column.shiftedSquares) + static_cast<long double>(column.unitSquares) * column.unit * column.unit;
}

}  // namespace

long double HalfUlpOf(real x) {
  const real size = std::fabs(x);
  return (static_cast<long double>(std::nextafter(size, std::numeric_limits<real>::infinity())) - size) / 2;
}

void AddDifference(ColumnSummary& column, int item, const DecimalReal& x, const DecimalReal& y) {
  const DecimalReal difference = DifferenceOf(x, y);
  const long double reach = HalfUlpOf(x.value) + HalfUlpOf(y.value) + HalfUlpOf(difference.value);
  if (item == 1) column.firstItemReach = reach;
  const bool exact = difference.decimal && column.firstItem.decimal;
  const bool equal = item == 1 || exact ||
                     std::fabs(static_cast<long double>(x.value) - y.value - column.firstItem.value) <=
                         reach + column.firstItemReach;
  const bool allEqualBefore = column.allItemsEqual;
  AddItem(column, item, difference, DecimalReal{0, DecimalDigits{}});
  column.allItemsEqual = allEqualBefore && equal && (!exact || column.allItemsEqual);
}

real MeanOf(const ColumnSummary& column) { return static_cast<real>(MeanLess(column, 0)); }

long double SquaredDeviationsOf(const ColumnSummary& column) {
  if (column.allItemsEqual) return 0;
  const long double n = column.count;
  const long double sum = ShiftedSumOf(column);
  return std::max(ShiftedSquaresOf(column) - sum * sum / n, 0.0L);
}

real VarianceOf(const ColumnSummary& column) {
  const real n = column.count;
  return static_cast<real>(SquaredDeviationsOf(column) / (n - 1));
}

long double MeanLess(const ColumnSummary& column, real reference, long double fromReference) {
  return ((static_cast<long double>(column.reference) - reference) + (column.firstFromReference - fromReference)) +
         ShiftedSumOf(column) / column.count;
}

long double MeanLess(const ColumnSummary& column, real value) { return MeanLess(column, value, 0); }

long double MeanLess(const ColumnSummary& column, const ColumnSummary& other) {
  return MeanLess(column, other.reference, other.firstFromReference) - ShiftedSumOf(other) / other.count;
}

long double PooledSquaredDeviationsOf(std::span<const ColumnSummary> columns) {
  CompensatedSum pooled;
  for (const ColumnSummary& column : columns) Add(pooled, SquaredDeviationsOf(column));
  return ValueOf(pooled);
}

// The two-pass form over the column means, each taken from the first column's first item.
long double BetweenColumnsSquaresOf(std::span<const ColumnSummary> columns) {
  const ColumnSummary& origin = columns.front();
  CompensatedSum weighted;
  long double items = 0;
  for (const ColumnSummary& column : columns) {
    Add(weighted, column.count * MeanLess(column, origin.reference, origin.firstFromReference));
    items += column.count;
  }
  const long double grandMean = ValueOf(weighted) / items;
  CompensatedSum between;
  for (const ColumnSummary& column : columns) {
    const long double distance = MeanLess(column, origin.reference, origin.firstFromReference) - grandMean;
    Add(between, column.count * distance * distance);
  }
  return ValueOf(between);
}

}  // namespace korvo
