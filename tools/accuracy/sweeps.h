#pragma once
// The sweeps of the accuracy tool: each of the suite's approximations evaluated by the
// programs' own code over the ranges the programs accept, against Boost.Math.

#include <vector>

#include "tools/accuracy/error_table.h"

namespace korvo::accuracy {

// The largest degrees of freedom each program passes: two samples of at most 32767 items
// (ftest one less than a count, ttest refuses more than 32767), and anova's at most 500
// groups, anovarep's 10 columns; the denominators of both are held in the parameter type.
inline constexpr int kFtestLargestDf = 32766;
inline constexpr int kTtestLargestDf = 32767;
inline constexpr int kAnovaLargestNumeratorDf = 499;
inline constexpr int kAnovaLargestDenominatorDf = 32767;
inline constexpr int kBinprobMostTrials = 1754;

// Every degree of freedom up to 30, then a geometric grid to 1000, then a few large ones
// up to `largest`.
std::vector<int> DegreesGrid(int largest);
// `points` ratios evenly spaced in the logarithm from `from` to `to`, each rounded to six
// significant digits so that the table names it exactly.
std::vector<double> LogGrid(double from, double to, int points);

std::vector<ErrorRow> SweepNormprob();
// The tail area is a minimax fit whose error swings from sign to sign: the points where it
// is largest on each swing, so that a change cannot trade one swing for a worse one
// unnoticed.
std::vector<Sample> NormprobErrorSwings();
std::vector<ErrorRow> SweepFtest(int threads);
std::vector<ErrorRow> SweepAnova(int threads);
std::vector<ErrorRow> SweepTtest(int threads);
std::vector<ErrorRow> SweepBinprob(int threads);

}  // namespace korvo::accuracy
