/*
 * Runs the combination from scripted answers on a bench that takes the place of console, keyboard,
 * printer and drive, then compares what these hold afterwards. A script that runs out leaves the
 * program waiting at its next question, which is how the dialogue is examined midway; a complete
 * script gives an exit code and, on success, a final file. The fixture writes two sources before
 * each test, and the tests that loop over several cases give every case a bench of its own.
 */
#include "datatools/datacomb/datacomb.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "common/datafile/datafile.h"
#include "common/system/ending.h"
#include "common/testing/memory_bytes.h"
#include "common/testing/program_bench.h"
#include "common/dialogue/title_screen.h"
#include "common/testing/file_size_limit.h"

namespace korvo {
namespace {

using testbench::DataLines;
using testbench::Answers;
using testbench::CrLfLines;
using testbench::RowText;
using Rows = std::vector<std::string>;
using Names = std::vector<std::string>;

// The worked example: the first source holds 10, 20, 30 and the second 1, 2.
const std::string kFirst = CrLfLines({"1", "1", "3", "10", "20", "30"});
// A data file is a kind code, the number of columns, one count per column and then the values
// column by column, a line for each. So 1, 1, 2, 1, 2 is one column of two items, 1 and 2.
const std::string kSecond = CrLfLines({"1", "1", "2", "1", "2"});

// The bench is a base class, so drive, console, printer, keys and report are plain members of the
// test.
struct DatacombTest : ::testing::Test, testbench::ProgramBench {
  DatacombTest() {
    drive.Write("FIRST.DAT", kFirst);
    drive.Write("SECOND.DAT", kSecond);
  }
  int Run(const std::string& script) { return ProgramBench::Run(RunDatacomb, script); }
  // Gives the answers in the order of the questions: printout, final file, first source, second
  // source. It has no answer for the overwrite question, so it suits runs where OUT.DAT does not
  // exist yet.
  int Combine(const std::string& first, const std::string& second, const std::string& print = "n") {
    return Run(Answers({print, "OUT.DAT", first, second}));
  }
};

TEST_F(DatacombTest, TitleScreenAndTheDialogueWindow) {
  EXPECT_EQ(Run(""), testbench::kStillWaiting);
  const std::string empty = " ║" + std::string(76, ' ') + "║";
  EXPECT_EQ(testbench::RowsOf(ScreenOf(console), {1, 1, kScreenColumns, kScreenRows}), (std::vector<std::string>{
      "",
      " ╔════════════════════════════════════════════════════════════════════════════╗",
      " ║                           Veltra Scientific Co.                            ║",
      " ║                        Data File Combination Module                        ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║   Do you want a printout? (Y/N)                                            ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║    ┌───────────────────────────────────────────────────────────────────┐   ║",
      " ║    │The Veltra Data File Combination Module will combine two data files│   ║",
      " ║    │into a new third file. The two original or source files will remain│   ║",
      " ║    │intact and unchanged. File one column X is added to file two column│   ║",
      " ║    │X in the new third file.                                           │   ║",
      " ║    └───────────────────────────────────────────────────────────────────┘   ║",
      " ║                                                                            ║",
      " ╚════════════════════════════════════════════════════════════════════════════╝",
      "",
  }));
  EXPECT_EQ(ScreenOf(console).At(30, 3), (Cell{U'V', 7, 1}));
  EXPECT_EQ(ScreenOf(console).At(80, 25), (Cell{U' ', 7, 1}));
  // Columns 6 to 65 and rows 6 to 15 make a window of 60 by 10, which a long dialogue scrolls
  // through.
  EXPECT_EQ(console.window.left, 6);
  EXPECT_EQ(console.window.top, 6);
  EXPECT_EQ(console.window.right, 65);
  EXPECT_EQ(console.window.bottom, 15);
  EXPECT_EQ(WrittenRows(), (Rows{"", "Do you want a printout? (Y/N)"}));
  EXPECT_EQ(ScreenOf(console).At(6, 7), (Cell{U'D', 15, 1}));
}

TEST_F(DatacombTest, TheWorkedExampleWithAPrintout) {
  EXPECT_EQ(Combine("FIRST.DAT", "SECOND.DAT", "y"), 0) << report;
  EXPECT_EQ(drive.Read("OUT.DAT"), DataLines({1, 1, 5, 1, 2, 10, 20, 30}));
  EXPECT_EQ(drive.Read("FIRST.DAT"), kFirst);
  EXPECT_EQ(drive.Read("SECOND.DAT"), kSecond);
  // The count lines follow the order of joining: "file" is the second source with 2 items and
  // "second file" is the first source with 3. The names typed have scrolled out of the window by
  // now.
  EXPECT_EQ(WrittenRows(), (Rows{"NUMBER OF COLUMNS =  1", "Number of items in file # 1 =     2",
                                 "Number of items in second file # 1 =     3", "File 1", "ITEM 1 =    1.00000",
                                 "ITEM 2 =    2.00000", "ITEM 3 =   10.00000", "ITEM 4 =   20.00000",
                                 "ITEM 5 =   30.00000"}));
  // The paper has wording of its own: a heading, "final" in small letters and "file #1" without
  // the space that the screen puts before the number. The question about the printout is not on
  // it.
  EXPECT_EQ(printer.paper,
            "Veltra data column combination\r\n"
            "Enter the file name to call the final data file: OUT.DAT\r\n"
            "Enter the file name of the first source data file: FIRST.DAT\r\n"
            "Enter the file name of the second source data file: SECOND.DAT\r\n"
            "NUMBER OF COLUMNS =  1\r\n"
            "Number of items in file #1 =     2\r\n"
            "Number of items in second file # 1 =     3\r\n"
            "File 1\r\n"
            "ITEM 1 =    1.00000\r\nITEM 2 =    2.00000\r\nITEM 3 =   10.00000\r\n"
            "ITEM 4 =   20.00000\r\nITEM 5 =   30.00000\r\n");
}

TEST_F(DatacombTest, TheDialogueBeforeTheCounts) {
  // The prompt for the first source has 51 characters and FIRST.DAT has 9, which fills the 60
  // columns exactly; OUT.DAT ends short of the edge and leaves a single empty row.
  EXPECT_EQ(Run(Answers({"n", "OUT.DAT", "FIRST.DAT"})), testbench::kStillWaiting);
  // A name that ends in the window's last column wraps the cursor, and Enter's line end
  // leaves an empty row below it.
  EXPECT_EQ(WrittenRows(), (Rows{"", "Do you want a printout? (Y/N)n", "",
                                 "Enter the file name to call the FINAL data file: OUT.DAT", "",
                                 "Enter the file name of the first source data file: FIRST.DAT", "", "",
                                 "Enter the file name of the second source data file:"}));
  EXPECT_EQ(drive.Names(), (Names{"FIRST.DAT", "SECOND.DAT"})) << "the final file before its first value";
}

TEST_F(DatacombTest, TheFinalFileByteForByte) {
  // Column 1 holds 1 and 2, column 2 holds 3; in TWO2.DAT they hold 10 and then 20, 30, 40.
  // Joined, column 1 is 10, 1, 2 and column 2 is 20, 30, 40, 3, so the counts are 3 and 4.
  drive.Write("TWO1.DAT", CrLfLines({"3", "2", "2", "1", "1", "2", "3"}));
  drive.Write("TWO2.DAT", CrLfLines({"3", "2", "1", "3", "10", "20", "30", "40"}));
  drive.Write("ROUNDED.DAT", CrLfLines({"1", "1", "2.6", "7", "8", "9", "99"}));
  drive.Write("ONE.DAT", CrLfLines({"1", "1", "1", "5"}));
  drive.Write("SHORT.DAT", CrLfLines({"1", "1", "3", "4"}));
  struct Case {
    const char* what;
    const char* first;
    const char* second;
    std::vector<real> lines;
  };
  const std::vector<Case> cases = {
      {"two columns each: the second source's column first", "TWO1.DAT", "TWO2.DAT",
       {3, 2, 3, 4, 10, 1, 2, 20, 30, 40, 3}},
      {"a count of 2.6 gives 3 values", "ROUNDED.DAT", "ONE.DAT", {1, 1, 4, 5, 7, 8, 9}},
      {"a short source copied with zeros", "SHORT.DAT", "ONE.DAT", {1, 1, 4, 5, 4, 0, 0}},
      {"a file with itself", "FIRST.DAT", "first.dat", {1, 1, 6, 10, 20, 30, 10, 20, 30}},
  };
  // A new bench for each case has no OUT.DAT from the case before, which would bring up the
  // overwrite question and shift the answers.
  for (const auto& c : cases) {
    ProgramBench bench;
    for (const std::string& name : drive.Names()) bench.drive.Write(name, drive.Read(name));
    EXPECT_EQ(bench.Run(RunDatacomb, Answers({"n", "OUT.DAT", c.first, c.second})), 0) << c.what << bench.report;
    EXPECT_EQ(bench.drive.Read("OUT.DAT"), DataLines(c.lines)) << c.what;
    for (const std::string& name : drive.Names()) EXPECT_EQ(bench.drive.Read(name), drive.Read(name)) << c.what;
  }
}

// Item numbers run on across both sources within a column and start again at 1 under the next
// "File" line: file 2 has 20, 30 and 40 as items 1 to 3 and the first source's 3 as item 4.
TEST_F(DatacombTest, TheItemLinesNumberOnThroughEachColumn) {
  drive.Write("TWO1.DAT", CrLfLines({"3", "2", "2", "1", "1", "2", "3"}));
  drive.Write("TWO2.DAT", CrLfLines({"3", "2", "1", "3", "10", "20", "30", "40"}));
  EXPECT_EQ(Combine("TWO1.DAT", "TWO2.DAT", "y"), 0) << report;
  EXPECT_EQ(printer.paper.substr(printer.paper.find("NUMBER")),
            "NUMBER OF COLUMNS =  2\r\n"
            "Number of items in file #1 =     1\r\n"
            "Number of items in second file # 1 =     2\r\n"
            "Number of items in file #2 =     3\r\n"
            "Number of items in second file # 2 =     1\r\n"
            "File 1\r\nITEM 1 =   10.00000\r\nITEM 2 =    1.00000\r\nITEM 3 =    2.00000\r\n"
            "File 2\r\nITEM 1 =   20.00000\r\nITEM 2 =   30.00000\r\nITEM 3 =   40.00000\r\nITEM 4 =    3.00000\r\n");
}

TEST_F(DatacombTest, ACountOf2Point6IsShownAs3) {
  drive.Write("ROUNDED.DAT", CrLfLines({"1", "1", "2.6", "7", "8", "9"}));
  // 0.5 rounds up to 1 and 2.6 to 3, on the screen as in the file, and the combined count is the
  // sum of the rounded ones: 1 + 3 = 4. The sum of the counts as written, 3.1, would have rounded
  // to 3.
  drive.Write("ONE.DAT", CrLfLines({"1", "1", "0.5", "5"}));
  EXPECT_EQ(Combine("ROUNDED.DAT", "ONE.DAT"), 0) << report;
  EXPECT_EQ(WrittenRows(), (Rows{"Enter the file name of the second source data file: ONE.DAT",
                                 "NUMBER OF COLUMNS =  1", "Number of items in file # 1 =     1",
                                 "Number of items in second file # 1 =     3", "File 1", "ITEM 1 =    5.00000",
                                 "ITEM 2 =    7.00000", "ITEM 3 =    8.00000", "ITEM 4 =    9.00000"}));
  EXPECT_EQ(drive.Read("OUT.DAT"), DataLines({1, 1, 4, 5, 7, 8, 9}));
}

TEST_F(DatacombTest, AnExistingFinalFileIsOverwrittenOnlyOnYes) {
  const std::string old = CrLfLines({"old"});
  drive.Write("OUT.DAT", old);
  EXPECT_EQ(Run(Answers({"n", "OUT.DAT"})), testbench::kStillWaiting);
  EXPECT_EQ(WrittenRows(), (Rows{"", "File already exists overwrite ?(Y/N)"}));
  // Enter alone counts as no. After a refusal the window is cleared and the name is asked for
  // again, with the old file untouched.
  for (const char* refusal : {"n", ""}) {
    ProgramBench refused;
    refused.drive.Write("OUT.DAT", old);
    EXPECT_EQ(refused.Run(RunDatacomb, Answers({"n", "OUT.DAT", refusal})), testbench::kStillWaiting);
    EXPECT_EQ(refused.WrittenRows(), (Rows{"Enter the file name to call the FINAL data file:"})) << refusal;
    EXPECT_EQ(refused.drive.Read("OUT.DAT"), old);
  }
  EXPECT_EQ(Run(Answers({"n", "OUT.DAT", "N", "OUT.DAT", "y", "FIRST.DAT", "SECOND.DAT"})), 0) << report;
  EXPECT_EQ(drive.Read("OUT.DAT"), DataLines({1, 1, 5, 1, 2, 10, 20, 30}));
}

TEST_F(DatacombTest, AMissingSourceShowsTheDatacombVariantAndIsAskedAgain) {
  // The message waits for Enter, so the script stops there and the prompt has not come back yet.
  EXPECT_EQ(Run(Answers({"n", "OUT.DAT", "NOPE"})), testbench::kStillWaiting);
  EXPECT_EQ(WrittenRows(), (Rows{"", "Do you want a printout? (Y/N)n", "",
                                 "Enter the file name to call the FINAL data file: OUT.DAT", "",
                                 "Enter the file name of the first source data file: NOPE",
                                 "Can not find file NOPE", "Press enter to try again or ctrl+break to abort"}));
  EXPECT_EQ(keys.bells, 1);

  ProgramBench again;
  again.drive.Write("FIRST.DAT", kFirst);
  again.drive.Write("SECOND.DAT", kSecond);
  // The empty answer is that Enter, and it leads back to the second source's prompt; FIRST.DAT is
  // kept and not asked for again.
  EXPECT_EQ(again.Run(RunDatacomb, Answers({"y", "OUT.DAT", "FIRST.DAT", "NOPE", "", "SECOND.DAT"})), 0);
  EXPECT_EQ(again.keys.bells, 1);
  // A name reaches the paper once it has been accepted: NOPE is nowhere on it.
  EXPECT_EQ(again.printer.paper.substr(0, again.printer.paper.find("NUMBER")),
            "Veltra data column combination\r\n"
            "Enter the file name to call the final data file: OUT.DAT\r\n"
            "Enter the file name of the first source data file: FIRST.DAT\r\n"
            "Enter the file name of the second source data file: SECOND.DAT\r\n");
  EXPECT_EQ(again.drive.Read("OUT.DAT"), DataLines({1, 1, 5, 1, 2, 10, 20, 30}));
}

// The file that the final file replaces at the end.
TEST_F(DatacombTest, TheFinalFileIsRefusedAsASource) {
  // OUT.DAT would do as a source by its content, being a copy of the first one, so it is refused
  // for being the final file.
  drive.Write("OUT.DAT", kFirst);
  EXPECT_EQ(Run(Answers({"n", "OUT.DAT", "y", "FIRST.DAT", "OUT.DAT"})), testbench::kStillWaiting);
  EXPECT_EQ(keys.bells, 1);
  const Rows rows = WrittenRows();
  // Unlike a missing file, this message does not wait for Enter: the prompt stands again right
  // below it.
  EXPECT_EQ(Rows(rows.end() - 3, rows.end()),
            (Rows{"Enter the file name of the second source data file: OUT.DAT", std::string(kNameOfANewFile),
                  "Enter the file name of the second source data file:"}));
}

TEST_F(DatacombTest, SourcesThatCannotBeCombinedEndTheRunWithoutTheFinalFile) {
  struct Case {
    std::string first;
    std::string second;
    std::string line;
  };
  // Both files of the third case have 501 columns, so the comparison of the two numbers passes and
  // the limit of 500 is what refuses them. In the last, 16384 + 16384 = 32768 is one more than a
  // column may hold.
  const std::vector<Case> cases = {
      {CrLfLines({"3", "2", "1", "1", "5", "6"}), kSecond, "The source files have different numbers of columns"},
      {kFirst, CrLfLines({"3", "2", "1", "1", "5", "6"}), "The source files have different numbers of columns"},
      {CrLfLines({"4", "501"}), CrLfLines({"4", "501"}), "The first source file has more than 500 columns"},
      {CrLfLines({"1", "1", "-1", "5"}), kSecond, "A source file has a negative number of items in column # 1"},
      {CrLfLines({"3", "2", "1", "-2", "5"}), CrLfLines({"3", "2", "1", "1", "5", "6"}),
       "A source file has a negative number of items in column # 2"},
      {CrLfLines({"1", "1", "16384"}), CrLfLines({"1", "1", "16384"}), "Column # 1 would hold more than 32767 items"},
  };
  for (const auto& c : cases) {
    ProgramBench bench;
    bench.drive.Write("FIRST.DAT", c.first);
    bench.drive.Write("SECOND.DAT", c.second);
    EXPECT_EQ(bench.Run(RunDatacomb, Answers({"y", "OUT.DAT", "FIRST.DAT", "SECOND.DAT"})),
              ExitCodeOf(Failure::SourceRefused))
        << c.line;
    // The same line goes into the report, the last row of the screen and, with CR LF behind it,
    // the end of the paper.
    EXPECT_EQ(bench.report, ReportOf(Failure::SourceRefused, c.line));
    EXPECT_EQ(bench.WrittenRows().back(), c.line);
    EXPECT_EQ(bench.keys.bells, 1) << c.line;
    EXPECT_EQ(bench.printer.paper.substr(bench.printer.paper.size() - c.line.size() - 2), c.line + "\r\n");
    EXPECT_EQ(bench.drive.Names(), (Rows{"FIRST.DAT", "SECOND.DAT"})) << c.line;
    EXPECT_EQ(bench.drive.Read("FIRST.DAT"), c.first);
    EXPECT_EQ(bench.drive.Read("SECOND.DAT"), c.second);
  }
}

TEST_F(DatacombTest, TheLargestCombinedCountIsTaken) {
  drive.Write("BIG1.DAT", CrLfLines({"1", "1", "16384", "1"}));
  drive.Write("BIG2.DAT", CrLfLines({"1", "1", "16383", "2"}));
  EXPECT_EQ(Combine("BIG1.DAT", "BIG2.DAT"), 0) << report;
  const std::string final = drive.Read("OUT.DAT");
  // A line takes 19 bytes with its CR LF, and three lines of kind code, number of columns and
  // count precede the values.
  EXPECT_EQ(final.size(), 19u * (3 + 32767));
  EXPECT_EQ(final.substr(0, 4 * 19), DataLines({1, 1, 32767, 2}));
  // The second source's 16383 values come first, so the first source's opening 1 is on the line
  // after 3 + 16383 others.
  EXPECT_EQ(final.substr(19 * (3 + 16383), 19), DataLines({1}));
  EXPECT_EQ(WrittenRows().back(), "ITEM 32767 =    0.00000");
}

TEST_F(DatacombTest, AValueThatIsNoNumberEndsTheProgram) {
  drive.Write("JUNK.DAT", CrLfLines({"1", "1", "2", "5", "\xff\xfe"}));
  EXPECT_EQ(Combine("FIRST.DAT", "JUNK.DAT"), ExitCodeOf(Failure::InvalidNumber));
  EXPECT_NE(report.find("JUNK.DAT"), std::string::npos) << report;
  EXPECT_EQ(drive.Names(), (Names{"FIRST.DAT", "JUNK.DAT", "SECOND.DAT"}));
  EXPECT_EQ(drive.Read("FIRST.DAT"), kFirst);
}

TEST_F(DatacombTest, AFullDiskEndsTheProgramAndLeavesTheFilesAlone) {
  drive.Write("OUT.DAT", kSecond);
  int exitCode = 0;
  {
    // Four lines of 19 bytes fit and the run has eight to write, so the final file cannot be
    // completed. The limit ends with this block, before the files are read back.
    const testbench::ScopedFileSizeLimit limit(4 * 19);
    ASSERT_TRUE(limit.IsSet());
    exitCode = Run(Answers({"n", "OUT.DAT", "y", "FIRST.DAT", "SECOND.DAT"}));
  }
  EXPECT_EQ(exitCode, ExitCodeOf(Failure::FileOperation));
  EXPECT_NE(report.find("writing OUT.DAT"), std::string::npos) << report;
  EXPECT_EQ(drive.Names(), (Names{"FIRST.DAT", "OUT.DAT", "SECOND.DAT"}));
  EXPECT_EQ(drive.Read("OUT.DAT"), kSecond) << "the file the final file was to replace";
  EXPECT_EQ(drive.Read("FIRST.DAT"), kFirst);
  EXPECT_EQ(drive.Read("SECOND.DAT"), kSecond);
}

}  // namespace
}  // namespace korvo
