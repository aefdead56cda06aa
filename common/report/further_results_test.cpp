/*
 * Checks the further results in two stages: first the text of each line, composed without a
 * console, then the showing of whole results on a scripted terminal. The line tests compare the
 * strings the Add functions gather in a FurtherResults or a ReportLine. The showing tests share a
 * fixture with a small window, a fake printer and queued keys, so paging, skipping and printing
 * can be read from the window's rows, the paper and the keys left over.
 */
#include "common/report/further_results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/report/program_session.h"
#include "common/testing/scripted_terminal.h"
#include "common/testing/shown_figures.h"

namespace korvo {
namespace {

using testbench::FakePrinter;
using testbench::ScriptedTerminal;
using testbench::WindowRows;
using Rows = std::vector<std::string>;

// Figures carry six significant digits with trailing zeros kept, so 0.001 becomes 0.00100000;
// degrees of freedom drop them, so 58.0 becomes 58. A figure without a value gives its reason
// after a colon in place of the equals sign.
TEST(FurtherResultsLines, EachFigureInItsForm) {
  FurtherResults results;
  AddFigure(results, "MEAN", 0.75);
  AddFigure(results, "SD", 1.789009657759);
  AddFigure(results, "LARGE", 1.23456789e20);
  AddFigure(results, "COHEN D", NoValue::kZeroVariance);
  AddCount(results, "GROUP 1 ITEMS", 10);
  AddDegreesOfFreedom(results, "POOLED DF", 58.0);
  AddDegreesOfFreedom(results, "WELCH DF", 55.3094326826406);
  AddInterval(results, "95% CI", Interval{-0.529780413526232, 2.02978041352623});
  AddInterval(results, "99% CI", Interval{NoValue::kTooFewItems, NoValue::kTooFewItems});
  AddSignificance(results, "SIGNIFICANCE", 0.217597780068449);
  AddSignificance(results, "FAR TAIL", 3.18258372614518e-17);
  AddSignificance(results, "AT THE EDGE", 0.001);
  // Zero and 4.9e-320 both lie under the smallest normal double, so the line gives that bound;
  // 3.18e-17 is far above it and keeps its digits.
  AddSignificance(results, "UNDERFLOWED", 0.0);
  AddSignificance(results, "SUBNORMAL", 4.9e-320);
  EXPECT_EQ(results.lines, (Rows{
                               "MEAN = 0.750000",
                               "SD = 1.78901",
                               "LARGE = 1.23457E+20",
                               "COHEN D: NO VALUE, THE SPREAD IS 0",
                               "GROUP 1 ITEMS = 10",
                               "POOLED DF = 58",
                               "WELCH DF = 55.3094",
                               "95% CI = -0.529780 TO 2.02978",
                               "99% CI: NO VALUE, TOO FEW ITEMS",
                               "SIGNIFICANCE = 0.217598",
                               "FAR TAIL = 3.18258E-17",
                               "AT THE EDGE = 0.00100000",
                               "UNDERFLOWED = BELOW 2.22507E-308",
                               "SUBNORMAL = BELOW 2.22507E-308",
                           }));
}

// The pieces join in the order of these calls, separated by commas. t is an Estimate, so a case
// can pass a reason in place of a number.
ReportLine TTestLine(real df, const Estimate& t, real p, real d, const Interval& interval) {
  ReportLine line;
  AddStatistic(line, "t", {df}, t);
  AddP(line, p);
  AddEffect(line, "d", d);
  AddConfidenceInterval(line, 95, interval);
  return line;
}

TEST(FurtherResultsLines, ReportLinesInTheStyleGuidesForm) {
  struct Case {
    ReportLine line;
    std::string text;
  };
  // Rounding decides the edges: p = 0.99996 would round to 1.000 and is written as > .999, and d =
  // -0.00001 becomes 0.00 without a minus sign.
  const std::vector<Case> cases = {
      {TTestLine(18, 1.8612, 0.0791, 0.8349, {-0.2013, 3.3551}), "t(18) = 1.86, p = .079, d = 0.83, 95% CI [-0.20, 3.36]"},
      // Welch's degrees of freedom keep two decimals; a far tail is "p < .001".
      {TTestLine(55.3094, -4.1, 0.000123, -1.2849, {-2.46, -0.7001}), "t(55.31) = -4.10, p < .001, d = -1.28, 95% CI [-2.46, -0.70]"},
      {TTestLine(9, 0.0001, 0.99996, -0.00001, {-1, 1}), "t(9) = 0.00, p > .999, d = 0.00, 95% CI [-1.00, 1.00]"},
      // One piece without a value leaves the whole line without one.
      {TTestLine(9, NoValue::kZeroVariance, 0.5, 1, {0, 1}), ""},
  };
  for (const Case& c : cases) {
    FurtherResults results;
    AddReportLine(results, c.line);
    EXPECT_EQ(results.lines.front(), c.text.empty() ? "REPORT LINE: NO VALUE, THE SPREAD IS 0" : "REPORT LINE = " + c.text);
  }
  ReportLine anova;
  AddStatistic(anova, "F", {2.0, 17.1284186166441}, 5.18097240811319);
  AddP(anova, 0.01739282149017);
  // A proportion is written without the zero before its point, -0.795 as -.80, while the d above
  // keeps it, as in 0.83.
  AddProportion(anova, "eta^2", 0.26414829683212);
  AddProportion(anova, "r", -0.795170205833578);
  EXPECT_EQ(anova.text, "F(2, 17.13) = 5.18, p = .017, eta^2 = .26, r = -.80");
}

TEST(FurtherResultsLines, ConfidenceLevelsAsTyped) {
  EXPECT_EQ(ConfidenceText(95), "95");
  EXPECT_EQ(ConfidenceText(99.9), "99.9");
  EXPECT_EQ(ConfidenceText(97.5), "97.5");
  EXPECT_EQ(FurtherResultsHeading(90), "FURTHER RESULTS (90% CONFIDENCE, EXACT SIGNIFICANCES)");
}

FurtherResults NumberedLines(int count) {
  FurtherResults results;
  for (int i = 1; i <= count; ++i) AddCount(results, "LINE", i);
  return results;
}

struct FurtherResultsShown : ::testing::Test {
  ScriptedTerminal keys;
  Console console{keys};
  FakePrinter printer;
  ProgramSession session{{console, printer}, DefaultSettingsOn({})};

  void SetUp() override {
    // Six rows leave five for lines above the row of the wait.
    SetWindow(console, 1, 1, 40, 6);
    session.settings.furtherResults = true;
    session.settings.confidencePercent = 99;
  }
};

TEST_F(FurtherResultsShown, PagedBelowTheResultsThenInTheClearedWindowAndPrintedWhole) {
  session.printFlag = true;
  WriteLine(console, "SIGNIFICANCE = 0.056220");
  // Enter for the next page, Space to end the last; the key after them is the next question's.
  keys.Type("\r N");
  ShowFurtherResults(session, NumberedLines(7), session.settings.confidencePercent);
  // The paper takes the long heading once and then every line, with no page rows between; the
  // screen's heading is the short one.
  EXPECT_EQ(printer.paper,
            "FURTHER RESULTS (99% CONFIDENCE, EXACT SIGNIFICANCES)\r\nLINE = 1\r\nLINE = 2\r\nLINE = 3\r\n"
            "LINE = 4\r\nLINE = 5\r\nLINE = 6\r\nLINE = 7\r\n");
  EXPECT_EQ(keys.ReadKey(), (Key{Key::Character, U'N'}));
  // The cleared window is left for the next question.
  EXPECT_EQ(WindowRows(console), (Rows{"", "", "", "", "", ""}));
}

TEST_F(FurtherResultsShown, EachPageAsItWaits) {
  WriteLine(console, "SIGNIFICANCE = 0.056220");
  std::vector<Rows> seen;
  // The hook runs before each key is read, while the page is still in the window.
  keys.beforeKey = [&](std::size_t) { seen.push_back(WindowRows(console)); };
  keys.Type("  ");
  ShowFurtherResults(session, NumberedLines(7), session.settings.confidencePercent);
  ASSERT_EQ(seen.size(), 2u);
  // The earlier result takes one of the six rows, the heading and the wait two more, which leaves
  // three lines; the cleared second page holds the other four.
  EXPECT_EQ(seen[0], (Rows{"SIGNIFICANCE = 0.056220", "FURTHER RESULTS", "LINE = 1", "LINE = 2", "LINE = 3",
                           "PAGE 1 OF 2"}));
  EXPECT_EQ(seen[1], (Rows{"FURTHER RESULTS", "LINE = 4", "LINE = 5", "LINE = 6", "LINE = 7", "PAGE 2 OF 2"}));
  EXPECT_TRUE(printer.paper.empty());
}

// The keys are named on the wait's row as far as the window holds them beside the widest
// page numbers.
TEST_F(FurtherResultsShown, TheWaitNamesItsKeysWhereTheWindowHoldsThem) {
  // The middle text is 33 characters long, yet 40 columns get the bare page numbers, since room is
  // kept for the widest ones. The longest text takes 63, too many for 50 columns.
  const std::vector<std::pair<int, std::string>> cases = {
      {40, "PAGE 1 OF 2"},
      {50, "PAGE 1 OF 2, SPACE: NEXT, Q: SKIP"},
      {70, "PAGE 1 OF 2, ENTER OR SPACE: NEXT PAGE, ESC OR Q: SKIP THE REST"},
  };
  for (const auto& [width, wait] : cases) {
    SetWindow(console, 1, 1, width, 6);
    std::string shown;
    // The hook refers to this round's string, so it is set anew before the round's key is read.
    keys.beforeKey = [&](std::size_t) { shown = WindowRows(console).back(); };
    keys.Type("q");
    ShowFurtherResults(session, NumberedLines(7), session.settings.confidencePercent);
    EXPECT_EQ(shown, wait) << width;
  }
}

TEST_F(FurtherResultsShown, EscOrQSkipsTheRest) {
  for (const std::string key : {"\x1b", "q", "Q"}) {
    ClearWindow(console);
    // The N has to be the next key read afterwards, which shows that no later page waited for one.
    keys.Type(key + "NOT READ");
    ShowFurtherResults(session, NumberedLines(40), session.settings.confidencePercent);
    EXPECT_EQ(keys.ReadKey(), (Key{Key::Character, U'N'})) << key;
    // Drops the rest of the typed text, so the next round starts with its own key.
    keys.DiscardKeys();
  }
}

TEST_F(FurtherResultsShown, InATranscriptTheLinesFollowWithoutWaits) {
  testbench::RecordedTranscript transcript;
  console.textSink = &transcript;
  ShowFurtherResults(session, NumberedLines(30), session.settings.confidencePercent);
  // With a text sink set, 30 lines pass through a six-row window without the screen being shown
  // once.
  EXPECT_EQ(keys.shows, 0);
  std::string expected = "FURTHER RESULTS\n";
  for (int i = 1; i <= 30; ++i) expected += "LINE = " + std::to_string(i) + "\n";
  expected += "\n";
  EXPECT_EQ(transcript.text, expected);
}

}  // namespace
}  // namespace korvo
