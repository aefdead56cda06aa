#pragma once
// The binomial distribution's cumulative probabilities at k, its mean and its spread.

#include <cstdint>

#include "common/numbers/numbers.h"
#include "common/statistics/estimate.h"

namespace korvo {

struct BinomialFigures {
  Estimate exactly = NoValue::kBeyondRange;  // P(X = k)
  Estimate atMost = NoValue::kBeyondRange;   // P(X <= k)
  Estimate atLeast = NoValue::kBeyondRange;  // P(X >= k)
  Estimate mean = NoValue::kBeyondRange;     // n p
  Estimate standardDeviation = NoValue::kBeyondRange;  // √(n p q)
};

// 0 <= successes <= trials and 0 <= p <= 1, as the program takes them.
BinomialFigures BinomialFiguresOf(std::int32_t trials, std::int32_t successes, real successProbability);

}  // namespace korvo
