/*
 * Runs binprob with the further results on and reads the figures back from the transcript,
 * comparing them with reference values by their labels. One test takes moderate cases, the other a
 * tail too small for six decimals.
 */
#include "probability/binprob/further_results.h"

#include <gtest/gtest.h>

#include "common/statistics/testdata/reference_figures.h"
#include "common/testing/program_bench.h"
#include "common/testing/shown_as_reference.h"
#include "common/testing/shown_figures.h"

namespace korvo {
namespace {

using testbench::Answers;

struct BinprobFurtherResultsTest : ::testing::Test, testbench::FurtherResultsBench {
};

// The reference cases, each typed at the program's prompts with the setting on.
TEST_F(BinprobFurtherResultsTest, EveryReferenceFigureAsShown) {
  for (const std::string name : {"binomial_20_6", "binomial_1000_480"}) {
    // The transcript outlives a run, so without clearing it the second case would be read together
    // with the figures of the first.
    transcript.text.clear();
    const std::map<std::string, real> reference = testbench::ReferenceFigures(name);
    const std::string n = FormatInteger(static_cast<long>(reference.at("n")));
    const std::string k = FormatInteger(static_cast<long>(reference.at("k")));
    EXPECT_EQ(ProgramBench::Run(RunBinprob, Answers({"n", n, k, CompactFigure(reference.at("p"))})), testbench::kStillWaiting);
    const auto shown = testbench::ShownFigures(transcript.text);
    // Pairs a label on the screen with its name in the reference data; the described result line
    // and the EXACTLY line answer to the same reference value.
    testbench::ExpectShownAsReference(shown, reference, {
        {"PROBABILITY OF " + k + " SUCCESSES IN " + n + " TRIALS", "P(X = k)"},
        {"PROBABILITY OF EXACTLY " + k + " SUCCESSES", "P(X = k)"},
        {"PROBABILITY OF AT MOST " + k + " SUCCESSES", "P(X <= k)"},
        {"PROBABILITY OF AT LEAST " + k + " SUCCESSES", "P(X >= k)"},
        {"MEAN N*P", "mean"},
        {"SD SQRT(N*P*Q)", "sd"},
    });
  }
  // The transcript now holds the last case alone. Both tails include k itself, so .109 and .903
  // add up to more than 1, by about P(X = 480).
  EXPECT_EQ(testbench::ShownFigures(transcript.text).at("REPORT LINE"),
            "B(1000, 0.5): P(X = 480) = .011, P(X <= 480) = .109, P(X >= 480) = .903");
}

// A far tail keeps its digits where the described line shows zeros; the sure tail is 1.
TEST_F(BinprobFurtherResultsTest, FarTailsInENotation) {
  EXPECT_EQ(ProgramBench::Run(RunBinprob, Answers({"n", "1000", "900", "0.5"})), testbench::kStillWaiting);
  const auto shown = testbench::ShownFigures(transcript.text);
  EXPECT_EQ(shown.at("PROBABILITY OF 900 SUCCESSES IN 1000 TRIALS"), "0.000000");
  // Position 7 means one digit, the point and five decimals before the exponent: six significant
  // digits.
  EXPECT_EQ(shown.at("PROBABILITY OF EXACTLY 900 SUCCESSES").find("E-"), 7u) << shown.at("PROBABILITY OF EXACTLY 900 SUCCESSES");
  EXPECT_EQ(shown.at("PROBABILITY OF AT MOST 900 SUCCESSES"), "1.00000");
  EXPECT_NE(transcript.text.find("REPORT LINE = B(1000, 0.5): P(X = 900) < .001, P(X <= 900) > .999, P(X >= 900) < .001"),
            std::string::npos);
}

}  // namespace
}  // namespace korvo
