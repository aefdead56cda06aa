#include "anova/anovarep/further_results.h"

#include <gtest/gtest.h>

#include "anova/anovarep/anovarep.h"
#include "common/statistics/testdata/reference_figures.h"
#include "common/testing/program_bench.h"
#include "common/testing/shown_as_reference.h"
#include "common/testing/shown_figures.h"

namespace korvo {
namespace {

using testbench::Answers;

struct AnovarepFurtherResultsTest : ::testing::Test, testbench::FurtherResultsBench {
};

// Every reference figure of the case, by the program's labels: the conditions', the
// corrections', and Holm's over the pairs ("holm i-j" is conditions j - i).
testbench::LabelsOfFigures LabelsOf(const std::map<std::string, real>& reference, int conditions) {
  testbench::LabelsOfFigures labels = {
      {"F", "F"},
      {"EXACT SIGNIFICANCE", "p"},
      {"PARTIAL ETA SQUARED", "partial eta squared"},
      {"GREENHOUSE-GEISSER EPSILON", "greenhouse-geisser epsilon"},
      {"GREENHOUSE-GEISSER SIGNIFICANCE", "greenhouse-geisser p"},
      {"HUYNH-FELDT EPSILON", "huynh-feldt epsilon"},
      {"HUYNH-FELDT SIGNIFICANCE", "huynh-feldt p"},
  };
  for (int i = 1; i <= conditions; ++i) {
    const std::string label = "CONDITION " + std::to_string(i);
    const std::string name = "condition " + std::to_string(i);
    labels.insert(labels.end(), {{label + " MEAN", name + " mean"},
                                 {label + " SD", name + " sd"},
                                 {label + " 95% CI FROM", name + " ci low"},
                                 {label + " 95% CI TO", name + " ci high"}});
    for (int j = i + 1; j <= conditions; ++j) {
      const std::string holm = "holm " + std::to_string(i) + "-" + std::to_string(j) + " p adjusted";
      if (reference.count(holm) != 0) {
        labels.push_back({"CONDITIONS " + std::to_string(j) + " - " + std::to_string(i) + " HOLM SIGNIFICANCE", holm});
      }
    }
  }
  return labels;
}

TEST_F(AnovarepFurtherResultsTest, EveryReferenceFigureAsShown) {
  for (const std::string name : {"repeated_small", "repeated_co2_quebec"}) {
    transcript.text.clear();
    const auto columns = testbench::ReferenceColumns(name);
    const auto reference = testbench::ReferenceFigures(name);
    drive.Write("REPEATED.DAT", testbench::DataFileOfColumns(columns));
    EXPECT_EQ(ProgramBench::Run(RunAnovarep, Answers({"n", "y", "REPEATED.DAT"})), testbench::kStillWaiting);
    SCOPED_TRACE(name);
    const auto shown = testbench::ShownFigures(transcript.text);
    testbench::ExpectShownAsReference(shown, reference, LabelsOf(reference, static_cast<int>(columns.size())));
    // Every pair has its figures and its report line.
    const std::size_t pairs = columns.size() * (columns.size() - 1) / 2;
    std::size_t holm = 0;
    for (const auto& [label, value] : shown) holm += label.find("HOLM SIGNIFICANCE") != std::string::npos;
    EXPECT_EQ(holm, pairs);
  }
}

// Five subjects in three conditions. By hand, with the orthonormal contrasts (1, -1, 0)/√2
// and (1, 1, -2)/√6: W = det S / (tr S / 2)² = 20/27, χ² = -(n - 1 - (2p² + p + 2)/6p) ln W
// = -3 ln W on p(p + 1)/2 - 1 = 2 degrees of freedom, so its tail is exp(-χ²/2).
TEST_F(AnovarepFurtherResultsTest, MauchlysTestWhereTheSubjectsOutnumberTheConditions) {
  drive.Write("REPEATED.DAT", testbench::DataFileOfColumns({{3, 5, 7, 9, 4}, {5, 6, 9, 10, 8}, {4, 8, 8, 12, 7}}));
  EXPECT_EQ(ProgramBench::Run(RunAnovarep, Answers({"n", "y", "REPEATED.DAT"})), testbench::kStillWaiting);
  const auto shown = testbench::ShownFigures(transcript.text);
  testbench::ExpectShownAsReference(shown, {{"w", 20.0 / 27}, {"chi", 0.9003137773510145}, {"df", 2}, {"p", 0.6375281228324965}},
                                    {{"MAUCHLY W", "w"}, {"MAUCHLY CHI-SQUARE", "chi"}, {"MAUCHLY DF", "df"},
                                     {"MAUCHLY SIGNIFICANCE", "p"}});
}

TEST_F(AnovarepFurtherResultsTest, ReportLinesOfTheTestItsCorrectionsAndThePairs) {
  drive.Write("REPEATED.DAT", testbench::DataFileOfColumns(testbench::ReferenceColumns("repeated_small")));
  EXPECT_EQ(ProgramBench::Run(RunAnovarep, Answers({"n", "y", "REPEATED.DAT"})), testbench::kStillWaiting);
  EXPECT_NE(transcript.text.find("REPORT LINE = F(2, 6) = 5.57, p = .043, partial eta^2 = .65\n"
                                 "REPORT LINE = Greenhouse-Geisser F(1, 3) = 5.57, p = .099, epsilon = .50\n"
                                 "REPORT LINE = Huynh-Feldt F(1, 3) = 5.57, p = .099, epsilon = .50\n"
                                 "CONDITIONS 2 - 1 MEAN DIFFERENCE = 1.50000\n"),
            std::string::npos)
      << transcript.text;
  // A pair's report line names its pair, so that it stands alone where it is pasted.
  EXPECT_NE(transcript.text.find("REPORT LINE = Conditions 2 - 1: t(3) = 5.20, Holm p = .042\n"), std::string::npos);
  // The differences of these conditions lie on a line: Mauchly's W has no value, and one
  // line says so for the whole test.
  EXPECT_NE(transcript.text.find("\nMAUCHLY'S TEST OF SPHERICITY: NO VALUE, "), std::string::npos);
  EXPECT_EQ(transcript.text.find("MAUCHLY W"), std::string::npos);
}

// What both blocks show, with the exact significance asked for: a mean exactly halfway
// between two shown values, and items near 1E12 whose reals hold few digits of the spread.
TEST_F(AnovarepFurtherResultsTest, BothBlocksShowTheSameFigures) {
  session.settings.exactSignificance = true;
  const std::vector<testbench::ShownTwice> figures = {{"COLUMN  1 MEAN", "CONDITION 1 MEAN"},
                                                      {"COLUMN  2 MEAN", "CONDITION 2 MEAN"},
                                                      {"SIGNIFICANCE", "EXACT SIGNIFICANCE"}};
  const std::vector<std::string> files = {
      "4\r\n2\r\n2\r\n2\r\n2.00000\r\n2.00001\r\n2.00003\r\n2.00007\r\n",
      "4\r\n3\r\n4\r\n4\r\n4\r\n1000000000000.1\r\n1000000000000.4\r\n1000000000000.2\r\n"
      "1000000000000.3\r\n1000000000000.5\r\n1000000000000.6\r\n1000000000000.1\r\n1000000000000.9\r\n"
      "1000000000000.2\r\n1000000000000.8\r\n1000000000000.4\r\n1000000000000.7\r\n",
  };
  for (const std::string& file : files) {
    transcript.text.clear();
    drive.Write("REPEATED.DAT", file);
    EXPECT_EQ(ProgramBench::Run(RunAnovarep, Answers({"n", "y", "REPEATED.DAT"})), testbench::kStillWaiting);
    SCOPED_TRACE(file);
    testbench::ExpectBothBlocksAgree(transcript.text, figures);
  }
}

}  // namespace
}  // namespace korvo
