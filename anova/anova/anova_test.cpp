/*
 * Runs the whole program against scripted keys, a console, a printer and a drive held by a bench,
 * then compares the screen and the paper with fixed text. A test writes its data file first, runs
 * a script, and reads the results afterwards; a return of 0 means the program finished,
 * kStillWaiting that it wanted another key. One small worked example covers the keyboard, file and
 * printer paths. The other tests take the edges: wide figures, rounded counts, tables without an F
 * ratio, items large for their spread and totals beyond a column's limit.
 */
#include "anova/anova/anova.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/datafile/datafile.h"
#include "common/testing/memory_bytes.h"
#include "common/testing/program_bench.h"
#include "common/testing/temporary_drive.h"
#include "common/dialogue/title_screen.h"

namespace korvo {
namespace {

using testbench::DataLines;
using testbench::Answers;
using testbench::CrLfLines;
using testbench::RowText;

using Rows = std::vector<std::string>;

// Reaches row 18, the bottom line of the box, one row further than Results() reads; only its first
// row is compared.
constexpr Rect kResultsWindow{9, 6, 73, 18};

// The worked example: columns 1, 2, 3 and 4, 5, 6, 7.
const std::vector<real> kExample = {3, 2, 3, 4, 1, 2, 3, 4, 5, 6, 7};
// The same numbers as kExample without its leading 3, which only the file carries: the column
// count, both item counts, then the items of column 1 and of column 2.
const std::string kExampleKeys = Answers({"2", "3", "4", "1", "2", "3", "4", "5", "6", "7"});

// All counts are echoed before the first column. The sums of squares are of the raw items, not of
// their deviations: 1 + 4 + 9 = 14 and 16 + 25 + 36 + 49 = 126, which together make the A of 140
// below.
const std::string kExampleColumns =
    "NUMBER OF COLUMNS = 2\r\n"
    "NUMBER OF ITEMS IN COLUMN 1 = 3\r\n"
    "NUMBER OF ITEMS IN COLUMN 2 = 4\r\n"
    "COLUMN 1\r\n"
    "ITEM 1 =    1.00000\r\nITEM 2 =    2.00000\r\nITEM 3 =    3.00000\r\n"
    "COLUMN  1 MEAN =    2.00000\r\n"
    "COLUMN  1 SUM OF SQUARES =   14.00000\r\n"
    "COLUMN 2\r\n"
    "ITEM 1 =    4.00000\r\nITEM 2 =    5.00000\r\nITEM 3 =    6.00000\r\nITEM 4 =    7.00000\r\n"
    "COLUMN  2 MEAN =    5.50000\r\n"
    "COLUMN  2 SUM OF SQUARES =  126.00000\r\n";

// A = 140, B = 12 + 121 = 133, T = 28, N = 7, T*T / N = 112. F = 21 / 1.4 = 15 with 1 and 5
// degrees of freedom: z = 2.249632, P = 2.529873, Q = 0.5 / P^4 = 0.012206 (with 1 and 4 it
// would be 0.018941).
const Rows kExampleResults = {
    "SOURCE OF VARIATION     DF    SUM OF SQUARES     MEAN SQUARE",
    "BETWEEN GROUPS           1      21.0000            21.0000",
    "WITHIN GROUPS            5       7.0000             1.4000",
    "TOTAL                    6      28.0000",
    "F = 15.000000",
    "SIGNIFICANCE = 0.012206",
    "Press Enter to Continue....",
};

// The rows of kExampleResults as the printer gets them, without the closing prompt, which appears
// on the screen only. A change to one table belongs in the other too.
const std::string kExampleTable =
    "SOURCE OF VARIATION     DF    SUM OF SQUARES     MEAN SQUARE\r\n"
    "BETWEEN GROUPS           1      21.0000            21.0000\r\n"
    "WITHIN GROUPS            5       7.0000             1.4000\r\n"
    "TOTAL                    6      28.0000\r\n"
    "F = 15.000000\r\n"
    "SIGNIFICANCE = 0.012206\r\n";

// Kept apart from the gtest fixture so that a loop over cases can make a fresh bench for each one,
// with its own drive, screen and paper.
struct AnovaBench : testbench::ProgramBench {
  // Hides the base's Run and fixes the program under test, so tests pass only the keys.
  int Run(const std::string& script) { return ProgramBench::Run(RunAnova, script); }
  Rows Window() { return WrittenRows(); }
  // The results window down to its last written row: its own last row is the box's bottom line.
  Rows Results() {
    Rows rows = testbench::RowsOf(ScreenOf(console), {9, 6, 73, 17});
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }
  // The keys up to the columns: the printout answer, then the file answer.
  int RunFile(const std::string& name, const std::string& print = "n") {
    // The empty last answer is the Enter for the closing prompt; without it the run would end in
    // kStillWaiting instead of 0.
    return Run(Answers({print, "y", name, ""}));
  }
};

// gtest's Test has a private member Run of its own, so the plain name would be ambiguous between
// the two bases; the using declaration picks the bench's.
struct AnovaTest : ::testing::Test, AnovaBench {
  using AnovaBench::Run;
};

TEST_F(AnovaTest, TitleScreenWithItsBoxNotesAndTheDialogueWindowInside) {
  // With no keys at all the program stops at its first question, which leaves the complete title
  // screen to look at.
  EXPECT_EQ(Run(""), testbench::kStillWaiting);
  const Screen& screen = ScreenOf(console);
  // Rows come back without their trailing blanks, so the expected lines end at the frame's right
  // side and the rows outside the frame are empty strings.
  EXPECT_EQ(testbench::RowsOf(screen, {1, 1, kScreenColumns, kScreenRows}), (std::vector<std::string>{
      "",
      " ╔════════════════════════════════════════════════════════════════════════════╗",
      " ║                   Veltra One Way ANOVA Between Subjects                    ║",
      " ║                                                                            ║",
      " ║  ┌───────────────────────────────────────┐ Note:                           ║",
      " ║  │                                       │ One Way ANOVA Between Subjects  ║",
      " ║  │Do you want a printout (Y/N)           │ is the only type of ANOVA that  ║",
      " ║  │                                       │ allows unequal samples for each ║",
      " ║  │                                       │ experimental group.             ║",
      " ║  │                                       │                                 ║",
      " ║  │                                       │ Note:                           ║",
      " ║  │                                       │ A significance of .05 or less   ║",
      " ║  │                                       │ indicates  a  significant       ║",
      " ║  │                                       │ difference between groups.      ║",
      " ║  │                                       │                                 ║",
      " ║  │                                       │                                 ║",
      " ║  │                                       │                                 ║",
      " ║  │                                       │                                 ║",
      " ║  │                                       │                                 ║",
      " ║  │                                       │                                 ║",
      " ║  └───────────────────────────────────────┘                                 ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ╚════════════════════════════════════════════════════════════════════════════╝",
      "",
  }));
  // Cells are addressed by column, then row. The title has text colour 7 and the dialogue 15, both
  // on background 1.
  EXPECT_EQ(screen.At(22, 3), (Cell{U'V', 7, 1}));
  EXPECT_EQ(screen.At(6, 7), (Cell{U'D', 15, 1}));
  // The question stands in the window's second row, screen row 7, hence the empty row before it.
  EXPECT_EQ(Window(), (Rows{"", "Do you want a printout (Y/N)"}));
  EXPECT_EQ(console.window.left, 6);
  EXPECT_EQ(console.window.bottom, 20);
  EXPECT_EQ(console.window.right, 43);
}

TEST_F(AnovaTest, TheWorkedExampleFromTheKeyboardPrinted) {
  // Yes to the printout, no to the data file, then the numbers; the last Enter answers the closing
  // prompt and lets the run return 0.
  EXPECT_EQ(Run("y\rn\r" + kExampleKeys + "\r"), 0);
  EXPECT_EQ(printer.paper, "ONE WAY ANALYSIS OF VARIANCE\r\n" + kExampleColumns + kExampleTable);
  // Read after the program has returned: finishing leaves the table on the screen.
  EXPECT_EQ(Results(), kExampleResults);
  // The sums of squares in columns 32 to 39, the mean squares in 51 to 58 of the window.
  EXPECT_EQ(RowText(ScreenOf(console), 7, 8 + 32, 8 + 39), " 21.0000");
  EXPECT_EQ(RowText(ScreenOf(console), 8, 8 + 51, 8 + 58), "  1.4000");
  // Window column c is screen column 8 + c, and row 8 is the window's third, the within groups
  // row. Its degrees of freedom end in window column 26.
  EXPECT_EQ(RowText(ScreenOf(console), 8, 8 + 26, 8 + 26), "5");
  // Only the closing prompt, in the window's seventh row, is yellow (14); the significance line
  // above it keeps 15.
  EXPECT_EQ(ScreenOf(console).At(9, 12), (Cell{U'P', 14, 1}));
  EXPECT_EQ(ScreenOf(console).At(9, 11), (Cell{U'S', 15, 1}));
  // The yellow of the prompt must not stay behind as the console's text colour when the program
  // ends.
  EXPECT_EQ(console.textColor, 7);
}

TEST_F(AnovaTest, TheResultsScreenWithItsFrameBoxAndNotes) {
  // No Enter follows the last item, so the program is caught waiting at its closing prompt.
  EXPECT_EQ(Run("n\rn\r" + kExampleKeys), testbench::kStillWaiting);
  const Screen& screen = ScreenOf(console);
  EXPECT_EQ(RowText(screen, 1), "  ╔" + Repeat("═", 75) + "╗");
  // The frame's inside runs from column 4 to 78, 75 columns: 19 blanks, the 37 characters of the
  // name, 19 blanks.
  EXPECT_EQ(RowText(screen, 2), "  ║" + std::string(19, ' ') + "Veltra One Way ANOVA Between Subjects" +
                                    std::string(19, ' ') + "║");
  EXPECT_EQ(RowText(screen, 5), "  ║    ┌" + Repeat("─", 65) + "┐    ║");
  // The sides of the box must survive the table written between them, so no line may run into
  // column 8 or 74.
  for (int row = 6; row <= 17; ++row) {
    EXPECT_EQ(RowText(screen, row, 1, 8), "  ║    │") << row;
    EXPECT_EQ(RowText(screen, row, 74), "│    ║") << row;
  }
  // The box's bottom line shares row 18 with the results window's last row, so this fails if the
  // output reaches that row or scrolls the window.
  EXPECT_EQ(RowText(screen, 18), "  ║    └" + Repeat("─", 65) + "┘    ║");
  EXPECT_EQ(RowText(screen, 19, 1, 78), "  ║    Note:");
  EXPECT_EQ(RowText(screen, 20, 1, 78), "  ║    A significance value of .05 or less is generally considered to");
  EXPECT_EQ(RowText(screen, 21, 1, 78), "  ║    indicate a significant difference between experimental groups.");
  EXPECT_EQ(RowText(screen, 24), "  ╚" + Repeat("═", 75) + "╝");
  EXPECT_EQ(screen.At(23, 2), (Cell{U'V', 7, 1}));
  // A blank outside the frame still has the screen's colours: the background fills the margin as
  // well.
  EXPECT_EQ(screen.At(1, 1), (Cell{U' ', 15, 1}));
  EXPECT_EQ(testbench::RowsOf(screen, kResultsWindow)[0], kExampleResults[0]);
  // No printout: nothing reaches the printer, not even the heading.
  EXPECT_EQ(printer.paper, "");
}

TEST_F(AnovaTest, TheWorkedExampleFromADataFilePrintedWithItsName) {
  drive.Write("ANOVA.DAT", DataLines(kExample));
  Rows atPrompt;
  keys.beforeKey = [&](std::size_t read) {
    // Four keys, y, Enter, y and Enter, have been read when the program waits for the first letter
    // of the name, so the window then shows the prompt alone.
    if (read == 4) atPrompt = Window();
  };
  EXPECT_EQ(RunFile("ANOVA.DAT", "y"), 0);
  // The window is cleared before the prompt.
  EXPECT_EQ(atPrompt, (Rows{"Enter name of data file:"}));
  // On paper the prompt is in capitals with the name behind it, between the heading and the column
  // counts.
  EXPECT_EQ(printer.paper, "ONE WAY ANALYSIS OF VARIANCE\r\nENTER NAME OF DATA FILE: ANOVA.DAT\r\n" + kExampleColumns +
                               kExampleTable);
  EXPECT_EQ(Results(), kExampleResults);
}

TEST_F(AnovaTest, AFileThatDoesNotOpenIsAskedForAgainBelowTheMessage) {
  drive.Write("ANOVA.DAT", DataLines(kExample));
  // A bare Enter stands between the refused name and the next one, and the printout and file
  // questions are not asked again. With no Enter at the end the run is left at its closing prompt.
  EXPECT_EQ(Run(Answers({"n", "y", "NONE.DAT", "", "ANOVA.DAT"})), testbench::kStillWaiting);
  EXPECT_EQ(keys.bells, 1);
  EXPECT_EQ(Results(), kExampleResults);
}

TEST_F(AnovaTest, ColumnTenAndASumOfSquaresBeyondEightCharacters) {
  // Column i holds 10i and 10i + 2: means 10i + 1, SSW = 10 * 2 = 20 with 10 degrees of
  // freedom, SSB = 2 * 100 * 82.5 = 16500 with 9; F = (16500 / 9) / 2 = 916.666667.
  std::vector<real> file = {4, 10};
  // A file gives all the column counts before any item, so the ten 2s go in first and the items in
  // a second loop.
  for (int column = 1; column <= 10; ++column) file.push_back(2);
  for (int column = 1; column <= 10; ++column) {
    file.push_back(10 * column);
    file.push_back(10 * column + 2);
  }
  drive.Write("TEN.DAT", DataLines(file));
  EXPECT_EQ(RunFile("TEN.DAT", "y"), 0);
  EXPECT_NE(printer.paper.find("NUMBER OF ITEMS IN COLUMN 10 = 2\r\nCOLUMN 1\r\n"), std::string::npos);
  // 100 * 100 + 102 * 102 = 20404. The column number now fills both places that hold a blank and a
  // digit for columns 1 to 9.
  EXPECT_NE(printer.paper.find("COLUMN 10\r\nITEM 1 =  100.00000\r\nITEM 2 =  102.00000\r\n"
                               "COLUMN 10 MEAN =  101.00000\r\n"
                               "COLUMN 10 SUM OF SQUARES = 20404.00000\r\n"),
            std::string::npos);
  EXPECT_EQ(Results(), (Rows{"SOURCE OF VARIATION     DF    SUM OF SQUARES     MEAN SQUARE",
                            "BETWEEN GROUPS           9     16500.0000           1833.3333",
                            "WITHIN GROUPS           10      20.0000             2.0000",
                            "TOTAL                   19     16520.0000",
                            "F = 916.666667", "SIGNIFICANCE = 0.000001", "Press Enter to Continue...."}));
}

TEST_F(AnovaTest, FileCountsAreRoundedHalvesAwayFromZero) {
  // The counts become 2 columns of 3 and 2 items, so the columns are 1, 2, 3 and 4, 6. Rounding
  // halves to even would turn 2.5 into 2 and make the second column 3, 4 with a mean of 3.5; the
  // mean of 5 checked below rules that out.
  drive.Write("HALF.DAT", CrLfLines({"3", "2.4", "2.5", "2.4", "1", "2", "3", "4", "6"}));
  EXPECT_EQ(RunFile("HALF.DAT", "y"), 0);
  EXPECT_NE(printer.paper.find("NUMBER OF COLUMNS = 2\r\nNUMBER OF ITEMS IN COLUMN 1 = 3\r\n"
                               "NUMBER OF ITEMS IN COLUMN 2 = 2\r\n"),
            std::string::npos);
  EXPECT_NE(printer.paper.find("COLUMN  2 MEAN =    5.00000\r\n"), std::string::npos);
}

// The results hold the whole window, header and closing prompt included; the description is
// printed when a case fails, since the cases share one loop.
struct DegenerateCase {
  const char* what;
  std::string file;
  Rows results;
};

// With 2 items in 2 columns there are 2 - 2 = 0 degrees of freedom within groups, so that row has
// no mean square. Constant columns keep 3 degrees of freedom but give a divisor of 0. Equal means
// are the contrast: 0 / 3.3333 is a proper F of 0, with a significance of 1.
TEST_F(AnovaTest, TablesWithoutARatioSayWhyInPlaceOfTheFLine) {
  const std::string header = "SOURCE OF VARIATION     DF    SUM OF SQUARES     MEAN SQUARE";
  const std::vector<DegenerateCase> cases = {
      {"one item per column", CrLfLines({"3", "2", "1", "1", "4", "6"}),
       {header, "BETWEEN GROUPS           1       2.0000             2.0000", "WITHIN GROUPS            0       0.0000",
        "TOTAL                    1       2.0000", "F CANNOT BE FORMED, NO DEGREES OF FREEDOM WITHIN GROUPS",
        "Press Enter to Continue...."}},
      // 12.1 three times leaves A - B a rounding error above 0; the items say it is 0.
      {"every column constant", CrLfLines({"3", "2", "3", "2", "12.1", "12.1", "12.1", "3", "3"}),
       {header, "BETWEEN GROUPS           1      99.3720            99.3720",
        "WITHIN GROUPS            3       0.0000             0.0000",
        "TOTAL                    4      99.3720", "F CANNOT BE FORMED, THE WITHIN GROUPS SUM OF SQUARES IS 0",
        "Press Enter to Continue...."}},
      {"equal means", CrLfLines({"3", "2", "3", "2", "1", "2", "3", "0", "4"}),
       {header, "BETWEEN GROUPS           1       0.0000             0.0000",
        "WITHIN GROUPS            3      10.0000             3.3333",
        "TOTAL                    4      10.0000", "F = 0.000000", "SIGNIFICANCE = 1.000000",
        "Press Enter to Continue...."}},
  };
  for (const DegenerateCase& c : cases) {
    AnovaBench bench;
    bench.drive.Write("EDGE.DAT", c.file);
    EXPECT_EQ(bench.RunFile("EDGE.DAT"), 0) << c.what;
    EXPECT_EQ(bench.Results(), c.results) << c.what;
  }
}

// Shifting every item by the same amount must not change the table. Without the 1e8, the first
// case is 2, 1, 2 and 0.25, 1, whose squares about their means add up to 0.6667 + 0.2813 = 0.9479.
// Squares near 1e16 cannot show that in a double, where neighbouring values are 2 apart.
TEST_F(AnovaTest, ItemsLargeForTheirSpreadGiveTheTableOfTheExactSums) {
  struct Case {
    const char* what;
    std::string file;
    Rows rows;  // the table's rows, the header left out
  };
  const std::vector<Case> cases = {
      // Near 1e8 the raw sums would leave A - B at -8 where it is 0.9479 (exactly 91/96).
      {"items of 1e8",
       CrLfLines({"3", "2", "3", "2", "100000002", "100000001", "100000002", "100000000.25", "100000001"}),
       {"BETWEEN GROUPS           1       1.3021             1.3021", "WITHIN GROUPS            3       0.9479             0.3160",
        "TOTAL                    4       2.2500", "F = 4.120879", "SIGNIFICANCE = 0.134821"}},
      // B - T*T / N would be 0.0029 where it is 0.0021 (1/480).
      {"items of 1e6 with a small difference of means",
       CrLfLines({"3", "2", "2", "3", "1000000.25", "1000000", "1000000.5", "1000000", "1000000"}),
       {"BETWEEN GROUPS           1       0.0021             0.0021", "WITHIN GROUPS            3       0.1979             0.0660",
        "TOTAL                    4       0.2000", "F = 0.031579", "SIGNIFICANCE = 0.863540"}},
      // Equal means in another split than the columns' own: nothing between the groups.
      {"equal means of decimals", CrLfLines({"3", "2", "3", "3", "0.1", "0.2", "0.3", "0.3", "0.2", "0.1"}),
       {"BETWEEN GROUPS           1       0.0000             0.0000", "WITHIN GROUPS            4       0.0400             0.0100",
        "TOTAL                    5       0.0400", "F = 0.000000", "SIGNIFICANCE = 1.000000"}},
  };
  for (const Case& c : cases) {
    AnovaBench bench;
    bench.drive.Write("NEAR.DAT", c.file);
    EXPECT_EQ(bench.RunFile("NEAR.DAT", "y"), 0) << c.what;
    Rows expected = {"SOURCE OF VARIATION     DF    SUM OF SQUARES     MEAN SQUARE"};
    expected.insert(expected.end(), c.rows.begin(), c.rows.end());
    std::string paper;
    for (const std::string& line : expected) paper += line + "\r\n";
    // Added only after the paper text has been put together, because the prompt goes to the screen
    // but not to the printer.
    expected.push_back("Press Enter to Continue....");
    EXPECT_EQ(bench.Results(), expected) << c.what;
    // The heading, file name and echoed columns come earlier on the paper, so only its end is
    // compared.
    EXPECT_TRUE(bench.printer.paper.ends_with(paper)) << c.what;
  }
}

// Each column is within the limit of 32767 items but their total of 60000 is not, so a total kept
// in a signed 16-bit integer would spoil the degrees of freedom.
TEST_F(AnovaTest, MoreItemsThanACountHoldsKeepTheirDegreesOfFreedom) {
  // Three columns of 20000 items: 1, 3, 1, 3, ..., then 2, 4, ... and 3, 5, ...: means 2, 3, 4,
  // SSB = 20000 * 2 = 40000 with 2, SSW = 60000 with 59997; F = 20000 / (60000 / 59997).
  std::string file = "4\r\n3\r\n20000\r\n20000\r\n20000\r\n";
  for (int column = 0; column < 3; ++column) {
    // Items alternate between 1 and 3 plus the column's index, so each lies exactly 1 from its
    // column's mean and adds 1 to the sum of squares within groups.
    for (int item = 0; item < 20000; ++item) file += std::to_string(1 + column + 2 * (item % 2)) + "\r\n";
  }
  drive.Write("BIG.DAT", file);
  EXPECT_EQ(RunFile("BIG.DAT"), 0);
  // 59997 overflows its three places and moves the rest of its row two columns right. The mean
  // square is 60000 / 59997 = 1.00005, shown as 1.0001, while F is formed from the unrounded value
  // and comes to 19999.
  EXPECT_EQ(Results(), (Rows{"SOURCE OF VARIATION     DF    SUM OF SQUARES     MEAN SQUARE",
                            "BETWEEN GROUPS           2     40000.0000           20000.0000",
                            "WITHIN GROUPS          59997     60000.0000             1.0001",
                            "TOTAL                  59999     100000.0000",
                            "F = 19999.000000", "SIGNIFICANCE = 0.000000", "Press Enter to Continue...."}));
}

}  // namespace
}  // namespace korvo
