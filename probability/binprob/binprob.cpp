/*
 * Asks for a number of trials, a number of successes and the probability of one success, then
 * shows the chance of exactly that many successes. RunBinprob sets up the screen once and hands
 * the work of a single run to RepeatRuns. A run collects its entries in a BinomialInputs together
 * with the log factorials they lead to, and both the calculation and the optional further results
 * work from that one record. Trials have to be read before successes, because they set the upper
 * limit for them.
 */
#include "probability/binprob/binprob.h"

#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "common/dialogue/title_screen.h"
#include "common/report/report.h"
#include "common/report/run_loop.h"
#include "probability/binprob/further_results.h"

namespace korvo {
namespace {

// 1754! is about 1.98E4930: the product of LnFactorial needs the 80-bit range.
static_assert(std::numeric_limits<long double>::max_exponent10 >= 4930,
              "LnFactorial needs an extended type that holds 1754!");

constexpr std::array<std::string_view, 6> kHelp = {
    " The Veltra Binomial Probability Generator calculates the exact",
    " probability of an event based on the number of trials and the",
    " expected probablity of the event.",
    " Example: The probability of finding EXACTLY 2 good parts if 4",
    "          are inspected and the lot is 80% (.80) good = .1536 or",
    "          15.36%.",
};

// Built on the first call and kept from then on, so the returned reference stays valid.
const TitleScreen& BinprobTitle() {
  static const TitleScreen title = [] {
    TitleScreen pieces = DoubleFrame({3, 2, 78, 23});
    pieces.push_back({22, 3, "Veltra Binomial Probability Generator"});
    Append(pieces, HelpBox(5, 15, 65, kHelp));
    return pieces;
  }();
  return title;
}

constexpr Rect kWindow{5, 4, 75, 14};

const PrintedReport kReport{
    "Do you want a printed report (Y/N)",
    "BINOMIAL DISTRIBUTION",
    {.lines = {"Printer error - correct printer", "press ENTER to retry or ctrl+break to abort"}},
};

constexpr std::string_view kIntegerError = "That was not a valid integer, re-enter";
constexpr EntryTexts kTrialsEntry{"Number of trails = ", kIntegerError};
constexpr EntryTexts kSuccessesEntry{"Exact number of successes = ", kIntegerError};
constexpr EntryTexts kProbabilityEntry{"Probability of success = ", "That was not a valid real number"};

constexpr std::string_view kProbabilityRefusal = "Probability must be 0 to 1";

constexpr AnotherRunTexts kAnotherRun{
    "Do you want another run, (Y/N): ", "Type Y for YES, or N for NO: ", false};

// The limit is written into the text because it varies: after 4 trials the successes are refused
// with "Number of successes must be 0 to 4, re-enter".
std::string CountRefusal(std::string_view counted, int most) {
  return "Number of " + std::string(counted) + " must be 0 to " + FormatInteger(most) + ", re-enter";
}

std::int16_t ReadTrials(Console& console) {
  const std::string refusal = CountRefusal("trials", kMostTrials);
  return ReadIntegerEntry(console, kTrialsEntry, {0, kMostTrials, refusal});
}

// Capping the entry at trials keeps the number of failures from going negative; with 0 trials the
// only count in range is 0.
std::int16_t ReadSuccesses(Console& console, std::int16_t trials) {
  const std::string refusal = CountRefusal("successes", trials);
  return ReadIntegerEntry(console, kSuccessesEntry, {0, trials, refusal});
}

real ReadSuccessProbability(Console& console) {
  return ReadRealEntry(console, kProbabilityEntry, {0, 1, kProbabilityRefusal});
}

void PrintInputs(Session& session, const BinomialInputs& inputs) {
  if (!session.printFlag) return;
  EndLine(session.console);
  PrintLine(session, "Number of trails = " + FormatInteger(inputs.trials));
  EndLine(session.console);
  PrintLine(session, "Exact number of successes = " + FormatInteger(inputs.successes));
  EndLine(session.console);
  PrintLine(session, "Probability of success = " + FormatFixed(inputs.successProbability, 8, 3));
}

// A power of 0 returns before the logarithm is taken, since 0 times the minus infinity of log(0)
// would be a NaN and spoil the whole sum.
long double PowerLog(int power, long double base) {
  return power == 0 ? 0.0L : power * std::log(base);
}

void RunBinomialProbability(Session& session) {
  const BinomialInputs inputs = ReadBinomialInputs(session);
  ShowBinomialResult(session, inputs);
  if (session.furtherResults.shown) ShowFurtherResults(session, BinprobFurtherResults(inputs));
}

}  // namespace

void RunBinprob(Session& session) {
  StartProgramScreen(session.console, BinprobTitle(), kWindow);
  RepeatRuns(session, {kReport, kAnotherRun, true}, RunBinomialProbability);
}

// Multiplies first and takes one logarithm at the end, so the product itself must stay finite: in
// the 80-bit type 1755! would already be infinity. For m of 0 or 1 the loop does not run and the
// result is ln 1 = 0.
long double LnFactorial(std::int16_t m) {
  long double product = 1;
  for (int i = 2; i <= m; ++i) product *= i;
  return std::log(product);
}

BinomialInputs ReadBinomialInputs(Session& session) {
  Console& console = session.console;
  BinomialInputs inputs;
  inputs.trials = ReadTrials(console);
  inputs.lnTrialsFactorial = static_cast<real>(LnFactorial(inputs.trials));
  inputs.successes = ReadSuccesses(console, inputs.trials);
  inputs.lnSuccessesFactorial = static_cast<real>(LnFactorial(inputs.successes));
  inputs.successProbability = ReadSuccessProbability(console);
  const auto failures = static_cast<std::int16_t>(inputs.trials - inputs.successes);
  inputs.lnFailuresFactorial = static_cast<real>(LnFactorial(failures));
  PrintInputs(session, inputs);
  return inputs;
}

// C(n,k) p^k (1-p)^(n-k) as e to the sum of the logarithms of its factors. A factor 0
// with a positive power makes the product exactly 0 and 0^0 is 1, so the logarithm of 0 is
// never taken.
real BinomialProbability(const BinomialInputs& inputs) {
  const long double p = inputs.successProbability;
  const int failures = inputs.trials - inputs.successes;
  // What passes this test with p at 0 or 1 is a certain outcome: p = 0 with no successes leaves
  // both power terms 0 and the factorials cancel, giving e^0 = 1.
  if ((p == 0 && inputs.successes > 0) || (p == 1 && failures > 0)) return 0;
  // For 4 trials, 2 successes and p = .80: ln 24 - ln 2 - ln 2 = 1.7918, plus 2 ln .8 = -0.4463
  // and 2 ln .2 = -3.2189, makes -1.8734, and e to that is the .1536 of the help text.
  const long double sum = static_cast<long double>(inputs.lnTrialsFactorial) -
                          inputs.lnSuccessesFactorial - inputs.lnFailuresFactorial +
                          PowerLog(inputs.successes, p) + PowerLog(failures, 1 - p);
  return static_cast<real>(std::exp(sum));
}

// Returns the probability as calculated, not as rounded for display.
real ShowBinomialResult(Session& session, const BinomialInputs& inputs) {
  const real probability = BinomialProbability(inputs);
  WriteAndPrint(session, "PROBABILITY OF " + FormatInteger(inputs.successes) + " SUCCESSES IN " +
                             FormatInteger(inputs.trials) + " TRIALS = " +
                             FormatFixed(probability, 7, 6));
  return probability;
}

}  // namespace korvo
