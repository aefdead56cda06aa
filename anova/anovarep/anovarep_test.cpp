/*
 * Runs the whole repeated-measures program against a scripted keyboard and compares the screen,
 * the dialogue window and the printed paper with exact texts. A script that ends while the program
 * still asks gives kStillWaiting; one that also answers the closing prompt gives 0. Tests of a
 * single run use the fixture's own bench, while the tests that loop over cases make a new
 * AnovarepBench for each, so that nothing of an earlier run is left in the window. The expected
 * figures are worked out by hand in the comments.
 */
#include "anova/anovarep/anovarep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/program_bench.h"
#include "common/testing/temporary_drive.h"
#include "common/dialogue/title_screen.h"

namespace korvo {
namespace {

using testbench::Answers;
using testbench::CrLfLines;
using testbench::RowText;

using Rows = std::vector<std::string>;

// The heading of the results table, which is the first row of the window once the results are
// shown.
constexpr std::string_view kHeader = "SOURCE OF VARIATION     DF    SUM OF SQUARES     MEAN SQUARE";

// Kept apart from the gtest fixture so that a test can make further benches of its own inside a
// loop.
struct AnovarepBench : testbench::ProgramBench {
  int Run(const std::string& script) { return ProgramBench::Run(RunAnovarep, script); }
  Rows Window() { return WrittenRows(); }
  // Answers a whole run from a file: the printing question, yes to disk entry, the file's name,
  // and an empty answer for the closing prompt. Without that last answer the run would end in
  // kStillWaiting and not in 0.
  int RunFile(const std::string& name, const std::string& print = "n") {
    return Run(Answers({print, "y", name, ""}));
  }
};

// Both bases have a member named Run, as gtest's Test declares a private one. The using
// declaration picks the bench's, without which a call to Run in a test would be ambiguous.
struct AnovarepTest : ::testing::Test, AnovarepBench {
  using AnovarepBench::Run;
};

TEST_F(AnovarepTest, TitleScreenWithItsBoxAndNoteAndTheDialogueWindowInside) {
  // With no keys at all the program draws its title and stops at the first question, which is the
  // state the screen is compared in.
  EXPECT_EQ(Run(""), testbench::kStillWaiting);
  const Screen& screen = ScreenOf(console);
  EXPECT_EQ(testbench::RowsOf(screen, {1, 1, kScreenColumns, kScreenRows}), (std::vector<std::string>{
      " ╔════════════════════════════════════════════════════════════════════════════╗",
      " ║            Veltra Scientific Co. One Way ANOVA With Repetition             ║",
      " ║                                                                            ║",
      " ║ ┌────────────────────────────────────────────────────────────────────────┐ ║",
      " ║ │                                                                        │ ║",
      " ║ │Do you want a printed report (Y/N)                                      │ ║",
      " ║ │                                                                        │ ║",
      " ║ │                                                                        │ ║",
      " ║ │                                                                        │ ║",
      " ║ │                                                                        │ ║",
      " ║ │                                                                        │ ║",
      " ║ │                                                                        │ ║",
      " ║ │                                                                        │ ║",
      " ║ │                                                                        │ ║",
      " ║ │                                                                        │ ║",
      " ║ │                                                                        │ ║",
      " ║ │                                                                        │ ║",
      " ║ └────────────────────────────────────────────────────────────────────────┘ ║",
      " ║  Note:                                                                     ║",
      " ║  A significance value of .05 or less is generally considered to indicate   ║",
      " ║  a significant difference.                                                 ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ╚════════════════════════════════════════════════════════════════════════════╝",
      "",
  }));
  // Positions are column, then row, counted from 1 over the whole screen. The title's text and the
  // dialogue's differ in their first attribute, 7 against 15.
  EXPECT_EQ(screen.At(15, 2), (Cell{U'V', 7, 1}));
  EXPECT_EQ(screen.At(5, 6), (Cell{U'D', 15, 1}));
  EXPECT_EQ(Window(), (Rows{"", "Do you want a printed report (Y/N)"}));
  // The question is 35 characters long with its closing blank, so the cursor waits in column 36.
  EXPECT_EQ(WindowColumn(console), 36);
}

TEST_F(AnovarepTest, TheWorkedExampleFromTheKeyboardPrintedWithTheSubjectsRowFirst) {
  // T1 = 6, T2 = 12, Q1 = 14, Q2 = 56, subject totals 3, 6, 9: A = 70, B = 60, T = 18, U = 63,
  // T*T / N = 54. F = 6 / 0.5 = 12 with 1 and 2: z = 1.455733 with the correction for a
  // denominator of 2, P = 1.619435, Q = 0.5 / P^4 = 0.072697 (with 1 and 4 it would be 0.026455).
  EXPECT_EQ(Run("y\rn\r" + Answers({"2", "3", "1", "2", "3", "2", "4", "6", ""})), 0);
  // The rows follow from the sums above: between groups 60 - 54 = 6, subjects 63 - 54 = 9, total
  // 70 - 54 = 16, which leaves 16 - 6 - 9 = 1 within groups. The residual has (2 - 1) * (3 - 1) =
  // 2 degrees of freedom, hence its mean square of 0.50.
  EXPECT_EQ(Window(), (Rows{std::string(kHeader),
                            "BETWEEN GROUPS           1         6.00               6.00",
                            "WITHIN GROUPS            2         1.00               0.50",
                            "WITHIN SUBJECTS          2         9.00               4.50",
                            "TOTAL                    5        16.00",
                            "F = 12.000000",
                            "SIGNIFICANCE = 0.072697",
                            "",
                            "Press enter to continue...."}));
  // The closing line has its line end, and Enter echoes one more.
  EXPECT_EQ(WindowRow(console), 11);
  // The window begins at column 5 and row 5 of the screen, so its ninth row, the closing prompt,
  // is row 13 there.
  EXPECT_EQ(ScreenOf(console).At(5, 13), (Cell{U'P', 15, 1}));
  // The paper has the items and the summaries as well as the table, but neither the questions
  // about printing and disk entry nor the closing prompt.
  EXPECT_EQ(printer.paper,
            "ONE WAY ANALYSIS OF VARIANCE WITH REPEATED MEASURES\r\n"
            "NUMBER OF COLUMNS = 2\r\n"
            "NUMBER OF ITEMS IN EACH COLUMN  = 3\r\n"
            "COLUMN 1\r\n"
            "ITEM 1 =    1.00000\r\nITEM 2 =    2.00000\r\nITEM 3 =    3.00000\r\n"
            "COLUMN  1 MEAN =    2.00000\r\n"
            "COLUMN 1 SUM OF SQUARES =   14.00000\r\n"
            "COLUMN 2\r\n"
            "ITEM 1 =    2.00000\r\nITEM 2 =    4.00000\r\nITEM 3 =    6.00000\r\n"
            "COLUMN  2 MEAN =    4.00000\r\n"
            "COLUMN 2 SUM OF SQUARES =   56.00000\r\n"
            "SOURCE OF VARIATION     DF    SUM OF SQUARES     MEAN SQUARE\r\n"
            "BETWEEN GROUPS           1         6.00               6.00\r\n"
            "WITHIN SUBJECTS          2         9.00               4.50\r\n"
            "WITHIN GROUPS            2         1.00               0.50\r\n"
            "TOTAL                    5        16.00\r\n"
            "F = 12.000000\r\n"
            "SIGNIFICANCE = 0.072697\r\n");
}

TEST_F(AnovarepTest, TheItemsAreTypedColumnAfterColumnUnderOneCount) {
  // The number of items is asked for once, though there are two columns. Three of the four items
  // are given, so the run stops at the second item of column 2, after the first column's summary:
  // mean 3 / 2 = 1.5 and sum of squares 1 + 4 = 5.
  EXPECT_EQ(Run("n\rn\r" + Answers({"2", "2", "1", "2", "3"})), testbench::kStillWaiting);
  EXPECT_EQ(Window(), (Rows{"", "Do you want a printed report (Y/N) n", "Do you want disk entry? (Y/N) n",
                            "NUMBER OF COLUMNS = 2", "NUMBER OF ITEMS IN EACH COLUMN  = 2", "COLUMN 1", "ITEM 1 = 1",
                            "ITEM 2 = 2", "COLUMN  1 MEAN =    1.50000", "COLUMN 1 SUM OF SQUARES =    5.00000",
                            "COLUMN 2", "ITEM 1 = 3", "ITEM 2 ="}));
}

TEST_F(AnovarepTest, AFileIsReadWithTheLastCountForEveryColumn) {
  // The header announces 3 and 5 items: two columns of 5, 1 to 5 and 2 to 10. A = 275, B = 225,
  // T = 45, U = 247.5, T*T / N = 202.5; F = 22.5 / 1.25 = 18 with 1 and 4.
  drive.Write("FIVE.DAT", CrLfLines({"3", "2", "3", "5", "1", "2", "3", "4", "5", "2", "4", "6", "8", "10"}));
  Rows atPrompt;
  // The two answers before the name take four keys, each letter with its Enter. With four read,
  // the window shows the prompt before the first letter of the name is echoed. The rows are copied
  // at that moment because the results later replace them.
  keys.beforeKey = [&](std::size_t read) {
    if (read == 4) atPrompt = Window();
  };
  EXPECT_EQ(RunFile("FIVE.DAT", "y"), 0);
  // The window is not cleared before the prompt.
  EXPECT_EQ(atPrompt, (Rows{"", "Do you want a printed report (Y/N) y", "Do you want disk entry? (Y/N) y",
                            "Enter name of data file:"}));
  // Between groups is 225 - 202.5 = 22.5, subjects 247.5 - 202.5 = 45 and the total 275 - 202.5 =
  // 72.5. The residual is what remains, 5, and over 4 degrees of freedom it gives 1.25.
  EXPECT_EQ(printer.paper,
            "ONE WAY ANALYSIS OF VARIANCE WITH REPEATED MEASURES\r\n"
            "ENTER NAME OF DATA FILEFIVE.DAT\r\n"
            "NUMBER OF COLUMNS = 2\r\n"
            "NUMBER OF ITEMS IN EACH COLUMN  = 5\r\n"
            "COLUMN 1\r\n"
            "ITEM 1 =    1.00000\r\nITEM 2 =    2.00000\r\nITEM 3 =    3.00000\r\nITEM 4 =    4.00000\r\n"
            "ITEM 5 =    5.00000\r\n"
            "COLUMN  1 MEAN =    3.00000\r\n"
            "COLUMN 1 SUM OF SQUARES =   55.00000\r\n"
            "COLUMN 2\r\n"
            "ITEM 1 =    2.00000\r\nITEM 2 =    4.00000\r\nITEM 3 =    6.00000\r\nITEM 4 =    8.00000\r\n"
            "ITEM 5 =   10.00000\r\n"
            "COLUMN  2 MEAN =    6.00000\r\n"
            "COLUMN 2 SUM OF SQUARES =  220.00000\r\n"
            "SOURCE OF VARIATION     DF    SUM OF SQUARES     MEAN SQUARE\r\n"
            "BETWEEN GROUPS           1        22.50              22.50\r\n"
            "WITHIN SUBJECTS          4        45.00              11.25\r\n"
            "WITHIN GROUPS            4         5.00               1.25\r\n"
            "TOTAL                    9        72.50\r\n"
            "F = 18.000000\r\n"
            "SIGNIFICANCE = 0.014391\r\n");
}

TEST_F(AnovarepTest, ColumnTenInTheSummaryLines) {
  // Ten is the most columns the program accepts. Column c holds c and 3c, so the last one holds 10
  // and 30, with mean 20 and sum of squares 100 + 900 = 1000.
  std::string keys = Answers({"10", "2"});
  for (int column = 1; column <= 10; ++column) keys += Answers({std::to_string(column), std::to_string(3 * column)});
  EXPECT_EQ(Run("y\rn\r" + keys), testbench::kStillWaiting);
  // The second digit takes the place of a blank in the summary lines: "COLUMN  1 MEAN" becomes
  // "COLUMN 10 MEAN", and "COLUMN 1 SUM" becomes "COLUMN10 SUM". The heading above the items keeps
  // its blank.
  EXPECT_NE(printer.paper.find("COLUMN 10\r\nITEM 1 =   10.00000\r\nITEM 2 =   30.00000\r\n"
                               "COLUMN 10 MEAN =   20.00000\r\n"
                               "COLUMN10 SUM OF SQUARES = 1000.00000\r\n"),
            std::string::npos);
}

TEST_F(AnovarepTest, TheCountsBeforeTheLastAreNeitherUsedNorChecked) {
  // The counts are -5, 1e9 and 3. The first two lie outside the accepted 1 to 650, so the run
  // could not finish if they were checked; the 3 holds for all three columns.
  drive.Write("ODD.DAT", CrLfLines({"4", "3", "-5", "1e9", "3", "1", "2", "3", "2", "4", "6", "3", "6", "9"}));
  EXPECT_EQ(RunFile("ODD.DAT"), 0);
  // The row below the heading. The column means are 2, 4 and 6 around 4, so the sum of squares is
  // 3 * (4 + 0 + 4) = 24, and over 2 degrees of freedom 12.
  EXPECT_EQ(Window()[1], "BETWEEN GROUPS           2        24.00              12.00");
}

// REPEAT.DAT (F = 5.571429) in tenths, plus 1e12 in a file (reals are 1.2e-4 apart there)
// and plus 1e9 typed (an item takes 12 characters): the terms of the subjects and the
// residual formed from the items' digits keep its F.
TEST_F(AnovarepTest, ItemsLargeForTheirTenthsGiveTheFOfTheirDigitsTypedAndFromAFile) {
  // Three columns of four items, column after column: 0.3 to 0.9, then 0.5 to 1.0, then 0.4 to
  // 1.2.
  const std::vector<long> tenths = {3, 5, 7, 9, 5, 6, 9, 10, 4, 8, 8, 12};
  // Puts the text together from whole numbers, so that no rounding of a real gets into the digits:
  // 1000000000 with 12 tenths gives "1000000001.2".
  auto item = [](long constant, long tenth) {
    return std::to_string(constant + tenth / 10) + "." + std::to_string(tenth % 10);
  };
  std::string typed = "n\rn\r3\r4\r";
  std::string file = CrLfLines({"4", "3", "4", "4", "4"});
  for (long tenth : tenths) {
    typed += item(1000000000, tenth) + "\r";
    file += item(1000000000000, tenth) + "\r\n";
  }
  // SSB = 0.0867, residual 0.0467, subjects 0.6433, total 0.7767 (REPEAT.DAT's / 100).
  const Rows expected = {std::string(kHeader),
                         "BETWEEN GROUPS           2         0.09               0.04",
                         "WITHIN GROUPS            6         0.05               0.01",
                         "WITHIN SUBJECTS          3         0.64               0.21",
                         "TOTAL                   11         0.78",
                         "F = 5.571429",
                         "SIGNIFICANCE = 0.042915",
                         "",
                         "Press enter to continue...."};
  // The same expected rows serve both ways of entry. The typed script still lacks the Enter for
  // the closing prompt, which is added here; the other script reads the file.
  for (const std::string& keys : {typed + "\r", Answers({"n", "y", "REPEAT.DAT", ""})}) {
    AnovarepBench bench;
    bench.drive.Write("REPEAT.DAT", file);
    EXPECT_EQ(bench.Run(keys), 0) << keys;
    EXPECT_EQ(bench.Window(), expected) << keys;
  }
}

TEST_F(AnovarepTest, TablesWithoutARatioSayWhyInPlaceOfTheFLine) {
  // The results leave out the heading, the empty row and the closing prompt, which are the same in
  // every case and are added in the loop.
  struct Case {
    const char* what;
    std::string file;
    Rows results;
  };
  // With one item per column the residual has (2 - 1) * (1 - 1) = 0 degrees of freedom, so its row
  // and the subjects' row show no mean square. With equal means every subject's total is 4, so the
  // subjects' sum of squares is 0 and the whole variation of 4 is residual; F is then a true 0
  // with significance 1, not a missing ratio.
  const std::vector<Case> cases = {
      {"one item per column", CrLfLines({"3", "2", "1", "1", "4", "6"}),
       {"BETWEEN GROUPS           1         2.00               2.00", "WITHIN GROUPS            0         0.00",
        "WITHIN SUBJECTS          0         0.00", "TOTAL                    1         2.00",
        "F CANNOT BE FORMED, NO DEGREES OF FREEDOM WITHIN GROUPS"}},
      // The second column is the first plus 1, subject by subject: no residual.
      {"additive columns", CrLfLines({"3", "2", "3", "3", "1.1", "2.2", "3.3", "2.1", "3.2", "4.3"}),
       {"BETWEEN GROUPS           1         1.50               1.50",
        "WITHIN GROUPS            2         0.00               0.00",
        "WITHIN SUBJECTS          2         4.84               2.42", "TOTAL                    5         6.34",
        "F CANNOT BE FORMED, THE WITHIN GROUPS SUM OF SQUARES IS 0"}},
      {"equal means", CrLfLines({"3", "2", "3", "3", "1", "2", "3", "3", "2", "1"}),
       {"BETWEEN GROUPS           1         0.00               0.00",
        "WITHIN GROUPS            2         4.00               2.00",
        "WITHIN SUBJECTS          2         0.00               0.00", "TOTAL                    5         4.00",
        "F = 0.000000", "SIGNIFICANCE = 1.000000"}},
      // Near 1e7 the raw sum of squares A, 6e14, holds only eighths: the residual is 0.0208
      // (1/48), F exactly 529.
      {"items of 1e7",
       CrLfLines({"3", "2", "3", "3", "10000000", "10000002", "10000000.25", "10000002", "10000004", "10000002"}),
       {"BETWEEN GROUPS           1         5.51               5.51",
        "WITHIN GROUPS            2         0.02               0.01",
        "WITHIN SUBJECTS          2         5.02               2.51", "TOTAL                    5        10.55",
        "F = 529.000000", "SIGNIFICANCE = 0.001377"}},
  };
  for (const Case& c : cases) {
    // A new bench for each case, with its own drive, so every run finds its own EDGE.DAT and an
    // unused window.
    AnovarepBench bench;
    bench.drive.Write("EDGE.DAT", c.file);
    EXPECT_EQ(bench.RunFile("EDGE.DAT"), 0) << c.what;
    Rows expected = {std::string(kHeader)};
    expected.insert(expected.end(), c.results.begin(), c.results.end());
    expected.insert(expected.end(), {"", "Press enter to continue...."});
    EXPECT_EQ(bench.Window(), expected) << c.what;
  }
}

}  // namespace
}  // namespace korvo
