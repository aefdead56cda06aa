#include "common/statistics/column_summary.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "common/numbers/decimal.h"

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

// From the column's own first item, its digits taken exactly where it has them, not through
// the analysis's reference: a reference far from the column (a first sample near 1E20, a
// second of single figures) would leave only the last bits of its size in reference + distance.
real MeanOf(const ColumnSummary& column) {
  const DecimalReal zero{0, DecimalDigits{}};
  return static_cast<real>(DistanceOf(column.firstItem, zero) + ShiftedSumOf(column) / column.count);
}

namespace {

__extension__ typedef unsigned __int128 WideUnits;

// (digits · n + Σunits) / n units of the first item's last decimal, exactly, rounded to
// `decimals` half away from zero: where every distance was summed in whole units. Its units
// of the last decimal shown and their sign, or nothing where they pass 64 bits.
std::optional<DecimalDigits> ExactShownMean(const ColumnSummary& column, int decimals) {
  const DecimalDigits& first = *column.firstItem.decimal;
  const UnitSum n = column.count;
  const UnitSum signedFirst = first.negative ? -static_cast<UnitSum>(first.digits) : static_cast<UnitSum>(first.digits);
  const UnitSum total = signedFirst * n + column.unitSum;
  const bool negative = total < 0;
  WideUnits numerator = static_cast<WideUnits>(negative ? -total : total);
  WideUnits denominator = static_cast<WideUnits>(n);
  constexpr int kMostScale = 19;
  const int shift = first.power + decimals;
  if (shift > kMostScale || -shift > kMostScale) return std::nullopt;
  if (shift >= 0) {
    if (numerator > ~WideUnits{0} / kPowersOfTen[shift]) return std::nullopt;
    numerator *= kPowersOfTen[shift];
  } else {
    denominator *= kPowersOfTen[-shift];
  }
  const WideUnits remainder = numerator % denominator;
  const WideUnits units = numerator / denominator + (remainder >= denominator - remainder ? 1 : 0);
  if (units > UINT64_MAX) return std::nullopt;
  return DecimalDigits{negative && units != 0, static_cast<std::uint64_t>(units), -decimals};
}

// The decimal in signed units of 10^-decimals, rounded half away from zero; nothing where
// they pass 100 bits.
std::optional<UnitSum> SignedUnitsOf(const DecimalDigits& decimal, int decimals) {
  constexpr int kMostScale = 19;
  const int shift = decimal.power + decimals;
  WideUnits units = decimal.digits;
  if (shift > 0) {
    if (shift > kMostScale) return std::nullopt;
    units *= kPowersOfTen[shift];
  } else if (shift < 0) {
    if (-shift > kMostScale) return 0;
    units = UnitsScaledDown(decimal.digits, -shift);
  }
  if (units >> 100 != 0) return std::nullopt;
  return decimal.negative ? -static_cast<UnitSum>(units) : static_cast<UnitSum>(units);
}

// The first item's digits plus the mean distance from it, where some distance was not
// summed in whole units: in millionths of the last decimal shown, as the distance is within a
// few units of the widest type's last place and a millionth decides no half it does not put
// exactly.
std::optional<DecimalDigits> NearShownMean(const ColumnSummary& column, int decimals) {
  constexpr int kFiner = 6;
  constexpr WideUnits kMillion = 1000000;
  const std::optional<UnitSum> first = SignedUnitsOf(*column.firstItem.decimal, decimals + kFiner);
  const long double distance = std::round(ShiftedSumOf(column) / column.count * WideScale(decimals + kFiner));
  if (!first || !(std::fabs(distance) < 1e30L)) return std::nullopt;
  const UnitSum micro = *first + static_cast<UnitSum>(distance);
  const WideUnits magnitude = static_cast<WideUnits>(micro < 0 ? -micro : micro);
  const WideUnits units = magnitude / kMillion + (magnitude % kMillion >= kMillion / 2 ? 1 : 0);
  if (units > UINT64_MAX) return std::nullopt;
  return DecimalDigits{micro < 0 && units != 0, static_cast<std::uint64_t>(units), -decimals};
}

}  // namespace

DecimalReal ShownMeanOf(const ColumnSummary& column, int decimals) {
  DecimalReal mean{MeanOf(column)};
  if (!column.firstItem.decimal || decimals < 0 || !HasWideScale(decimals + 6)) return mean;
  const bool everyDistanceInUnits = column.unit != 0 && column.shiftedSum.sum == 0 && column.shiftedSum.compensation == 0;
  mean.decimal = everyDistanceInUnits ? ExactShownMean(column, decimals) : NearShownMean(column, decimals);
  return mean;
}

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

long double MeanLess(const ColumnSummary& column, const DecimalReal& value) {
  return MeanLess(column, column.reference, column.firstFromReference + DistanceOf(value, column.firstItem));
}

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
