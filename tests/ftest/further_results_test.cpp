#include "tests/ftest/further_results.h"

#include <gtest/gtest.h>

#include "common/statistics/testdata/reference_figures.h"
#include "common/testing/program_bench.h"
#include "common/testing/shown_as_reference.h"
#include "common/testing/shown_figures.h"
#include "tests/ftest/ftest.h"

namespace korvo {
namespace {

using testbench::Answers;
using testbench::TypedSample;
using testbench::TypedValue;

const testbench::LabelsOfFigures kLabels = {
    {"VARIANCE RATIO (1 / 2)", "variance ratio 1/2"},
    {"95% CI OF THE RATIO FROM", "variance ratio ci low"},
    {"95% CI OF THE RATIO TO", "variance ratio ci high"},
    {"RATIO SIGNIFICANCE TWO-SIDED", "variance ratio p two-sided"},
    {"BROWN-FORSYTHE F", "brown-forsythe F"},
    {"BROWN-FORSYTHE NUMERATOR DF", "brown-forsythe df1"},
    {"BROWN-FORSYTHE DENOMINATOR DF", "brown-forsythe df2"},
    {"BROWN-FORSYTHE SIGNIFICANCE", "brown-forsythe p"},
};

struct FtestFurtherResultsTest : ::testing::Test, testbench::FurtherResultsBench {
};

// Both reference cases, typed and read from a data file: either way the items reach the
// medians of the Brown-Forsythe test.
TEST_F(FtestFurtherResultsTest, EveryReferenceFigureAsShownTypedOrRead) {
  for (const std::string name : {"two_samples_toothgrowth", "two_samples_unequal"}) {
    const auto columns = testbench::ReferenceColumns(name);
    drive.Write("SAMPLES.DAT", testbench::DataFileOfColumns(columns));
    for (const std::string& keys : {Answers({"n", "n"}) + TypedSample(columns[0]) + TypedSample(columns[1]),
                                    Answers({"n", "y", "SAMPLES.DAT"})}) {
      transcript.text.clear();
      EXPECT_EQ(ProgramBench::Run(RunFtest, keys), testbench::kStillWaiting) << name;
      SCOPED_TRACE(name + (keys[2] == 'y' ? " read" : " typed"));
      testbench::ExpectShownAsReference(testbench::ShownFigures(transcript.text), testbench::ReferenceFigures(name),
                                        kLabels);
    }
  }
  EXPECT_NE(transcript.text.find("REPORT LINE = F(5, 8) = 0.05, p = .004, 95% CI [0.01, 0.32]\n"
                                 "REPORT LINE = Brown-Forsythe F(1, 13) = 8.82, p = .011\n"),
            std::string::npos)
      << transcript.text;
}

// At another level the interval widens, and the heading of the printout says so.
TEST_F(FtestFurtherResultsTest, TheConfidenceLevelOfTheSetting) {
  session.settings.confidencePercent = 99;
  EXPECT_EQ(ProgramBench::Run(RunFtest, Answers({"y", "n", "5", "1", "2", "3", "4", "5", "4", "2", "4", "6", "8"})),
            testbench::kStillWaiting);
  const auto shown = testbench::ShownFigures(transcript.text);
  // Variances 2.5 and 6.66667 with 4 and 3 degrees of freedom; the upper 0.005 points of F
  // are 46.19 for (4, 3) and 24.26 for (3, 4) (tables of the F distribution).
  EXPECT_EQ(shown.at("VARIANCE RATIO (1 / 2)"), "0.375000");
  EXPECT_NEAR(std::stod(shown.at("99% CI OF THE RATIO FROM")), 0.375 / 46.19, 1e-5);
  EXPECT_NEAR(std::stod(shown.at("99% CI OF THE RATIO TO")), 0.375 * 24.26, 2e-3);
  EXPECT_NE(printer.paper.find("FURTHER RESULTS (99% CONFIDENCE, EXACT SIGNIFICANCES)\r\n"), std::string::npos);
}

// The described ratio, the larger variance over the smaller, is the further ratio where
// sample 1 has the larger: on items near 1E12 whose reals hold few digits of the spread.
TEST_F(FtestFurtherResultsTest, BothBlocksShowTheSameRatio) {
  drive.Write("SAMPLES.DAT", "3\r\n2\r\n4\r\n3\r\n1000000000000.1\r\n1000000000000.9\r\n1000000000000.3\r\n"
                             "1000000000000.6\r\n1000000000000.2\r\n1000000000000.4\r\n1000000000000.3\r\n");
  EXPECT_EQ(ProgramBench::Run(RunFtest, Answers({"n", "y", "SAMPLES.DAT"})), testbench::kStillWaiting);
  testbench::ExpectBothBlocksAgree(transcript.text, {{"F", "VARIANCE RATIO (1 / 2)"}});
}

}  // namespace
}  // namespace korvo
