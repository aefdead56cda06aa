#include "datatools/dataview/dataview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "common/datafile/datafile.h"
#include "common/dialogue/title_screen.h"
#include "common/numbers/figure.h"
#include "common/system/ending.h"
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
  Rows View() { return RowsOf(ScreenOf(console), kViewWindow); }
  // Records the view's window whenever the program waits for a key: at the first, and after
  // each Enter or Space.
  void WatchEachWait() {
    keys.beforeKey = [this](std::size_t read) {
      if (read == 0 || typed[read - 1] == '\r' || typed[read - 1] == ' ') waits.push_back(View());
    };
  }
  std::string typed;
  std::vector<Rows> waits;
};

// The characters of a row of UTF-8.
int Cells(const std::string& row) {
  return static_cast<int>(std::count_if(row.begin(), row.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The lines as the printer has them, each ended by CR LF.
std::string Paper(const Rows& lines) {
  std::string paper;
  for (const std::string& line : lines) paper += line + "\r\n";
  return paper;
}

Rows Blank(int count) { return Rows(static_cast<std::size_t>(count), ""); }

Rows Joined(std::initializer_list<Rows> parts) {
  Rows rows;
  for (const Rows& part : parts) rows.insert(rows.end(), part.begin(), part.end());
  return rows;
}

const Rows kBothTable = {
    "DATA FILE DATA.DAT, COLUMNS 1 TO 2 OF 2",
    "COLUMN ITEMS         MEAN      STD DEV  LOWER FENCE  UPPER FENCE",
    "     1     5     34.60000     49.97624     11.90000     12.70000",
    "     2     3     11.90000     0.100000     11.70000     12.10000",
    "COLUMN        LEAST LOWER FOURTH       MEDIAN UPPER FOURTH     GREATEST",
    "     1     12.10000     12.20000     12.30000     12.40000    124.00000",
    "     2     11.80000     11.85000     11.90000     11.95000     12.00000",
    "",
};

// The scale from 11.8 to 124: its ends, middle and fourths marked and labelled.
const Rows kBothScale = {
    "        └───────────────┴───────────────┴───────────────┴───────────────┘",
    "        11.80000                    67.90000                    124.00000",
    "                    39.85000                        95.95000",
};

TEST(Dataview, TitleScreenWithItsHelpBoxAndTheQuestionInTheWindow) {
  DataviewBench bench;
  EXPECT_EQ(bench.Run(RunDataview), testbench::kStillWaiting);
  const Screen& screen = ScreenOf(bench.console);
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
                                  },
                                  kBothScale,
                                  {"", "COLUMN 1 ITEM 3 = 124.00000"},
                                  Blank(2),
                                  {"PAGE 1 OF 1  Press Enter to end"}}));
  EXPECT_EQ(bench.printer.paper,
            Paper(Joined({{"DATA FILE VIEW"},
                              kBothTable,
                              {
                                  "        +",
                                  "     1  |                                                               *",
                                  "        +",
                                  "        +",
                                  "     2  |",
                                  "        +",
                                  "        +---------------+---------------+---------------+---------------+",
                              },
                              Rows(kBothScale.begin() + 1, kBothScale.end()),
                              {"", "COLUMN 1 ITEM 3 = 124.00000"}})));
}

// Once the 124 is corrected the two machines' boxes fill the scale, and apart: 0.6 over
// 64 cells. Column 1: whisker from 12.1 (cell 32), fourths 12.2 (43) and 12.4 (64), median
// 12.3 (53). Column 2: whiskers 11.8 (0) and 12 (21), fourths 11.85 (5) and 11.95 (16),
// median 11.9 (11).
TEST(Dataview, CorrectedTheTwoMachinesBoxesStandApart) {
  DataviewBench bench;
  bench.View(DataLines({3, 2, 5, 3, 12.1, 12.4, 12.4, 12.3, 12.2, 11.8, 11.9, 12}));
  const Rows view = bench.View();
  EXPECT_EQ(Rows(view.begin() + 8, view.begin() + 19),
            (Rows{
                "                                                   ┌─────────┬──────────┐",
                "     1                                  ├──────────┤         │          │",
                "                                                   └─────────┴──────────┘",
                "             ┌─────┬────┐",
                "     2  ├────┤     │    ├────┤",
                "             └─────┴────┘",
                "        └───────────────┴───────────────┴───────────────┴───────────────┘",
                "        11.80000                    12.10000                     12.40000",
                "                    11.95000                        12.25000",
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
  EXPECT_EQ(Rows(view.begin() + 5, view.begin() + 17),
            (Rows{
                "     1      0.00000      1.00000      2.00000      3.00000      4.00000",
                "     2      0.00000    250.00000    500.00000    750.00000   1000.00000",
                "",
                "        ┬",
                "     1  │",
                "        ┴",
                "                        ┌───────────────┬───────────────┐",
                "     2  ├───────────────┤               │               ├───────────────┤",
                "                        └───────────────┴───────────────┘",
                "        └───────────────┴───────────────┴───────────────┴───────────────┘",
                "        0.00000                     500.00000                  1000.00000",
                "                    250.00000                       750.00000",
            }));
}

constexpr std::string_view kMore = "  Press Enter or Space for the next page, Esc or Q to end";
constexpr std::string_view kLast = "  Press Enter to end";

std::string PageWait(int page, int pages) {
  return "PAGE " + std::to_string(page) + " OF " + std::to_string(pages) + std::string(page < pages ? kMore : kLast);
}

// Four columns: two a page, each page with its own list and its wait; Space goes on as
// Enter does. The printout has both pages, an empty line between them, and no wait.
const std::string kFourColumns = DataLines({4, 4, 3, 3, 3, 5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 50});

TEST(Dataview, MoreColumnsThanFitComeAPageAtATime) {
  DataviewBench bench;
  bench.WatchEachWait();
  EXPECT_EQ(bench.View(kFourColumns, " \r", "y"), 0);
  ASSERT_EQ(bench.waits.size(), 4u);  // the two answers, then the two pages
  const Rows& first = bench.waits[2];
  EXPECT_EQ(first[0], "DATA FILE DATA.DAT, COLUMNS 1 TO 2 OF 4");
  EXPECT_EQ(first[14], "        └" + Repeat("─", 15) + "┴" + Repeat("─", 15) + "┴" + Repeat("─", 15) + "┴" +
                           Repeat("─", 15) + "┘");
  EXPECT_EQ(first[18], "NO ITEM BEYOND THE FENCES");
  EXPECT_EQ(first[21], PageWait(1, 2));
  const Rows& second = bench.waits[3];
  EXPECT_EQ(Rows(second.begin(), second.begin() + 7),
            (Rows{
                "DATA FILE DATA.DAT, COLUMNS 3 TO 4 OF 4",
                "COLUMN ITEMS         MEAN      STD DEV  LOWER FENCE  UPPER FENCE",
                "     3     3      8.00000      1.00000      6.00000     10.00000",
                "     4     5     12.00000     21.27205     -1.00000      7.00000",
                "COLUMN        LEAST LOWER FOURTH       MEDIAN UPPER FOURTH     GREATEST",
                "     3      7.00000      7.50000      8.00000      8.50000      9.00000",
                "     4      1.00000      2.00000      3.00000      4.00000     50.00000",
            }));
  EXPECT_EQ(Rows(second.begin() + 17, second.end()),
            Joined({{"", "COLUMN 4 ITEM 5 = 50.00000"}, Blank(2), {PageWait(2, 2)}}));
  const std::string& paper = bench.printer.paper;
  EXPECT_NE(paper.find("NO ITEM BEYOND THE FENCES\r\n\r\nDATA FILE DATA.DAT, COLUMNS 3 TO 4 OF 4\r\n"), std::string::npos)
      << paper;
  EXPECT_EQ(paper.find("PAGE"), std::string::npos);
}

// Esc or Q at a page's wait ends the view there, a normal end; the key is not echoed, and
// the pages not shown are not printed.
TEST(Dataview, EscOrQAtAPageEndsTheView) {
  for (const std::string key : {"q", "Q", "\x1b"}) {
    DataviewBench bench;
    bench.WatchEachWait();
    EXPECT_EQ(bench.View(kFourColumns, key, "y"), 0);
    ASSERT_EQ(bench.waits.size(), 3u);
    EXPECT_EQ(bench.View()[21], PageWait(1, 2));
    EXPECT_NE(bench.printer.paper.find("COLUMNS 1 TO 2 OF 4"), std::string::npos);
    EXPECT_EQ(bench.printer.paper.find("COLUMNS 3 TO 4"), std::string::npos);
  }
}

// A page filled to its last row above the wait holds the columns that fit: two columns of
// one item each take the page's line, two tables of two rows under their headers, six plot
// rows, the scale's three, two empty lines, the list's line and the two lines saying why
// they have no standard deviation: 21 rows. The same with a file that ends early has one
// more, and the first page then holds one column.
TEST(Dataview, APageFilledExactlyHoldsTheColumnsThatFit) {
  struct Case {
    std::string file;
    std::string firstPage;
    std::string lastRow;
  };
  const Case cases[] = {
      {DataLines({4, 3, 1, 1, 1, 1, 2, 3}), "DATA FILE DATA.DAT, COLUMNS 1 TO 2 OF 3",
       "COLUMN 2: ONE ITEM, NO STANDARD DEVIATION"},
      {DataLines({4, 3, 1, 1, 2, 1, 2}), "DATA FILE DATA.DAT, COLUMN 1 OF 3",
       "FILE ENDS BEFORE COLUMN 3 ITEM 1: 2 VALUES READ AS 0"},
  };
  for (const Case& c : cases) {
    DataviewBench bench;
    bench.WatchEachWait();
    EXPECT_EQ(bench.View(c.file, "\r\r"), 0);
    ASSERT_GE(bench.waits.size(), 3u);
    const Rows& first = bench.waits[2];
    EXPECT_EQ(first[0], c.firstPage);
    const auto last = std::find_if(first.rbegin() + 1, first.rend(), [](const std::string& row) { return !row.empty(); });
    EXPECT_EQ(*last, c.lastRow) << c.firstPage;
    EXPECT_EQ(first.back().substr(0, 11), "PAGE 1 OF 2");
  }
}

// More items beyond the fences than the page has rows: the list goes on on a page of its
// own. Six items of 0, thirty of 5, then 20 to 25: both fourths 5, so that all twelve others
// are beyond, and the first page has rows for eight.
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
  EXPECT_EQ(first[13], "COLUMN 1 ITEM 1 = 0.00000");
  EXPECT_EQ(first[19], "COLUMN 1 ITEM 37 = 20.00000");
  EXPECT_EQ(first[20], "COLUMN 1 ITEM 38 = 21.00000");
  EXPECT_EQ(first[21], PageWait(1, 2));
  EXPECT_EQ(bench.waits[3], Joined({{"COLUMN 1 ITEM 39 = 22.00000", "COLUMN 1 ITEM 40 = 23.00000",
                                     "COLUMN 1 ITEM 41 = 24.00000", "COLUMN 1 ITEM 42 = 25.00000"},
                                    Blank(17),
                                    {PageWait(2, 2)}}));
}

// Kind code 2: the pairs as their two columns and the differences, labelled as pairs, a
// page of X and Y, then one of X-Y.
TEST(Dataview, PairsAreShownAsTheirTwoColumnsAndTheirDifferences) {
  DataviewBench bench;
  bench.WatchEachWait();
  EXPECT_EQ(bench.View(DataLines({2, 5, 5, 3, 7, 4, 6, 5, 9, 6, 8, 7}), Answers({"", ""})), 0);
  ASSERT_EQ(bench.waits.size(), 4u);
  const Rows& first = bench.waits[2];
  EXPECT_EQ(Rows(first.begin(), first.begin() + 8),
            (Rows{
                "DATA FILE DATA.DAT, 5 PAIRS AND THEIR DIFFERENCES",
                "COLUMN ITEMS         MEAN      STD DEV  LOWER FENCE  UPPER FENCE",
                "     X     5      7.00000      1.58114      3.00000     11.00000",
                "     Y     5      5.00000      1.58114      1.00000      9.00000",
                "COLUMN        LEAST LOWER FOURTH       MEDIAN UPPER FOURTH     GREATEST",
                "     X      5.00000      6.00000      7.00000      8.00000      9.00000",
                "     Y      3.00000      4.00000      5.00000      6.00000      7.00000",
                "",
            }));
  // One scale from 1 to 9, 8 cells a unit: X's whiskers at 5 and 9, fourths 6 and 8, median 7.
  EXPECT_EQ(first[9], "     X                                  ├───────┤       │       ├───────┤");
  EXPECT_EQ(first[18], "NO ITEM BEYOND THE FENCES");
  const Rows& second = bench.waits[3];
  EXPECT_EQ(Rows(second.begin(), second.begin() + 5),
            (Rows{
                "DATA FILE DATA.DAT, 5 PAIRS AND THEIR DIFFERENCES",
                "COLUMN ITEMS         MEAN      STD DEV  LOWER FENCE  UPPER FENCE",
                "   X-Y     5      2.00000      1.00000     -2.00000      6.00000",
                "COLUMN        LEAST LOWER FOURTH       MEDIAN UPPER FOURTH     GREATEST",
                "   X-Y      1.00000      1.00000      2.00000      3.00000      3.00000",
            }));
}

// One pair: "1 PAIR", and each column says why it has no standard deviation.
TEST(Dataview, OnePairIsOnePair) {
  DataviewBench bench;
  bench.WatchEachWait();
  EXPECT_EQ(bench.View(DataLines({2, 1, 4, 3}), Answers({"", ""})), 0);
  ASSERT_EQ(bench.waits.size(), 4u);
  const Rows& first = bench.waits[2];
  EXPECT_EQ(first[0], "DATA FILE DATA.DAT, 1 PAIR AND THEIR DIFFERENCES");
  EXPECT_EQ(Rows(first.begin() + 18, first.begin() + 21),
            (Rows{"NO ITEM BEYOND THE FENCES", "X: ONE PAIR, NO STANDARD DEVIATION", "Y: ONE PAIR, NO STANDARD DEVIATION"}));
  EXPECT_NE(std::find(bench.waits[3].begin(), bench.waits[3].end(), "X-Y: ONE PAIR, NO STANDARD DEVIATION"),
            bench.waits[3].end());
}

TEST(Dataview, AnEmptyColumnAndOneOfOneItemShowWhatTheyHave) {
  DataviewBench bench;
  bench.View(DataLines({3, 2, 0, 1, 7.5}));
  const Rows view = bench.View();
  EXPECT_EQ(Rows(view.begin() + 2, view.begin() + 7), (Rows{
                                                         "     1     0",
                                                         "     2     1      7.50000                   7.50000      7.50000",
                                                         "COLUMN        LEAST LOWER FOURTH       MEDIAN UPPER FOURTH     GREATEST",
                                                         "     1",
                                                         "     2      7.50000      7.50000      7.50000      7.50000      7.50000",
                                                     }));
  EXPECT_EQ(Rows(view.begin() + 8, view.begin() + 15), (Rows{
                                                          "",
                                                          "     1  NO ITEMS",
                                                          "",
                                                          "                                        ┬",
                                                          "     2                                  │",
                                                          "                                        ┴",
                                                          "        └───────────────────────────────┴───────────────────────────────┘",
                                                      }));
  EXPECT_EQ(view[15], "                                     7.50000");
  EXPECT_EQ(view[18], "COLUMN 2: ONE ITEM, NO STANDARD DEVIATION");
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
           FigureInColumn(mean, kWidestFigure, 5) + " " + FigureInColumn(deviation, kWidestFigure, 5) + " ";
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

// The bounds of the analyses: the line naming the file, on paper too, then the wait; the
// exit code of a refused file, and its report.
TEST(Dataview, CountsBeyondTheBoundsAreRefusedWithALine) {
  struct Case {
    std::string file;
    std::string why;
  };
  const Case cases[] = {
      {DataLines({4, 501}), "MORE THAN 500 COLUMNS"},
      {DataLines({1, 0}), "NO COLUMNS"},
      {DataLines({3, 2, 3, 40000}), "MORE THAN 32767 ITEMS IN COLUMN 2"},
      {DataLines({3, 2, -1, 3}), "A NEGATIVE NUMBER OF ITEMS IN COLUMN 1"},
      {DataLines({2, 32768}), "MORE THAN 32767 PAIRS"},
  };
  for (const Case& c : cases) {
    const std::string line = "DATA FILE DATA.DAT: " + c.why + ", NO VIEW";
    DataviewBench bench;
    EXPECT_EQ(bench.View(c.file, Answers({""}), "y"), ExitCodeOf(Failure::FileRefused)) << c.why;
    EXPECT_EQ(ExitCodeOf(Failure::FileRefused), 6);
    EXPECT_EQ(bench.report, "Data file refused: " + line);
    EXPECT_EQ(bench.printer.paper, CrLfLines({"DATA FILE VIEW", line}));
    // A line wider than the window of 42 columns goes on in its next row.
    Rows wrapped;
    for (std::size_t from = 0; from < line.size(); from += 42) {
      std::string row = line.substr(from, 42);
      wrapped.push_back(row.erase(row.find_last_not_of(' ') + 1));
    }
    const Rows rows = bench.WrittenRows();
    EXPECT_EQ(Rows(rows.begin() + 4, rows.end() - 1), wrapped);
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
      {CrLfLines({"1", "1", "3", "4"}), "     1     3      1.33333      2.30940     -3.00000      5.00000",
       "FILE ENDS BEFORE COLUMN 1 ITEM 2: 2 VALUES READ AS 0"},
      {CrLfLines({"1", "1", "3", "4", "\x1a" "5", "6"}),
       "     1     3      1.33333      2.30940     -3.00000      5.00000",
       "FILE ENDS BEFORE COLUMN 1 ITEM 2: 2 VALUES READ AS 0"},
      {CrLfLines({"1", "2", "1", "1", "4"}), "     1     1      4.00000                   4.00000      4.00000",
       "FILE ENDS BEFORE COLUMN 2 ITEM 1: 1 VALUE READ AS 0"},
      {DataLines({2, 3, 1, 2, 3}), "     X     3      1.33333      1.52753     -1.75000      4.25000",
       "FILE ENDS BEFORE PAIR 2 Y: 3 VALUES READ AS 0"},
  };
  for (const Case& c : cases) {
    DataviewBench bench;
    bench.WatchEachWait();
    EXPECT_EQ(bench.View(c.file, Answers({"", ""}), "y"), 0) << c.line;
    ASSERT_GE(bench.waits.size(), 3u) << c.line;
    const Rows& view = bench.waits[2];  // the first page
    EXPECT_EQ(view[2], c.table);
    const auto line = std::find(view.begin(), view.end(), c.line);
    ASSERT_NE(line, view.end()) << c.line;
    EXPECT_EQ(std::find_if(std::next(line), view.end(), [](const std::string& row) { return !row.empty(); }),
              std::prev(view.end()));
    EXPECT_EQ(view.back().substr(0, 9), "PAGE 1 OF");
    EXPECT_NE(bench.printer.paper.find(CrLfLines({c.line})), std::string::npos) << bench.printer.paper;
  }
}

// 32767 items announced, two held: the whole column is read, and the line says so; its
// figures of ten-thousandths keep six digits.
TEST(Dataview, ACountFarBeyondTheFilesValuesIsNamed) {
  DataviewBench bench;
  bench.WatchEachWait();
  EXPECT_EQ(bench.View(CrLfLines({"1", "1", "32767", "5", "6"}), Answers({""})), 0);
  const Rows& view = bench.waits.back();
  EXPECT_EQ(view[2], "     1 32767  0.000335704    0.0431460      0.00000      0.00000");
  EXPECT_NE(std::find(view.begin(), view.end(), "FILE ENDS BEFORE COLUMN 1 ITEM 3: 32765 VALUES READ AS 0"),
            view.end());
}

// Between the pages the file is rewritten shorter in place, rewritten at the same size with
// a new time, or replaced under its name by a file of the same size and time: the second
// page would show the first reading's figures beside the items of another file. A file of
// pairs, read again from its start for each page, rewritten at the same size with its time
// put back: nothing of the file's state tells, but ten of its twenty differences, 1 to 20
// when counted, are then 100, beyond the fences of -9.5 and 30.5, a list longer than the
// screens counted for the page of X-Y. The view says so, on paper too, and ends as for a
// refused file.
TEST(Dataview, AFileThatChangesWhileItIsViewedEndsTheView) {
  namespace fs = std::filesystem;
  enum class Change { Truncated, RewrittenInPlace, Replaced, RewrittenWithItsTime };
  const std::string line = "DATA FILE DATA.DAT HAS CHANGED SINCE IT WAS READ, VIEW ENDED";
  std::vector<real> pairs = {2, 20};
  for (int pair = 1; pair <= 20; ++pair) pairs.insert(pairs.end(), {static_cast<real>(pair), 0});
  const std::string twentyPairs = DataLines(pairs);
  for (std::size_t x = 2; x < pairs.size(); x += 4) pairs[x] = 100;
  const std::string tenBeyond = DataLines(pairs);
  ASSERT_EQ(tenBeyond.size(), twentyPairs.size());
  for (const Change change :
       {Change::Truncated, Change::RewrittenInPlace, Change::Replaced, Change::RewrittenWithItsTime}) {
    DataviewBench bench;
    const fs::path path = bench.drive.DataDirectory() / "DATA.DAT";
    bench.drive.Write("DATA.DAT", change == Change::RewrittenWithItsTime ? twentyPairs : kFourColumns);
    std::string other = kFourColumns;
    other.replace(other.size() - 19, 17, DataForm(99));
    const std::string typed = Answers({"y", "DATA.DAT"});
    bench.keys.beforeKey = [&](std::size_t read) {
      if (read != typed.size()) return;
      const fs::file_time_type time = fs::last_write_time(path);
      if (change == Change::Truncated) bench.drive.Write("DATA.DAT", kFourColumns.substr(0, 200));
      if (change == Change::RewrittenInPlace) {
        bench.drive.Write("DATA.DAT", other);
        fs::last_write_time(path, time + std::chrono::seconds(2));
      }
      if (change == Change::Replaced) {
        bench.drive.Write("OTHER.DAT", other);
        fs::last_write_time(bench.drive.DataDirectory() / "OTHER.DAT", time);
        fs::rename(bench.drive.DataDirectory() / "OTHER.DAT", path);
      }
      if (change == Change::RewrittenWithItsTime) {
        bench.drive.Write("DATA.DAT", tenBeyond);
        fs::last_write_time(path, time);
      }
    };
    EXPECT_EQ(bench.Run(RunDataview, typed + Answers({"", ""})), ExitCodeOf(Failure::FileRefused));
    EXPECT_EQ(bench.report, "Data file refused: " + line);
    EXPECT_EQ(bench.View().front(), line.substr(0, 74));
    EXPECT_TRUE(bench.printer.paper.ends_with(CrLfLines({"NO ITEM BEYOND THE FENCES", "", line}))) << bench.printer.paper;
  }
}

// Figures of every size keep their columns and six significant digits, on the scale too:
// hundred-thousands, millionths, the largest magnitudes and the smallest.
TEST(Dataview, FiguresOfEveryMagnitudeKeepTheirColumnsAndSixDigits) {
  struct Case {
    std::vector<real> items;
    Rows tables;  // the two rows of the column
    Rows labels;  // under the scale
  };
  const Case cases[] = {
      {{100000.5, 123456.25, -10000.5},
       {"     1     3  71152.08333  71252.01322 -55092.56250 211820.93750",
        "     1 -10000.50000  45000.00000 100000.50000 111728.37500 123456.25000"},
       {"        -10000.50000               56727.87500               123456.25000",
        "                   23363.68750                     90092.06250"}},
      {{0.000001, 0.000002, 0.000004},
       {"     1     3  2.33333E-06  1.52753E-06 -7.50000E-07  5.25000E-06",
        "     1  1.00000E-06  1.50000E-06  2.00000E-06  3.00000E-06  4.00000E-06"},
       {"        1.00000E-06                2.50000E-06                4.00000E-06",
        "                   1.75000E-06                     3.25000E-06"}},
      {{1.7e38, -1.5e38, 2.5e37},
       {"     1     3  1.50000E+37  1.60234E+38 -3.02500E+38  3.37500E+38",
        "     1 -1.50000E+38 -6.25000E+37  2.50000E+37  9.75000E+37  1.70000E+38"},
       {"        -1.50000E+38               1.00000E+37                1.70000E+38",
        "                  -7.00000E+37                     9.00000E+37"}},
      {{-2.9e-39, -3.1e-39, -2.95e-39},
       {"     1     3 -2.98333E-39  1.04083E-40 -3.17500E-39 -2.77500E-39",
        "     1 -3.10000E-39 -3.02500E-39 -2.95000E-39 -2.92500E-39 -2.90000E-39"},
       {"        -3.10000E-39              -3.00000E-39               -2.90000E-39",
        "                  -3.05000E-39                    -2.95000E-39"}},
  };
  for (const Case& c : cases) {
    std::vector<real> values = {1, 1, static_cast<real>(c.items.size())};
    values.insert(values.end(), c.items.begin(), c.items.end());
    DataviewBench bench;
    bench.View(DataLines(values), "", "y");
    const Rows view = bench.View();
    EXPECT_EQ((Rows{view[2], view[4]}), c.tables);
    EXPECT_EQ((Rows{view[10], view[11]}), c.labels);
    for (const std::string& row : view) EXPECT_LT(Cells(row), 74) << row;
    EXPECT_NE(bench.printer.paper.find(CrLfLines({c.tables[0]})), std::string::npos);
  }
}

// Writes during a long read are shown as the other programs' echo is: with a clock that
// makes every reading a due one, each show between the name and the view finds the line of
// the column being read.
TEST(Dataview, TheLongReadShowsWhichColumnItReads) {
  static std::chrono::steady_clock::time_point now;
  DataviewBench bench;
  bench.console.clock = [] { return now += std::chrono::seconds(1); };
  std::vector<real> values = {4, 40};
  values.insert(values.end(), 40, 1);
  for (int column = 1; column <= 40; ++column) values.push_back(column);
  Rows reading;
  bench.keys.onShow = [&](const Screen& screen) {
    const std::string row = RowText(screen, 9, 5, 46);  // below the prompt for the name
    if (row.starts_with("READING")) reading.push_back(row);
  };
  bench.View(DataLines(values));
  ASSERT_FALSE(reading.empty());
  for (const std::string& row : reading) {
    EXPECT_TRUE(row.starts_with("READING COLUMN ") && row.ends_with(" OF 40")) << row;
  }
}

// A transcript is told the dialogue's text, but not the progress of the read, which would be
// a line a column there.
TEST(Dataview, ATranscriptGetsNoProgressLines) {
  struct Told final : ConsoleTextSink {
    void Put(char32_t character) override { text += static_cast<char>(character); }
    void LineFeed() override { text += '\n'; }
    void LeaveLine() override { text += '\n'; }
    std::string text;
  } told;
  DataviewBench bench;
  bench.console.textSink = &told;
  bench.View(kFourColumns);
  EXPECT_NE(told.text.find("DATA FILE DATA.DAT, COLUMNS 1 TO 2 OF 4"), std::string::npos) << told.text;
  EXPECT_EQ(told.text.find("READING"), std::string::npos) << told.text;
}

TEST(Dataview, CtrlCAtTheViewEndsTheProgram) {
  DataviewBench bench;
  EXPECT_EQ(bench.View(kBoth, "\x03"), 255);
}

}  // namespace
}  // namespace korvo
