/*
 * Asks for a mean, a standard deviation and X, forms z = (X - mean) / deviation and shows the area
 * of the normal curve beyond |z|. RunNormprob prepares the screen and gives the run loop one
 * function, which reads the three entries, passes them to ComputeNormalTail and then shows further
 * results when the session asks for them. The working lines go to the printer alone, while the
 * significance reaches both the window and the paper.
 */
#include "probability/normprob/normprob.h"

#include <array>
#include <cmath>
#include <string_view>

#include "common/significance/significance.h"
#include "common/dialogue/title_screen.h"
#include "common/report/report.h"
#include "common/report/run_loop.h"
#include "probability/normprob/further_results.h"

namespace korvo {
namespace {

constexpr std::array<std::string_view, 15> kHelp = {
    " The  Veltra  Normal  Probability",
    " Generater calculates probabilities",
    " based on a normal distribution and",
    " accurate to three decimal places.",
    " Example:",
    " A bottling machine fills bottles",
    " with an average of 12.1 oz with a",
    " standard deviation of .063 oz. What",
    " is the probability of a bottle",
    " containing less than 12 oz.",
    " Mean          = 12.1",
    " Std dev       = .063",
    " X             = 12",
    " Z             = -1.59",
    " P(X-bar<12 oz)= .056 approx.",
};

const TitleScreen& NormprobTitle() {
  static const TitleScreen title = [] {
    TitleScreen pieces = CommonFrame(2, 24);
    pieces.push_back({23, 3, "Veltra Normal Probability Generator"});
    Append(pieces, HelpBox(41, 5, 36, kHelp));
    return pieces;
  }();
  return title;
}

// 34 columns by 16 rows: it ends at column 38, short of the help box, which starts at column 41.
constexpr Rect kWindow{5, 5, 38, 20};
constexpr std::string_view kEntryError = "That was not a valid real number, re-enter";

const PrintedReport kReport{
    "Do you want a printed\r\nreport? (Y/N)",
    "NORMAL DISTRIBUTION",
    {.lines = {"Printer error - correct printer", "press ENTER to retry", "or ctrl+break to abort"}},
    false,
    true,
};

constexpr AnotherRunTexts kAnotherRun{
    "Do you want another run, (Y/N): ", "TYPE Y FOR YES, OR N FOR NO: ", true};

void PrintInputs(Session& session, const NormalInputs& inputs) {
  PrintLine(session, "Mean = " + FormatFixed(inputs.mean, 8, 3));
  PrintLine(session, "Standard Deviation = " + FormatFixed(inputs.standardDeviation, 8, 3));
  PrintLine(session, " X = " + FormatFixed(inputs.x, 8, 3));
}

void RunNormalProbability(Session& session) {
  if (session.printFlag) {
    EndLine(session.console);
    EndLine(session.console);
  }
  const NormalInputs inputs = ReadNormalInputs(session.console);
  ComputeNormalTail(session, inputs);
  EndLine(session.console);
  if (session.furtherResults.shown) ShowFurtherResults(session, NormprobFurtherResults(inputs));
}

}  // namespace

void RunNormprob(Session& session) {
  StartProgramScreen(session.console, NormprobTitle(), kWindow);
  ClearWindow(session.console);
  RepeatRuns(session, {kReport, kAnotherRun}, RunNormalProbability);
}

NormalInputs ReadNormalInputs(Console& console) {
  NormalInputs inputs;
  inputs.mean = ReadRealEntry(console, {"Enter mean value ", kEntryError, true});
  // The entries for the mean and X (last member true) put an empty line before their prompt each
  // time they ask. The deviation's does not, so this line sets it apart, once: after a bad entry
  // its prompt follows the error text directly.
  EndLine(console);
  inputs.standardDeviation = ReadRealEntry(console, {"Enter Standard Deviation ", kEntryError, false});
  inputs.x = ReadRealEntry(console, {"Enter X ", kEntryError, true});
  return inputs;
}

std::optional<real> ComputeNormalTail(Session& session, const NormalInputs& inputs) {
  // Tested before the division below. The inputs are still printed, but no Z line, since there is
  // no z.
  if (inputs.standardDeviation == 0) {
    PrintInputs(session, inputs);
    EndLine(session.console);
    WriteAndPrint(session, "No significance: Std dev = 0");
    return std::nullopt;
  }
  // Widened before the subtraction, so the tail is taken from a z not yet rounded to a real: (12 -
  // 12.1) / .063 = -1.587. A negative deviation only turns z's sign.
  const long double z = (static_cast<long double>(inputs.x) - inputs.mean) / inputs.standardDeviation;
  PrintLine(session, "Z = ? " + FormatFixed(static_cast<real>(z), 8, 3));
  const real significance = session.exactSignificance ? ExactNormalTail(z) : NormalTailArea(z);
  PrintInputs(session, inputs);
  const std::string line = "SIGNIFICANCE = " + FormatFixed(significance, 7, 6);
  EndLine(session.console);
  WriteAndPrint(session, line);
  return significance;
}

// The normal density's divisor, to the digits the suite has always used.
constexpr long double kSqrtTwoPi = 2.50662827461L;

// Abramowitz and Stegun 26.2.16, published with an absolute error below 1e-5; measured
// against the exact tail (tools/accuracy) it reaches 1.2e-5 near z = 0.53.
real NormalTailArea(long double z) {
  const long double u = std::fabs(z);
  const long double density = std::exp(-u * u / 2) / kSqrtTwoPi;
  const long double t = 1 / (1 + 0.33267L * u);
  const long double q = 0.4361836L * t - 0.1201676L * (t * t) + 0.9372980L * ((t * t) * t);
  // Rounding P to a real first means that, far enough out, P becomes 1 and the tail exactly 0. At
  // z = 0, t is 1, q is 1.253314 and density 0.398942, which leaves 0.500000.
  const real p = static_cast<real>(1 - density * q);
  return 1 - p;
}

}  // namespace korvo
