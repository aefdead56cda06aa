#include "anova/anova/further_results.h"

#include <gtest/gtest.h>

#include "anova/anova/anova.h"
#include "common/statistics/testdata/reference_figures.h"
#include "common/testing/program_bench.h"
#include "common/testing/shown_as_reference.h"
#include "common/testing/shown_figures.h"

namespace korvo {
namespace {

using testbench::Answers;

struct AnovaFurtherResultsTest : ::testing::Test, testbench::FurtherResultsBench {
  // The columns read from a data file, with the setting on.
  std::map<std::string, std::string> ShownFor(const std::vector<std::vector<real>>& columns) {
    transcript.text.clear();
    drive.Write("GROUPS.DAT", testbench::DataFileOfColumns(columns));
    EXPECT_EQ(ProgramBench::Run(RunAnova, Answers({"n", "y", "GROUPS.DAT"})), testbench::kStillWaiting);
    return testbench::ShownFigures(transcript.text);
  }
};

// Every reference figure of the case but the pairs' by the program's labels.
testbench::LabelsOfFigures LabelsOf(int groups) {
  testbench::LabelsOfFigures labels = {
      {"F", "F"},
      {"EXACT SIGNIFICANCE", "p"},
      {"ETA SQUARED", "eta squared"},
      {"OMEGA SQUARED", "omega squared"},
      {"BROWN-FORSYTHE F", "brown-forsythe F"},
      {"BROWN-FORSYTHE NUMERATOR DF", "brown-forsythe df1"},
      {"BROWN-FORSYTHE DENOMINATOR DF", "brown-forsythe df2"},
      {"BROWN-FORSYTHE SIGNIFICANCE", "brown-forsythe p"},
      {"WELCH F", "welch F"},
      {"WELCH NUMERATOR DF", "welch df1"},
      {"WELCH DENOMINATOR DF", "welch df2"},
      {"WELCH SIGNIFICANCE", "welch p"},
  };
  for (int i = 1; i <= groups; ++i) {
    const std::string label = "GROUP " + std::to_string(i);
    const std::string name = "group " + std::to_string(i);
    labels.insert(labels.end(), {{label + " MEAN", name + " mean"},
                                 {label + " SD", name + " sd"},
                                 {label + " 95% CI FROM", name + " ci low"},
                                 {label + " 95% CI TO", name + " ci high"}});
  }
  return labels;
}

// Every pair's figures by the program's labels ("tukey j-i" is groups j - i): the adjusted
// significances apart, as they are held to the reference's own accuracy.
testbench::LabelsOfFigures TukeyLabelsOf(int groups, bool significances) {
  testbench::LabelsOfFigures labels;
  for (int i = 1; i <= groups; ++i) {
    for (int j = i + 1; j <= groups; ++j) {
      const std::string tukey = "tukey " + std::to_string(j) + "-" + std::to_string(i) + " ";
      const std::string shown = "TUKEY GROUPS " + std::to_string(j) + " - " + std::to_string(i) + " ";
      if (significances) {
        labels.push_back({shown + "ADJUSTED SIGNIFICANCE", tukey + "p adjusted"});
      } else {
        labels.insert(labels.end(), {{shown + "DIFFERENCE", tukey + "difference"},
                                     {shown + "95% CI FROM", tukey + "ci low"},
                                     {shown + "95% CI TO", tukey + "ci high"}});
      }
    }
  }
  return labels;
}

// The reference's studentized range is good to about 1e-10 absolute (its README); the
// suite's is closer (the statistics floor's tests settle it against the defining integral),
// so an adjusted significance far in the tail is held to the reference's own accuracy.
// Every pair of the reference cases has its figures there.
constexpr real kReferenceRangeError = 1e-10;

TEST_F(AnovaFurtherResultsTest, EveryReferenceFigureAsShown) {
  for (const std::string name : {"one_way_plantgrowth", "one_way_insectsprays"}) {
    const auto columns = testbench::ReferenceColumns(name);
    const auto reference = testbench::ReferenceFigures(name);
    const auto shown = ShownFor(columns);
    SCOPED_TRACE(name);
    const int groups = static_cast<int>(columns.size());
    testbench::ExpectShownAsReference(shown, reference, LabelsOf(groups));
    testbench::ExpectShownAsReference(shown, reference, TukeyLabelsOf(groups, false));
    testbench::ExpectShownAsReference(shown, reference, TukeyLabelsOf(groups, true), kReferenceRangeError);
    EXPECT_EQ(shown.at("GROUP 1 ITEMS"), std::to_string(columns[0].size()));
  }
}

TEST_F(AnovaFurtherResultsTest, ReportLinesOfTheAnalysisAndItsTwoChecks) {
  ShownFor(testbench::ReferenceColumns("one_way_plantgrowth"));
  EXPECT_NE(transcript.text.find("REPORT LINE = F(2, 27) = 4.85, p = .016, eta^2 = .26, omega^2 = .20\n"), std::string::npos)
      << transcript.text;
  EXPECT_NE(transcript.text.find("REPORT LINE = Brown-Forsythe F(2, 27) = 1.12, p = .341\n"), std::string::npos);
  EXPECT_NE(transcript.text.find("REPORT LINE = Welch's F(2, 17.13) = 5.18, p = .017\n"), std::string::npos);
  EXPECT_NE(transcript.text.find("REPORT LINE = Tukey 2 - 1: difference = -0.37, p = .391, 95% CI [-1.06, 0.32]\n"),
            std::string::npos);
}

// A far tail is shown in E notation where the described significance is a row of zeros.
TEST_F(AnovaFurtherResultsTest, AFarTailKeepsItsDigits) {
  const auto shown = ShownFor(testbench::ReferenceColumns("one_way_insectsprays"));
  EXPECT_EQ(shown.at("SIGNIFICANCE"), "0.000000");
  EXPECT_EQ(shown.at("EXACT SIGNIFICANCE"), "3.18258E-17");
}

// What both blocks show, with the exact significance asked for: a mean exactly halfway
// between two shown values, and items near 1E12 whose reals hold few digits of the spread.
TEST_F(AnovaFurtherResultsTest, BothBlocksShowTheSameFigures) {
  session.settings.exactSignificance = true;
  const std::vector<testbench::ShownTwice> figures = {
      {"COLUMN  1 MEAN", "GROUP 1 MEAN"}, {"COLUMN  2 MEAN", "GROUP 2 MEAN"}, {"SIGNIFICANCE", "EXACT SIGNIFICANCE"}};
  const std::vector<std::string> files = {
      "4\r\n2\r\n2\r\n3\r\n2.00000\r\n2.00001\r\n2.00003\r\n1.99999\r\n2.00004\r\n",
      "4\r\n2\r\n3\r\n3\r\n1000000000000.1\r\n1000000000000.4\r\n1000000000000.2\r\n"
      "1000000000000.3\r\n1000000000000.5\r\n1000000000000.6\r\n",
  };
  for (const std::string& file : files) {
    transcript.text.clear();
    drive.Write("GROUPS.DAT", file);
    EXPECT_EQ(ProgramBench::Run(RunAnova, Answers({"n", "y", "GROUPS.DAT"})), testbench::kStillWaiting);
    SCOPED_TRACE(file);
    testbench::ExpectBothBlocksAgree(transcript.text, figures);
  }
}

}  // namespace
}  // namespace korvo
