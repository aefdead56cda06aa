#pragma once
// A column of items as the analyses keep it: the items are never stored, only their count,
// their raw sums (shown as figures), the sums of their distances from the column's first
// item (from which the mean and the spread are formed), and whether they were all equal.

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

void Add(CompensatedSum& total, long double term);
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

// Folds the item numbered `item` (from 1) into the summary.
void AddItem(ColumnSummary& column, int item, real x);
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
