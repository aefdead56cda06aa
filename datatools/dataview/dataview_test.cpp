#include "datatools/dataview/dataview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "common/dialogue/title_screen.h"
#include "common/ending/ending.h"
#include "common/testing/memory_bytes.h"
#include "common/testing/program_bench.h"

namespace korvo {
namespace {

using testbench::Answers;
using testbench::CrLfLines;
using testbench::DataLines;
using testbench::RowsOf;
using testbench::RowText;
using Rows = std::vector<std::string>;

constexpr Rect kViewWindow{4, 3, 77, 24};

// The walk-through's merged file: machine 1's weights with 124 typed for 12.4, machine 2's.
const std::string kBoth = DataLines({3, 2, 5, 3, 12.1, 12.4, 124, 12.3, 12.2, 11.8, 11.9, 12});

struct DataviewBench : testbench::ProgramBench {
  // DATA.DAT holds `file`; the answers are the printout's and the file's name, then `more`.
  int View(const std::string& file, const std::string& more = "", const std::string& print = "n") {
    drive.Write("DATA.DAT", file);
    typed = Answers({print, "DATA.DAT"}) + more;
    const int exitCode = Run(RunDataview, typed);
    EXPECT_EQ(drive.Read("DATA.DAT"), file);
    EXPECT_EQ(drive.Names(), std::vector<std::string>{"DATA.DAT"});
    return exitCode;
  }
  // The view's window, every row of it, the last blanks of each row left out.
  Rows View() const { return RowsOf(console.screen, kViewWindow); }
  // Records the view's window whenever the program waits for a key.
  void WatchEachWait() {
    keys.beforeKey = [this](std::size_t read) {
      if (read == 0 || typed[read - 1] == '\r') waits.push_back(View());
    };
  }
  std::string typed;
  std::vector<Rows> waits;
};

Rows Blank(int count) { return Rows(static_cast<std::size_t>(count), ""); }

Rows Joined(std::initializer_list<Rows> parts) {
  Rows rows;
  for (const Rows& part : parts) rows.insert(rows.end(), part.begin(), part.end());
  return rows;
}

const Rows kBothTable = {
    "DATA FILE DATA.DAT, COLUMNS 1 TO 2 OF 2",
    "COLUMN ITEMS        MEAN     STD DEV       LEAST      MEDIAN    GREATEST",
    "     1     5    34.60000    49.97624    12.10000    12.30000   124.00000",
    "     2     3    11.90000     0.10000    11.80000    11.90000    12.00000",
    "",
};

TEST(Dataview, TitleScreenWithItsHelpBoxAndTheQuestionInTheWindow) {
  DataviewBench bench;
  EXPECT_EQ(bench.Run(RunDataview), testbench::kStillWaiting);
  const Screen& screen = bench.console.screen;
  EXPECT_EQ(RowText(screen, 2), " ╔" + Repeat("═", 76) + "╗");
  EXPECT_EQ(RowText(screen, 3), " ║" + std::string(19, ' ') + "Veltra Scientific Co. - Data File View" +
                                    std::string(19, ' ') + "║");
  EXPECT_EQ(RowsOf(screen, {49, 19, 80, 23}), (Rows{
                                                  "│Example: 12.1 12.4 124     │ ║",
                                                  "│12.3 12.2 as column 1:     │ ║",
                                                  "│COLUMN 1 ITEM 3 = 124.00000│ ║",
                                                  "└───────────────────────────┘ ║",
                                                  "                              ║",
                                              }));
  EXPECT_EQ(RowText(screen, 24), " ╚" + Repeat("═", 76) + "╝");
  EXPECT_EQ(screen.At(49, 5), (Cell{U'┌', 7, 1}));
  EXPECT_EQ(bench.WrittenRows(), (Rows{"", "Do you want a printout? (Y/N)"}));
}

// Column 1's 124 stretches the common scale to itself, so that both boxes shrink to a cell
// at its left end and the 124 stands alone at its right.
TEST(Dataview, TheWalkThroughsFileNamesItsMistypedItemOnScreenAndPaper) {
  DataviewBench bench;
  bench.WatchEachWait();
  EXPECT_EQ(bench.View(kBoth, Answers({""}), "y"), 0);
  ASSERT_EQ(bench.waits.size(), 3u);
  EXPECT_EQ(bench.waits[2], Joined({kBothTable,
                                  {
                                      "        ┬",
                                      "     1  │                                                               *",
                                      "        ┴",
                                      "        ┬",
                                      "     2  │",
                                      "        ┴",
                                      "        └───────────────────────────────────────────────────────────────┘",
                                      "        11.80000                                                124.00000",
                                      "",
                                      "COLUMN 1 ITEM 3 = 124.00000",
                                  },
                                  Blank(6),
                                  {"Press Enter to end"}}));
  EXPECT_EQ(bench.printer.paper, CrLfLines({
                                     "DATA FILE VIEW",
                                     "DATA FILE DATA.DAT, COLUMNS 1 TO 2 OF 2",
                                     "COLUMN ITEMS        MEAN     STD DEV       LEAST      MEDIAN    GREATEST",
                                     "     1     5    34.60000    49.97624    12.10000    12.30000   124.00000",
                                     "     2     3    11.90000     0.10000    11.80000    11.90000    12.00000",
                                     "",
                                     "        +",
                                     "     1  |                                                               *",
                                     "        +",
                                     "        +",
                                     "     2  |",
                                     "        +",
                                     "        +---------------------------------------------------------------+",
                                     "        11.80000                                                124.00000",
                                     "",
                                     "COLUMN 1 ITEM 3 = 124.00000",
                                 }));
}

// Once the 124 is corrected the two machines' boxes fill the scale, and apart: 0.6 over
// 64 cells. Column 1: whisker from 12.1 (cell 32), fourths 12.2 (43) and 12.4 (64), median
// 12.3 (53). Column 2: whiskers 11.8 (0) and 12 (21), fourths 11.85 (5) and 11.95 (16),
// median 11.9 (11).
TEST(Dataview, CorrectedTheTwoMachinesBoxesStandApart) {
  DataviewBench bench;
  bench.View(DataLines({3, 2, 5, 3, 12.1, 12.4, 12.4, 12.3, 12.2, 11.8, 11.9, 12}));
  const Rows view = bench.View();
  EXPECT_EQ(Rows(view.begin() + 5, view.begin() + 15),
            (Rows{
                "                                                   ┌─────────┬──────────┐",
                "     1                                  ├──────────┤         │          │",
                "                                                   └─────────┴──────────┘",
                "             ┌─────┬────┐",
                "     2  ├────┤     │    ├────┤",
                "             └─────┴────┘",
                "        └───────────────────────────────────────────────────────────────┘",
                "        11.80000                                                 12.40000",
                "",
                "NO ITEM BEYOND THE FENCES",
            }));
}

// A column of spread 4 beside one of spread 1000: one scale, so the narrow one is a speck
// at its left end (every item of it in cell 0), the wide one its whole length (0, 250,
// 500, 750 and 1000 in cells 0, 16, 32, 48 and 64).
TEST(Dataview, ColumnsOfVeryDifferentSpreadShareOneScale) {
  DataviewBench bench;
  bench.View(DataLines({3, 2, 5, 5, 0, 1, 2, 3, 4, 0, 250, 500, 750, 1000}));
  const Rows view = bench.View();
  EXPECT_EQ(Rows(view.begin() + 5, view.begin() + 13),
            (Rows{
                "        ┬",
                "     1  │",
                "        ┴",
                "                        ┌───────────────┬───────────────┐",
                "     2  ├───────────────┤               │               ├───────────────┤",
                "                        └───────────────┴───────────────┘",
                "        └───────────────────────────────────────────────────────────────┘",
                "        0.00000                                                1000.00000",
            }));
}

// Four columns: three on the first page, the fourth on the next, each page with its own
// list; the printout has both pages, an empty line between them.
TEST(Dataview, MoreColumnsThanFitComeAPageAtATime) {
  DataviewBench bench;
  bench.WatchEachWait();
  const std::string file =
      DataLines({4, 4, 3, 3, 3, 5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 50});
  EXPECT_EQ(bench.View(file, Answers({"", ""}), "y"), 0);
  ASSERT_EQ(bench.waits.size(), 4u);  // the two answers, then the two pages
  const Rows& first = bench.waits[2];
  EXPECT_EQ(first[0], "DATA FILE DATA.DAT, COLUMNS 1 TO 3 OF 4");
  EXPECT_EQ(first[5], "");
  EXPECT_EQ(first[15], "        └" + Repeat("─", 63) + "┘");
  EXPECT_EQ(first[16], "        1.00000                                                  50.00000");
  EXPECT_EQ(first[17], "");
  EXPECT_EQ(first[18], "NO ITEM BEYOND THE FENCES");
  EXPECT_EQ(first[21], "Press Enter for the next columns");
  const Rows& second = bench.waits[3];
  EXPECT_EQ(Rows(second.begin(), second.begin() + 4),
            (Rows{
                "DATA FILE DATA.DAT, COLUMN 4 OF 4",
                "COLUMN ITEMS        MEAN     STD DEV       LEAST      MEDIAN    GREATEST",
                "     4     5    12.00000    21.27205     1.00000     3.00000    50.00000",
                "",
            }));
  EXPECT_EQ(Rows(second.begin() + 9, second.end()),
            Joined({{"", "COLUMN 4 ITEM 5 = 50.00000"}, Blank(10), {"Press Enter to end"}}));
  const std::string& paper = bench.printer.paper;
  EXPECT_NE(paper.find("NO ITEM BEYOND THE FENCES\r\n\r\nDATA FILE DATA.DAT, COLUMN 4 OF 4\r\n"), std::string::npos)
      << paper;
  EXPECT_EQ(paper.find("Press Enter"), std::string::npos);
}

// More items beyond the fences than the page has rows: the list goes on after a wait. Six
// items of 0, thirty of 5, then 20 to 25: both fourths 5, so that all twelve others are
// beyond, and the page has rows for eleven.
TEST(Dataview, AListLongerThanThePageGoesOnAfterAWait) {
  std::vector<real> values = {1, 1, 42};
  values.insert(values.end(), 6, 0);
  values.insert(values.end(), 30, 5);
  for (int value = 20; value <= 25; ++value) values.push_back(value);
  DataviewBench bench;
  bench.WatchEachWait();
  EXPECT_EQ(bench.View(DataLines(values), Answers({"", ""})), 0);
  ASSERT_EQ(bench.waits.size(), 4u);
  const Rows& first = bench.waits[2];
  EXPECT_EQ(first[10], "COLUMN 1 ITEM 1 = 0.00000");
  EXPECT_EQ(first[16], "COLUMN 1 ITEM 37 = 20.00000");
  EXPECT_EQ(first[20], "COLUMN 1 ITEM 41 = 24.00000");
  EXPECT_EQ(first[21], "Press Enter for the next items");
  EXPECT_EQ(bench.waits[3], Joined({{"COLUMN 1 ITEM 42 = 25.00000"}, Blank(20), {"Press Enter to end"}}));
}

// Kind code 2: the pairs as their two columns and the differences, labelled as pairs.
TEST(Dataview, PairsAreShownAsTheirTwoColumnsAndTheirDifferences) {
  DataviewBench bench;
  bench.View(DataLines({2, 5, 5, 3, 7, 4, 6, 5, 9, 6, 8, 7}));
  const Rows view = bench.View();
  EXPECT_EQ(Rows(view.begin(), view.begin() + 6),
            (Rows{
                "DATA FILE DATA.DAT, 5 PAIRS AND THEIR DIFFERENCES",
                "COLUMN ITEMS        MEAN     STD DEV       LEAST      MEDIAN    GREATEST",
                "     X     5     7.00000     1.58114     5.00000     7.00000     9.00000",
                "     Y     5     5.00000     1.58114     3.00000     5.00000     7.00000",
                "   X-Y     5     2.00000     1.00000     1.00000     2.00000     3.00000",
                "",
            }));
  // One scale from 1 to 9, 8 cells a unit: X's whiskers at 5 and 9, fourths 6 and 8, median 7.
  EXPECT_EQ(view[7], "     X                                  ├───────┤       │       ├───────┤");
  EXPECT_EQ(view[18], "NO ITEM BEYOND THE FENCES");
}

TEST(Dataview, AnEmptyColumnAndOneOfOneItemShowWhatTheyHave) {
  DataviewBench bench;
  bench.View(DataLines({3, 2, 0, 1, 7.5}));
  const Rows view = bench.View();
  EXPECT_EQ(view[2], "     1     0");
  EXPECT_EQ(view[3], "     2     1     7.50000                 7.50000     7.50000     7.50000");
  EXPECT_EQ(Rows(view.begin() + 5, view.begin() + 12), (Rows{
                                                          "",
                                                          "     1  NO ITEMS",
                                                          "",
                                                          "                                        ┬",
                                                          "     2                                  │",
                                                          "                                        ┴",
                                                          "        └───────────────────────────────────────────────────────────────┘",
                                                      }));
}

// NIST's univariate sets NumAcc1-4 as columns, built as NIST builds them: 10000001,
// 10000003, 10000002 (mean 10000002, SD 1); and a centre of 1.2, 1000000.2 and 10000000.2
// followed by 1000 values alternating 0.1 below and above it (SD 0.1). Then PAIRS.DAT in
// tenths plus 1e12, where reals are 1.2e-4 apart: differences 0.2, 0.3, 0.1, 0.3, 0.1.
TEST(Dataview, CertifiedMeansAndDeviationsAndDifferencesOfLargeDecimals) {
  std::vector<std::string> lines = {"4", "4", "3", "1001", "1001", "1001", "10000001", "10000003", "10000002"};
  for (const std::string centre : {"1", "1000000", "10000000"}) {
    lines.push_back(centre + ".2");
    for (int item = 1; item <= 1000; ++item) lines.push_back(centre + (item % 2 == 1 ? ".1" : ".3"));
  }
  auto prefix = [](std::string_view label, int count, real mean, real deviation) {
    return std::string(6 - label.size(), ' ') + std::string(label) + FormatInteger(count, 6) + " " +
           FormatFixed(mean, 11, 5) + " " + FormatFixed(deviation, 11, 5) + " ";
  };
  const std::vector<std::string> pairs = {"2", "5", "1000000000000.5", "1000000000000.3", "1000000000000.7",
                                          "1000000000000.4", "1000000000000.6", "1000000000000.5",
                                          "1000000000000.9", "1000000000000.6", "1000000000000.8",
                                          "1000000000000.7"};
  struct Case {
    std::vector<std::string> file;
    Rows rows;  // the start of each summary row, as far as its standard deviation
  };
  const std::vector<Case> cases = {
      {lines,
       {prefix("1", 3, 10000002, 1), prefix("2", 1001, 1.2, 0.1), prefix("3", 1001, 1000000.2, 0.1),
        prefix("4", 1001, 10000000.2, 0.1)}},
      {pairs, {prefix("X-Y", 5, 0.2, 0.1)}},
  };
  for (const Case& c : cases) {
    std::string file;
    for (const std::string& line : c.file) file += line + "\r\n";
    DataviewBench bench;
    EXPECT_EQ(bench.View(file, Answers({"", "", ""}), "y"), 0) << bench.report;
    for (const std::string& row : c.rows) {
      EXPECT_NE(bench.printer.paper.find("\r\n" + row), std::string::npos) << row << "\n" << bench.printer.paper;
    }
  }
}

// The bounds of the analyses: the line, on paper too, then the wait; a normal end.
TEST(Dataview, CountsBeyondTheBoundsAreRefusedWithALine) {
  struct Case {
    std::string file;
    std::string line;
  };
  const Case cases[] = {
      {DataLines({4, 501}), "MORE THAN 500 COLUMNS, NO VIEW"},
      {DataLines({1, 0}), "NO COLUMNS, NO VIEW"},
      {DataLines({3, 2, 3, 40000}), "MORE THAN 32767 ITEMS IN COLUMN 2, NO VIEW"},
      {DataLines({3, 2, -1, 3}), "A NEGATIVE NUMBER OF ITEMS IN COLUMN 1, NO VIEW"},
      {DataLines({2, 32768}), "MORE THAN 32767 PAIRS, NO VIEW"},
  };
  for (const Case& c : cases) {
    DataviewBench bench;
    EXPECT_EQ(bench.View(c.file, Answers({""}), "y"), 0) << c.line;
    EXPECT_EQ(bench.printer.paper, CrLfLines({"DATA FILE VIEW", c.line}));
    // A line wider than the window goes on in its next row.
    std::string shown;
    const Rows rows = bench.WrittenRows();
    for (std::size_t row = 4; row + 1 < rows.size(); ++row) shown += rows[row];
    EXPECT_EQ(shown, c.line);
    EXPECT_EQ(rows.back(), "Press Enter to end");
  }
}

TEST(Dataview, ANameThatDoesNotOpenIsAskedAgain) {
  DataviewBench bench;
  bench.drive.Write("DATA.DAT", kBoth);
  std::vector<Rows> dialogue;
  bench.keys.beforeKey = [&](std::size_t) { dialogue.push_back(bench.WrittenRows()); };
  EXPECT_EQ(bench.Run(RunDataview, Answers({"n", "NONE.DAT", "", "DATA.DAT", ""})), 0);
  const std::size_t atTheWait = Answers({"n", "NONE.DAT"}).size();
  EXPECT_EQ(dialogue[atTheWait],
            (Rows{"Can not find file NONE.DAT", "Press ENTER to try again or ctrl+break to", "abort"}));
  EXPECT_EQ(dialogue[atTheWait + 1], (Rows{"Enter name of data file:"}));
  EXPECT_EQ(bench.keys.bells, 1);
}

TEST(Dataview, AnInvalidNumberEndsTheProgramWithItsReport) {
  DataviewBench bench;
  EXPECT_EQ(bench.View(CrLfLines({"3", "2", "2", "1", "5", "5,3", "1"})), ExitCodeOf(Failure::InvalidNumber));
  EXPECT_NE(bench.report.find("\"5,3\" in file DATA.DAT"), std::string::npos) << bench.report;
}

// A file that ends early reads 0 for what is missing, as every reader does, and the view
// says where the file's own values end: at the physical end or at the end-of-file mark.
TEST(Dataview, MissingValuesAreZerosAsEveryReaderHasThemAndTheViewSaysWhereTheyBegin) {
  struct Case {
    std::string file;
    std::string table;
    std::string line;
  };
  const Case cases[] = {
      {CrLfLines({"1", "1", "3", "4"}), "     1     3     1.33333     2.30940     0.00000     0.00000     4.00000",
       "FILE ENDS BEFORE COLUMN 1 ITEM 2: 2 VALUES READ AS 0"},
      {CrLfLines({"1", "1", "3", "4", "\x1a" "5", "6"}),
       "     1     3     1.33333     2.30940     0.00000     0.00000     4.00000",
       "FILE ENDS BEFORE COLUMN 1 ITEM 2: 2 VALUES READ AS 0"},
      {CrLfLines({"1", "2", "1", "1", "4"}), "     1     1     4.00000                 4.00000     4.00000     4.00000",
       "FILE ENDS BEFORE COLUMN 2 ITEM 1: 1 VALUE READ AS 0"},
      {DataLines({2, 3, 1, 2, 3}), "     X     3     1.33333     1.52753     0.00000     1.00000     3.00000",
       "FILE ENDS BEFORE PAIR 2 Y: 3 VALUES READ AS 0"},
  };
  for (const Case& c : cases) {
    DataviewBench bench;
    bench.WatchEachWait();
    EXPECT_EQ(bench.View(c.file, Answers({""}), "y"), 0) << c.line;
    const Rows& view = bench.waits.back();
    EXPECT_EQ(view[2], c.table);
    const auto line = std::find(view.begin(), view.end(), c.line);
    ASSERT_NE(line, view.end()) << c.line;
    EXPECT_EQ(std::find_if(std::next(line), view.end(), [](const std::string& row) { return !row.empty(); }),
              std::prev(view.end()));
    EXPECT_EQ(view.back(), "Press Enter to end");
    EXPECT_TRUE(bench.printer.paper.ends_with(CrLfLines({c.line}))) << bench.printer.paper;
  }
}

// 32767 items announced, two held: the whole column is read, and the line says so.
TEST(Dataview, ACountFarBeyondTheFilesValuesIsNamed) {
  DataviewBench bench;
  bench.WatchEachWait();
  EXPECT_EQ(bench.View(CrLfLines({"1", "1", "32767", "5", "6"}), Answers({""})), 0);
  const Rows& view = bench.waits.back();
  EXPECT_EQ(view[2], "     1 32767     0.00034     0.04315     0.00000     0.00000     6.00000");
  EXPECT_NE(std::find(view.begin(), view.end(), "FILE ENDS BEFORE COLUMN 1 ITEM 3: 32765 VALUES READ AS 0"),
            view.end());
}

TEST(Dataview, CtrlCAtTheViewEndsTheProgram) {
  DataviewBench bench;
  EXPECT_EQ(bench.View(kBoth, "\x03"), 255);
}

}  // namespace
}  // namespace korvo
