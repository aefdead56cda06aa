#pragma once

#include <cstdint>

#include "common/dialogue/dialogue.h"
#include "common/report/program_session.h"

namespace korvo {

// The largest number of trials whose factorial the extended type can hold: 1755! is
// beyond its range.
inline constexpr std::int16_t kMostTrials = 1754;

struct BinomialInputs {
  std::int16_t trials = 0;
  std::int16_t successes = 0;
  real successProbability = 0;
  real lnTrialsFactorial = 0;
  real lnSuccessesFactorial = 0;
  real lnFailuresFactorial = 0;  // of trials - successes
};

void RunBinprob(ProgramSession& session);

// ln m!, formed as the product up to m; 0 for every m below 2.
long double LnFactorial(std::int16_t m);

// The three entries, refused until 0 <= successes <= trials <= kMostTrials and
// 0 <= p <= 1, with their log-factorials and their printer lines.
BinomialInputs ReadBinomialInputs(ProgramSession& session);
// C(n,k) p^k (1-p)^(n-k) from the inputs' log-factorials, as the result line shows it.
real BinomialProbability(const BinomialInputs& inputs);
// Shows and prints the result line; returns the probability shown.
real ShowBinomialResult(ProgramSession& session, const BinomialInputs& inputs);

}  // namespace korvo
