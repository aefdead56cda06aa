/*
 * Runs ttest through typed keys and compares the text it shows with reference figures and with
 * expected report lines. KeysOfCase turns the reference columns into the answers to the prompts,
 * and the label tables match a shown label to the key of its reference figure. The later tests
 * look at Welch's report line, at a sample without spread, and at the agreement of the described
 * figures with the further ones. The transcript is shared by the cases within a test, so it is
 * cleared before a new run.
 */
#include "tests/ttest/further_results.h"

#include <gtest/gtest.h>

#include "common/statistics/testdata/reference_figures.h"
#include "common/testing/program_bench.h"
#include "common/testing/shown_as_reference.h"
#include "common/testing/shown_figures.h"
#include "tests/ttest/ttest.h"

namespace korvo {
namespace {

using testbench::Answers;
using testbench::LabelsOfFigures;
using testbench::TypedSample;
using testbench::TypedValue;

// The label as shown stands first, the key of the reference figure second. The interval labels
// contain "95%", so these tables fit a session whose confidence is 95 percent.
const LabelsOfFigures kOneMeanLabels = {
    {"MEAN", "mean"}, {"SD", "sd"}, {"STANDARD ERROR", "se"}, {"95% CI OF THE MEAN FROM", "ci low"},
    {"95% CI OF THE MEAN TO", "ci high"}, {"T", "t"}, {"DEGREES OF FREEDOM", "df"},
    {"SIGNIFICANCE TWO-SIDED", "p two-sided"}, {"SIGNIFICANCE ONE-SIDED", "p one-sided"}, {"COHEN D", "cohen d"},
};
const LabelsOfFigures kTwoSamplesLabels = {
    {"MEAN 1", "mean 1"}, {"SD 1", "sd 1"}, {"MEAN 2", "mean 2"}, {"SD 2", "sd 2"},
    {"DIFFERENCE OF MEANS (1 - 2)", "difference"}, {"POOLED T", "pooled t"},
    {"POOLED DEGREES OF FREEDOM", "pooled df"}, {"POOLED SIGNIFICANCE TWO-SIDED", "pooled p two-sided"},
    {"POOLED 95% CI OF THE DIFFERENCE FROM", "pooled ci low"}, {"POOLED 95% CI OF THE DIFFERENCE TO", "pooled ci high"},
    {"WELCH T", "welch t"}, {"WELCH DEGREES OF FREEDOM", "welch df"},
    {"WELCH SIGNIFICANCE TWO-SIDED", "welch p two-sided"}, {"WELCH 95% CI OF THE DIFFERENCE FROM", "welch ci low"},
    {"WELCH 95% CI OF THE DIFFERENCE TO", "welch ci high"}, {"COHEN D", "cohen d"}, {"HEDGES G", "hedges g"},
    // The described degrees of freedom are the pooled test's.
    {"DEGREES OF FREEDOM", "pooled df"},
};
const LabelsOfFigures kPairsLabels = {
    {"MEAN DIFFERENCE (X - Y)", "mean difference"}, {"SD OF THE DIFFERENCES", "sd difference"},
    {"95% CI OF THE MEAN DIFFERENCE FROM", "ci low"}, {"95% CI OF THE MEAN DIFFERENCE TO", "ci high"},
    {"T", "t"}, {"DEGREES OF FREEDOM", "df"}, {"SIGNIFICANCE TWO-SIDED", "p two-sided"},
    {"COHEN DZ", "cohen dz"}, {"CORRELATION R OF X AND Y", "correlation r"},
};

// The count comes first, then x and y in turn: x = {1, 2} with y = {3, 4} is typed as 2, 1, 3, 2,
// 4. The length is taken from x, so y must have at least as many items.
std::string TypedPairs(const std::vector<real>& x, const std::vector<real>& y) {
  std::string keys = Answers({FormatInteger(static_cast<long>(x.size()))});
  for (std::size_t i = 0; i < x.size(); ++i) keys += TypedValue(x[i]) + "\r" + TypedValue(y[i]) + "\r";
  return keys;
}

// The first "n" declines the printout, then comes the number of the test, and the second "n"
// declines the data file. Test 1 asks for the population mean after the sample, so its reference
// needs a "mu"; tests 2 and 3 need two columns.
std::string KeysOfCase(const std::string& test, const std::vector<std::vector<real>>& columns,
                       const std::map<std::string, real>& reference) {
  const std::string start = Answers({"n", test, "n"});
  if (test == "1") return start + TypedSample(columns[0]) + Answers({TypedValue(reference.at("mu"))});
  if (test == "2") return start + TypedSample(columns[0]) + TypedSample(columns[1]);
  return start + TypedPairs(columns[0], columns[1]);
}

struct TtestFurtherResultsTest : ::testing::Test, testbench::FurtherResultsBench {
};

// Every reference case typed at the prompts of its test, with the setting on.
TEST_F(TtestFurtherResultsTest, EveryReferenceFigureAsShown) {
  struct Case {
    std::string name;
    std::string test;
    // A reference is enough, since the label tables are at namespace scope and outlive the cases.
    const LabelsOfFigures& labels;
    std::string reportLine;
  };
  const std::vector<Case> cases = {
      {"one_sample_sleep1", "1", kOneMeanLabels, "t(9) = 1.33, p = .218, d = 0.42, 95% CI [-0.53, 2.03]"},
      {"one_sample_precip", "1", kOneMeanLabels, "t(29) = 0.30, p = .765, d = 0.06, 95% CI [30.18, 41.49]"},
      {"two_samples_toothgrowth", "2", kTwoSamplesLabels, "t(58) = 1.92, p = .060, d = 0.49, 95% CI [-0.17, 7.57]"},
      {"two_samples_unequal", "2", kTwoSamplesLabels, "t(13) = -0.93, p = .369, d = -0.49, 95% CI [-15.48, 6.16]"},
      {"paired_sleep", "3", kPairsLabels, "t(9) = -4.06, p = .003, dz = -1.28, 95% CI [-2.46, -0.70]"},
  };
  for (const Case& c : cases) {
    // Without this the figures of an earlier case would still be in the text and could be taken
    // for those of the present one.
    transcript.text.clear();
    const std::map<std::string, real> reference = testbench::ReferenceFigures(c.name);
    const auto columns = testbench::ReferenceColumns(c.name);
    // The keys end once the results are shown, so the program is expected to be waiting for its
    // next answer, not to have finished.
    EXPECT_EQ(ProgramBench::Run(RunTtest, KeysOfCase(c.test, columns, reference)), testbench::kStillWaiting) << c.name;
    const auto shown = testbench::ShownFigures(transcript.text);
    SCOPED_TRACE(c.name);
    testbench::ExpectShownAsReference(shown, reference, c.labels);
    // A missing report line is compared as empty text, so it fails the expectation and the
    // remaining cases still run. The two-sample cases show two lines under this label, and the
    // pooled one is expected here.
    EXPECT_EQ(shown.count("REPORT LINE") ? shown.at("REPORT LINE") : "", c.reportLine);
  }
  // The transcript still holds the last case, paired_sleep, so this checks the line as it stands
  // in the text, with its label and equals sign.
  EXPECT_NE(transcript.text.find("REPORT LINE = t(9) = -4.06"), std::string::npos);
}

TEST_F(TtestFurtherResultsTest, WelchsReportLineFollowsThePooledOne) {
  const auto columns = testbench::ReferenceColumns("two_samples_unequal");
  EXPECT_EQ(ProgramBench::Run(RunTtest, Answers({"n", "2", "n"}) + TypedSample(columns[0]) + TypedSample(columns[1])),
            testbench::kStillWaiting);
  // Both lines have the same label, so the raw text is searched. One string holding both also pins
  // their order and that nothing stands between them.
  EXPECT_NE(transcript.text.find("REPORT LINE = t(13) = -0.93, p = .369, d = -0.49, 95% CI [-15.48, 6.16]\n"
                                 "REPORT LINE = Welch's t(9.11) = -1.13, p = .287, 95% CI [-13.96, 4.64]\n"),
            std::string::npos)
      << transcript.text;
}

// Equal items: the described run says no t can be formed, and the further figures say
// which have no value.
TEST_F(TtestFurtherResultsTest, ASampleWithoutSpreadLeavesTheTestWithoutValue) {
  // Three items of 12.1 are tested against a mean of 10. The mean and the SD still have values,
  // but t would divide by a standard error of 0.
  EXPECT_EQ(ProgramBench::Run(RunTtest, Answers({"n", "1", "n", "3", "12.1", "12.1", "12.1", "10"})),
            testbench::kStillWaiting);
  const auto shown = testbench::ShownFigures(transcript.text);
  EXPECT_EQ(shown.at("MEAN"), "12.1000");
  EXPECT_EQ(shown.at("SD"), "0.00000");
  // The line break in front ties the match to the label T itself, not to a longer label that ends
  // in T.
  EXPECT_NE(transcript.text.find("\nT: NO VALUE, THE SPREAD IS 0\n"), std::string::npos) << transcript.text;
  EXPECT_NE(transcript.text.find("\nREPORT LINE: NO VALUE, THE SPREAD IS 0\n"), std::string::npos);
}

// What both blocks show, on items whose large offset leaves their reals few digits for the
// spread, and on a mean exactly halfway between two shown values: the described figures are
// formed from the digits typed, and the further ones are the same figures.
TEST_F(TtestFurtherResultsTest, BothBlocksShowTheSameFigures) {
  // The further block gives the exact significance, so the described block must be set to the
  // exact one too before the two can be compared.
  session.settings.exactSignificance = true;
  using testbench::ShownTwice;
  // The t pairs carry a true: the described block shows t without its sign and the further block
  // keeps it. The significance is paired here alone, because the further figures of the other two
  // tests have no one-sided value.
  const std::vector<ShownTwice> oneMean = {{"MEAN SAMPLE 1", "MEAN"}, {"T-VALUE", "T", true},
                                           {"DEGREES OF FREEDOM", "DEGREES OF FREEDOM"},
                                           {"SIGNIFICANCE", "SIGNIFICANCE ONE-SIDED"}};
  const std::vector<ShownTwice> twoSamples = {{"MEAN SAMPLE 1", "MEAN 1"}, {"MEAN SAMPLE 2", "MEAN 2"},
                                              {"T-VALUE", "POOLED T", true},
                                              {"DEGREES OF FREEDOM", "POOLED DEGREES OF FREEDOM"}};
  const std::vector<ShownTwice> pairs = {{"T-VALUE", "T", true}, {"DEGREES OF FREEDOM", "DEGREES OF FREEDOM"}};
  struct Case {
    std::string name;
    std::string keys;
    // This refers to the lists above, which must therefore be declared before the cases and live
    // as long as they do.
    const std::vector<ShownTwice>& figures;
  };
  // The items 2.00000 and 2.00001 have the mean 2.000005, halfway between two values at five
  // decimals. The items of the first case differ from the thirteenth digit on. The pairs near 1E12
  // are typed x then y and leave the differences 0.1, 0.3, -0.1 and 0.6.
  const std::vector<Case> cases = {
      // The population mean is typed in 12 characters.
      {"one mean near 1E8", Answers({"n", "1", "n", "4", "100000000.1201", "100000000.1202", "100000000.1203",
                                     "100000000.1205", "100000000.12"}),
       oneMean},
      {"one mean halfway", Answers({"n", "1", "n", "2", "2.00000", "2.00001", "1.9"}), oneMean},
      {"two samples halfway", Answers({"n", "2", "n", "2", "2.00000", "2.00001", "3", "2.5", "3.1", "2.2"}),
       twoSamples},
      {"two samples near 1E8", Answers({"n", "2", "n", "3", "100000000.11", "100000000.13", "100000000.18", "3",
                                        "100000000.12", "100000000.19", "100000000.2"}),
       twoSamples},
      {"pairs near 1E12", Answers({"n", "3", "n", "4", "1000000000000.1", "1000000000000", "1000000000000.4",
                                   "1000000000000.1", "1000000000000.2", "1000000000000.3", "1000000000000.8",
                                   "1000000000000.2"}),
       pairs},
  };
  for (const Case& c : cases) {
    transcript.text.clear();
    EXPECT_EQ(ProgramBench::Run(RunTtest, c.keys), testbench::kStillWaiting) << c.name;
    SCOPED_TRACE(c.name);
    testbench::ExpectBothBlocksAgree(transcript.text, c.figures);
  }
}

}  // namespace
}  // namespace korvo
