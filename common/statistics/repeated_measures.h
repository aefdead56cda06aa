#pragma once
// The further results of a one-way analysis of variance with repeated measures: each
// condition's mean and interval, the share of variation the conditions explain, the test of
// sphericity and the corrections of the F test's degrees of freedom when it fails, and
// every pair of conditions by paired t tests.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/numbers/numbers.h"
#include "common/statistics/estimate.h"
#include "common/statistics/mean_interval.h"
#include "common/statistics/one_way.h"

namespace korvo {

// The items column after column, a column a condition, item s of each belonging to subject s:
// the items themselves, or each one's distance from the first. Where the caller has them, the
// conditions' summaries and the table of its described results: the means, spreads and F
// test are then theirs; else they are formed from the items.
struct RepeatedMeasures {
  std::span<const real> items;
  std::int16_t conditions = 0;  // k
  std::int16_t subjects = 0;    // n
  std::span<const ColumnSummary> columns = {};
  std::optional<VarianceTable> table = std::nullopt;
};

struct Sphericity {
  Estimate w = NoValue::kTooFewSubjects;  // Mauchly's W
  Estimate chiSquare = NoValue::kTooFewSubjects;
  Estimate degreesOfFreedom = NoValue::kTooFewSubjects;  // k (k − 1) / 2 − 1
  Estimate significance = NoValue::kTooFewSubjects;
};

struct PairedConditions {
  std::int16_t first = 0;   // i, from 0
  std::int16_t second = 0;  // j > i
  Estimate meanDifference = NoValue::kTooFewItems;  // of condition j − condition i
  Estimate t = NoValue::kTooFewItems;               // n − 1 degrees of freedom
  Estimate significance = NoValue::kTooFewItems;    // two-sided, of the pair alone
  Estimate adjustedSignificance = NoValue::kTooFewItems;  // by Holm's method over all pairs
};

struct RepeatedMeasuresResults {
  std::vector<MeanInterval> conditions;  // each from its own column alone
  FTest analysis;  // conditions / residual, k − 1 and (k − 1)(n − 1)
  Estimate partialEtaSquared = NoValue::kOneGroup;  // SS conditions / (SS conditions + SS residual)
  Sphericity mauchly;  // only where the subjects outnumber the conditions
  Estimate greenhouseGeisserEpsilon = NoValue::kOneGroup;
  Estimate huynhFeldtEpsilon = NoValue::kOneGroup;  // at most 1
  // The analysis's F with both degrees of freedom times the epsilon.
  Estimate greenhouseGeisserSignificance = NoValue::kOneGroup;
  Estimate huynhFeldtSignificance = NoValue::kOneGroup;
  std::vector<PairedConditions> pairs;  // (0,1), (0,2) ... (k−2,k−1)
};

RepeatedMeasuresResults RepeatedMeasuresFurtherResults(const RepeatedMeasures& data, real confidence);

}  // namespace korvo
