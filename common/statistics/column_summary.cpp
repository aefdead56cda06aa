#include "common/statistics/column_summary.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvo {

long double ValueOf(const CompensatedSum& total) { return total.sum + total.compensation; }

long double HalfUlpOf(real x) {
  const real size = std::fabs(x);
  return (static_cast<long double>(std::nextafter(size, std::numeric_limits<real>::infinity())) - size) / 2;
}

void AddDifference(ColumnSummary& column, int item, real x, real y) {
  const real difference = x - y;
  const long double reach = HalfUlpOf(x) + HalfUlpOf(y) + HalfUlpOf(difference);
  if (item == 1) column.firstItemReach = reach;
  const bool equal = item == 1 || std::fabs(static_cast<long double>(x) - y - column.firstItem) <=
                                      reach + column.firstItemReach;
  const bool allEqualBefore = column.allItemsEqual;
  AddItem(column, item, difference);
  column.allItemsEqual = allEqualBefore && equal;
}

real MeanOf(const ColumnSummary& column) { return static_cast<real>(MeanLess(column, 0)); }

long double SquaredDeviationsOf(const ColumnSummary& column) {
  if (column.allItemsEqual) return 0;
  const long double n = column.count;
  const long double sum = ValueOf(column.shiftedSum);
  return std::max(ValueOf(column.shiftedSquares) - sum * sum / n, 0.0L);
}

real VarianceOf(const ColumnSummary& column) {
  const real n = column.count;
  return static_cast<real>(SquaredDeviationsOf(column) / (n - 1));
}

long double MeanLess(const ColumnSummary& column, real value) {
  return (static_cast<long double>(column.firstItem) - value) + ValueOf(column.shiftedSum) / column.count;
}

long double MeanLess(const ColumnSummary& column, const ColumnSummary& other) {
  return MeanLess(column, other.firstItem) - ValueOf(other.shiftedSum) / other.count;
}

long double PooledSquaredDeviationsOf(std::span<const ColumnSummary> columns) {
  CompensatedSum pooled;
  for (const ColumnSummary& column : columns) Add(pooled, SquaredDeviationsOf(column));
  return ValueOf(pooled);
}

// The two-pass form over the column means, each taken from the first column's first item.
long double BetweenColumnsSquaresOf(std::span<const ColumnSummary> columns) {
  const real origin = columns.front().firstItem;
  CompensatedSum weighted;
  long double items = 0;
  for (const ColumnSummary& column : columns) {
    Add(weighted, column.count * MeanLess(column, origin));
    items += column.count;
  }
  const long double grandMean = ValueOf(weighted) / items;
  CompensatedSum between;
  for (const ColumnSummary& column : columns) {
    const long double distance = MeanLess(column, origin) - grandMean;
    Add(between, column.count * distance * distance);
  }
  return ValueOf(between);
}

}  // namespace korvo
