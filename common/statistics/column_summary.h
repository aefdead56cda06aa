#pragma once
// A column of items as the analyses keep it: the items are never stored, only their count,
// their raw sums (shown as figures), the sums of their distances from the column's first
// item (from which the mean and the spread are formed), and whether they were all equal.

#include <cmath>
#include <cstdint>
#include <span>

#include "common/numbers/decimal_shift.h"
#include "common/numbers/numbers.h"

namespace korvo {

// A sum in the widest floating type with its running compensation (Neumaier 1974, the
// improved Kahan summation): its error does not grow with the number of terms.
struct CompensatedSum {
  long double sum = 0;
  long double compensation = 0;
};

// Neumaier, "Rundungsfehleranalyse einiger Verfahren zur Summation endlicher Summen",
// ZAMM 54 (1974): the part of each addition that rounding drops is kept apart. Inline, as
// two are added for every item read.
inline void Add(CompensatedSum& total, long double term) {
  const long double sum = total.sum + term;
  if (std::fabs(total.sum) >= std::fabs(term)) {
    total.compensation += (total.sum - sum) + term;
  } else {
    total.compensation += (term - sum) + total.sum;
  }
  total.sum = sum;
}
long double ValueOf(const CompensatedSum& total);

// The largest digits of an item summed in whole units, and the sums of them.
inline constexpr std::uint64_t kUnitLimit = 1ULL << 53;
__extension__ typedef __int128 UnitSum;

struct ColumnSummary {
  std::int16_t count = 0;
  real sum = 0;           // Σx, as the programs show it
  real sumOfSquares = 0;  // Σx², as the programs show it
  DecimalReal firstItem{};  // the shift of the sums below, with its digits where known
  // The columns of an analysis share one reference, its first item, and each column's first
  // item is held as its distance from it: the means are compared through those distances.
  real reference = 0;
  long double firstFromReference = 0;
  CompensatedSum shiftedSum{};      // Σ(x − first item)
  CompensatedSum shiftedSquares{};  // Σ(x − first item)²
  // The items written to the first item's decimals, in units of its last one: their distances
  // as whole numbers, summed exactly (below 2^53 each, the squares of 32767 stay below
  // 2^127), and the size of a unit (0 where the first item's digits are not known). The
  // compensated sums above hold the other items.
  UnitSum unitSum = 0;
  UnitSum unitSquares = 0;
  long double unit = 0;
  bool allItemsEqual = true;
  long double firstItemReach = 0;  // of a difference: how far from its decimals it may lie
};

// Folds the item numbered `item` (from 1) into the summary. The sums are of the distances
// from the first item, the shifted-data form of Chan, Golub and LeVeque, "Algorithms for
// computing the sample variance: analysis and recommendations", The American Statistician 37
// (1983) 242-247: Σd² − (Σd)²/n then keeps its digits whatever the size of the items, where
// Σx² − (Σx)²/n loses them to Σx². An item with its decimal digits has its distances formed
// from them exactly before they are rounded to binary (decimal_shift.h), so that not even the
// rounding of the items as read is left in them. Inline, as it is on the path of every item.
inline void AddItem(ColumnSummary& column, int item, const DecimalReal& x, const DecimalReal& reference) {
  const real value = x.value;
  column.sum += value;
  column.sumOfSquares += value * value;
  if (item == 1) {
    column.firstItem = x;
    column.reference = reference.value;
    column.firstFromReference = DistanceOf(x, reference);
    column.unit = x.decimal && x.decimal->digits < kUnitLimit && HasWideScale(x.decimal->power)
                      ? WideScale(x.decimal->power)
                      : 0;
    return;
  }
  // Items of the sign and decimals of the first item: whole units, summed exactly.
  if (column.unit != 0 && x.decimal && x.decimal->power == column.firstItem.decimal->power &&
      x.decimal->negative == column.firstItem.decimal->negative && x.decimal->digits < kUnitLimit) {
    // The digits are magnitudes: of negative items the distance runs the other way.
    const auto magnitudes =
        static_cast<std::int64_t>(x.decimal->digits) - static_cast<std::int64_t>(column.firstItem.decimal->digits);
    const std::int64_t units = x.decimal->negative ? -magnitudes : magnitudes;
    column.unitSum += units;
    column.unitSquares += static_cast<UnitSum>(units) * units;
    column.allItemsEqual = column.allItemsEqual && units == 0;
    return;
  }
  const long double distance = DistanceOf(x, column.firstItem);
  Add(column.shiftedSum, distance);
  Add(column.shiftedSquares, distance * distance);
  column.allItemsEqual = column.allItemsEqual && distance == 0;
}
// An item of a column on its own, without its digits: as it was read.
inline void AddItem(ColumnSummary& column, int item, real x) { AddItem(column, item, DecimalReal{x}, DecimalReal{}); }
// Folds the difference x − y of a pair: the differences count as all equal also when they
// differ by no more than x and y can be held apart from the decimals they were read from,
// and exactly as their digits say where they are known.
void AddDifference(ColumnSummary& column, int item, const DecimalReal& x, const DecimalReal& y);
inline void AddDifference(ColumnSummary& column, int item, real x, real y) {
  AddDifference(column, item, DecimalReal{x}, DecimalReal{y});
}

real MeanOf(const ColumnSummary& column);
// The mean as the w:d format shows it at `decimals`: where the first item has its digits, the
// first item plus the mean of the distances from it, rounded there half away from zero (its
// digits of that many decimals); the real mean in both cases.
DecimalReal ShownMeanOf(const ColumnSummary& column, int decimals);
// The sample variance, with n - 1 in the denominator.
real VarianceOf(const ColumnSummary& column);
// Σ(x − mean)², never below 0, and exactly 0 when the items are all equal.
long double SquaredDeviationsOf(const ColumnSummary& column);
// The mean less a value, or less another column's mean, with the digits a difference of
// two rounded means would lose.
long double MeanLess(const ColumnSummary& column, real value);
long double MeanLess(const ColumnSummary& column, const ColumnSummary& other);
// The mean less a value with its digits, taken from the first item as a distance formed
// from both.
long double MeanLess(const ColumnSummary& column, const DecimalReal& value);
// The mean less reference + fromReference: a value held, as the first items are, as its
// distance from a reference.
long double MeanLess(const ColumnSummary& column, real reference, long double fromReference);

// Over columns each about its own mean: the pooled (within-columns) and the
// between-columns sums of squared deviations; their sum is the total's.
long double PooledSquaredDeviationsOf(std::span<const ColumnSummary> columns);
long double BetweenColumnsSquaresOf(std::span<const ColumnSummary> columns);

// The half unit in the last place of x: how far a decimal read into a real may lie from it.
long double HalfUlpOf(real x);

}  // namespace korvo
