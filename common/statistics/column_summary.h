#pragma once
// A column of items as the analyses keep it: the items are never stored, only their count,
// their raw sums (shown as figures), the sums of their distances from the column's first
// item (from which the mean and the spread are formed), and whether they were all equal.

#include <cmath>
#include <cstdint>
#include <span>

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

struct ColumnSummary {
  std::int16_t count = 0;
  real sum = 0;           // Σx, as the programs show it
  real sumOfSquares = 0;  // Σx², as the programs show it
  real firstItem = 0;     // the shift of the sums below
  CompensatedSum shiftedSum{};      // Σ(x − first item)
  CompensatedSum shiftedSquares{};  // Σ(x − first item)²
  bool allItemsEqual = true;
  long double firstItemReach = 0;  // of a difference: how far from its decimals it may lie
};

// Folds the item numbered `item` (from 1) into the summary. The sums are of the distances
// from the first item, the shifted-data form of Chan, Golub and LeVeque, "Algorithms for
// computing the sample variance: analysis and recommendations", The American Statistician 37
// (1983) 242-247: Σd² − (Σd)²/n then keeps its digits whatever the size of the items, where
// Σx² − (Σx)²/n loses them to Σx². Inline, as it is on the path of every item read.
inline void AddItem(ColumnSummary& column, int item, real x) {
  column.sum += x;
  column.sumOfSquares += x * x;
  if (item == 1) column.firstItem = x;
  const long double distance = static_cast<long double>(x) - column.firstItem;
  Add(column.shiftedSum, distance);
  Add(column.shiftedSquares, distance * distance);
  column.allItemsEqual = column.allItemsEqual && x == column.firstItem;
}
// Folds the difference x − y of a pair: the differences count as all equal also when they
// differ by no more than x and y can be held apart from the decimals they were read from.
void AddDifference(ColumnSummary& column, int item, real x, real y);

real MeanOf(const ColumnSummary& column);
// The sample variance, with n - 1 in the denominator.
real VarianceOf(const ColumnSummary& column);
// Σ(x − mean)², never below 0, and exactly 0 when the items are all equal.
long double SquaredDeviationsOf(const ColumnSummary& column);
// The mean less a value, or less another column's mean, with the digits a difference of
// two rounded means would lose.
long double MeanLess(const ColumnSummary& column, real value);
long double MeanLess(const ColumnSummary& column, const ColumnSummary& other);

// Over columns each about its own mean: the pooled (within-columns) and the
// between-columns sums of squared deviations; their sum is the total's.
long double PooledSquaredDeviationsOf(std::span<const ColumnSummary> columns);
long double BetweenColumnsSquaresOf(std::span<const ColumnSummary> columns);

// The half unit in the last place of x: how far a decimal read into a real may lie from it.
long double HalfUlpOf(real x);

}  // namespace korvo
