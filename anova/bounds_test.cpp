// The bounds of the two analyses of variance, typed and read from a file: one table over
// both programs, as one run serves both with each program's bounds and texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "anova/anova/anova.h"
#include "anova/anovarep/anovarep.h"
#include "common/testing/program_bench.h"
#include "common/testing/temporary_drive.h"

namespace korvo {
namespace {

using testbench::Answers;
using testbench::CrLfLines;
using Rows = std::vector<std::string>;

// What differs between the programs' windows and printouts around the lines under test.
struct Analysis {
  std::function<void(ProgramSession&)> run;
  std::size_t rowsBeforeTypedColumns;  // the title's empty line and the two questions
  Rows beforeFileLines;                // in the window, once the file is named
  // The column at which an echoed line breaks into a further row; the paper does not break there,
  // so only the window's expected rows depend on it.
  std::size_t windowWidth;
  // The rows after the refusal, up to the prompt that the run's last, empty answer satisfies.
  Rows closing;
  std::string printedHeading;  // and the file's name
};

// Only the file name's row is expected above the file's lines here, while anovarep's window still
// holds its answered questions. At 38 columns some refusals take two rows.
const Analysis kAnova{RunAnova, 4, {"Enter name of data file: BAD.DAT"}, 38, {"Press Enter to Continue...."},
                      "ONE WAY ANALYSIS OF VARIANCE\r\nENTER NAME OF DATA FILE: BAD.DAT\r\n"};
const Analysis kAnovarep{RunAnovarep,
                         3,
                         {"", "Do you want a printed report (Y/N) y", "Do you want disk entry? (Y/N) y",
                          "Enter name of data file: BAD.DAT"},
                         71,
                         {"", "Press enter to continue...."},
                         "ONE WAY ANALYSIS OF VARIANCE WITH REPEATED MEASURES\r\nENTER NAME OF DATA FILEBAD.DAT\r\n"};

// A line longer than the window goes on in the next row.
void AddWrapped(Rows& rows, const std::string& line, std::size_t width) {
  // At width 38, "MORE THAN 32767 ITEMS IN COLUMN 1, NO ANALYSIS" has 46 characters and gives a
  // row ending in "NO" and a row "ANALYSIS". An empty line adds no row.
  for (std::size_t start = 0; start < line.size(); start += width) {
    std::string row = line.substr(start, width);
    // The blank left at a break is trimmed, as the expected rows carry no trailing blanks. For a
    // row of blanks alone the search gives npos, and npos + 1 is 0, so the whole row is erased.
    rows.push_back(row.erase(row.find_last_not_of(' ') + 1));
  }
}

TEST(AnalysisBounds, TypedCountsBeyondTheBoundsAreRefusedAndAskedAgain) {
  struct Case {
    const char* what;
    const Analysis& program;
    // The answers after the two opening questions, ending with the one to be refused.
    std::string keys;
    // The rows below the opening ones; the last is the refused question asked again, still without
    // an answer.
    Rows window;
  };
  const std::string columns = "An analysis needs 2 to 500 columns";
  const std::string items = "A column needs 1 to 32767 items";
  const std::string repColumns = "An analysis needs 2 to 10 columns, please re-enter";
  const std::string repItems = "A column needs 1 to 650 items, please re-enter";
  // In each case only the last answer is bad, so the refusal can come from nothing else. The
  // counts 1, 501, 11, 0 and 651 lie just outside a bound. 40000 is beyond 32767, and as a signed
  // 16-bit count it would be 40000 - 65536 = -25536, below 1, so either reading must be refused.
  const std::vector<Case> cases = {
      {"anova: one column", kAnova, Answers({"1"}), {"NUMBER OF COLUMNS = 1", columns, "NUMBER OF COLUMNS ="}},
      {"anova: 501 columns", kAnova, Answers({"501"}), {"NUMBER OF COLUMNS = 501", columns, "NUMBER OF COLUMNS ="}},
      {"anova: a word", kAnova, Answers({"two"}),
       {"NUMBER OF COLUMNS = two", "That was not a valid numeric entry", "NUMBER OF COLUMNS ="}},
      {"anova: no items", kAnova, Answers({"2", "0"}),
       {"NUMBER OF COLUMNS = 2", "NUMBER OF ITEMS IN COLUMN 1 = 0", items, "NUMBER OF ITEMS IN COLUMN 1 ="}},
      {"anova: 40000 items wraps below 1", kAnova, Answers({"2", "3", "40000"}),
       {"NUMBER OF COLUMNS = 2", "NUMBER OF ITEMS IN COLUMN 1 = 3", "NUMBER OF ITEMS IN COLUMN 2 = 40000", items,
        "NUMBER OF ITEMS IN COLUMN 2 ="}},
      {"anova: an item", kAnova, Answers({"2", "1", "1", "x"}),
       {"NUMBER OF COLUMNS = 2", "NUMBER OF ITEMS IN COLUMN 1 = 1", "NUMBER OF ITEMS IN COLUMN 2 = 1", "COLUMN 1",
        "ITEM 1 = x", "That was not a valid numeric entry", "ITEM 1 ="}},
      {"anovarep: one column", kAnovarep, Answers({"1"}),
       {"NUMBER OF COLUMNS = 1", repColumns, "NUMBER OF COLUMNS ="}},
      {"anovarep: 11 columns", kAnovarep, Answers({"11"}),
       {"NUMBER OF COLUMNS = 11", repColumns, "NUMBER OF COLUMNS ="}},
      {"anovarep: no items", kAnovarep, Answers({"2", "0"}),
       {"NUMBER OF COLUMNS = 2", "NUMBER OF ITEMS IN EACH COLUMN  = 0", repItems, "NUMBER OF ITEMS IN EACH COLUMN  ="}},
      {"anovarep: 651 items", kAnovarep, Answers({"2", "651"}),
       {"NUMBER OF COLUMNS = 2", "NUMBER OF ITEMS IN EACH COLUMN  = 651", repItems,
        "NUMBER OF ITEMS IN EACH COLUMN  ="}},
      {"anovarep: an item", kAnovarep, Answers({"2", "1", "1e"}),
       {"NUMBER OF COLUMNS = 2", "NUMBER OF ITEMS IN EACH COLUMN  = 1", "COLUMN 1", "ITEM 1 = 1e",
        "That was not a valid numeric entry, please re-enter", "ITEM 1 ="}},
  };
  for (const Case& c : cases) {
    testbench::ProgramBench bench;
    // Both opening questions are answered no, which leads to typed entry without a printout. The
    // keys run out at the repeated question, so a run still waiting shows that the refusal did not
    // end the program.
    EXPECT_EQ(bench.Run(c.program.run, "n\rn\r" + c.keys), testbench::kStillWaiting) << c.what;
    Rows window = bench.WrittenRows();
    // The opening rows differ between the programs and are dropped by count, so this count must
    // change along with a program's opening questions.
    window.erase(window.begin(), window.begin() + static_cast<std::ptrdiff_t>(c.program.rowsBeforeTypedColumns));
    EXPECT_EQ(window, c.window) << c.what;
    // One bell for the one refusal: the good answers before it must ring none.
    EXPECT_EQ(bench.keys.bells, 1) << c.what;
  }
}

TEST(AnalysisBounds, FileCountsBeyondTheBoundsEndTheRunWithoutATable) {
  struct Case {
    const char* what;
    const Analysis& program;
    std::string file;
    // The lines expected both in the window, wrapped, and on paper, unwrapped.
    Rows lines;
  };
  // In these files the second value is the number of columns, the items' counts follow, and then
  // the items. The first value appears in none of the expected lines. Counts are echoed as whole
  // numbers before they are judged: -0.4 shows as 0 and 1e6 as 1000000. Several files stop at the
  // bad count, so the refusal must come before anything further is read. For anovarep the last
  // count is the one that holds: 3 then 651 is refused for 651.
  const std::vector<Case> cases = {
      {"anova: one column", kAnova, CrLfLines({"1", "1", "3", "1", "2", "3"}),
       {"NUMBER OF COLUMNS = 1", "FEWER THAN 2 COLUMNS, NO ANALYSIS"}},
      {"anova: no columns", kAnova, CrLfLines({"1", "-0.4"}),
       {"NUMBER OF COLUMNS = 0", "FEWER THAN 2 COLUMNS, NO ANALYSIS"}},
      {"anova: 501 columns", kAnova, CrLfLines({"4", "501"}),
       {"NUMBER OF COLUMNS = 501", "MORE THAN 500 COLUMNS, NO ANALYSIS"}},
      // Beyond a count's 16 bits, and so beyond the bounds too.
      {"anova: 40000 columns", kAnova, CrLfLines({"4", "40000"}),
       {"NUMBER OF COLUMNS = 40000", "MORE THAN 500 COLUMNS, NO ANALYSIS"}},
      {"anova: a million items", kAnova, CrLfLines({"3", "2", "1e6"}),
       {"NUMBER OF COLUMNS = 2", "NUMBER OF ITEMS IN COLUMN 1 = 1000000",
        "MORE THAN 32767 ITEMS IN COLUMN 1, NO ANALYSIS"}},
      // datadel leaves such a column when every item of it is deleted.
      {"anova: an empty column", kAnova, CrLfLines({"4", "3", "2", "0", "2", "1", "2", "3", "4"}),
       {"NUMBER OF COLUMNS = 3", "NUMBER OF ITEMS IN COLUMN 1 = 2", "NUMBER OF ITEMS IN COLUMN 2 = 0",
        "NO ITEMS IN COLUMN 2, NO ANALYSIS"}},
      {"anovarep: 11 columns", kAnovarep, CrLfLines({"4", "11"}),
       {"NUMBER OF COLUMNS = 11", "MORE THAN 10 COLUMNS, NO ANALYSIS"}},
      {"anovarep: one column", kAnovarep, CrLfLines({"1", "1", "2", "5", "6"}),
       {"NUMBER OF COLUMNS = 1", "FEWER THAN 2 COLUMNS, NO ANALYSIS"}},
      {"anovarep: 40000 items", kAnovarep, CrLfLines({"3", "2", "3", "40000"}),
       {"NUMBER OF COLUMNS = 2", "NUMBER OF ITEMS IN EACH COLUMN  = 40000",
        "MORE THAN 650 ITEMS IN EACH COLUMN, NO ANALYSIS"}},
      {"anovarep: 651 items", kAnovarep, CrLfLines({"3", "2", "3", "651"}),
       {"NUMBER OF COLUMNS = 2", "NUMBER OF ITEMS IN EACH COLUMN  = 651",
        "MORE THAN 650 ITEMS IN EACH COLUMN, NO ANALYSIS"}},
      {"anovarep: no items, the first count unused", kAnovarep, CrLfLines({"3", "2", "3", "0"}),
       {"NUMBER OF COLUMNS = 2", "NUMBER OF ITEMS IN EACH COLUMN  = 0", "NO ITEMS IN EACH COLUMN, NO ANALYSIS"}},
  };
  for (const Case& c : cases) {
    testbench::ProgramBench bench;
    bench.drive.Write("BAD.DAT", c.file);
    // Yes to the printout and to disk entry, then the file's name and an empty answer for the
    // closing prompt. Unlike a typed count, a bad count in a file is not asked for again: the run
    // ends with 0.
    EXPECT_EQ(bench.Run(c.program.run, Answers({"y", "y", "BAD.DAT", ""})), 0) << c.what;
    Rows expected = c.program.beforeFileLines;
    for (const std::string& line : c.lines) AddWrapped(expected, line, c.program.windowWidth);
    expected.insert(expected.end(), c.program.closing.begin(), c.program.closing.end());
    // The whole window is compared, so a table or any other row after the refusal would fail the
    // case.
    EXPECT_EQ(bench.WrittenRows(), expected) << c.what;
    std::string paper = c.program.printedHeading;
    for (const std::string& line : c.lines) paper += line + "\r\n";
    // The paper ends with the refusal as well; the closing prompt belongs to the window alone.
    EXPECT_EQ(bench.printer.paper, paper) << c.what;
  }
}

// With one count for every column, the counts before the last are never looked at, however
// far beyond 16 bits they lie (a sanitizer build fails here on a conversion out of range).
TEST(AnalysisBounds, AnovarepLeavesTheUnusedCountsAsTheyAre) {
  testbench::ProgramBench bench;
  // Two columns with the counts 1e20 and 2: the first exceeds even a 64-bit integer, and only the
  // second may be converted. The items follow column by column.
  bench.drive.Write("BAD.DAT", CrLfLines({"3", "2", "1e20", "2", "1", "2", "3", "5"}));
  EXPECT_EQ(bench.Run(RunAnovarep, Answers({"y", "y", "BAD.DAT", ""})), 0);
  // Columns 1 2 and 3 5 of two subjects: the analysis of them, not a refusal.
  const Rows window = bench.WrittenRows();
  // The column means 1.5 and 4 give a sum of squares of 6.25 between conditions, and the subject
  // means 2 and 3.5 give 2.25. Of the total 8.75 that leaves 0.25 on 1 degree of freedom, so F =
  // 6.25 / 0.25 = 25.
  EXPECT_NE(std::find(window.begin(), window.end(), "F = 25.000000"), window.end()) << testing::PrintToString(window);
}

}  // namespace
}  // namespace korvo
