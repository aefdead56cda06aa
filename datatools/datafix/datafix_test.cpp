/*
 * Checks the correction program through its dialogue: scripted answers go in, and windows, paper,
 * bells, exit codes and the drive's files are compared. DatafixBench puts the source on the drive
 * and answers the opening questions, so most scripts begin with the number of corrections per
 * column and go on with pairs of item and value. Where a script ends early the result is
 * kStillWaiting and the window shows the open question; WatchAfter keeps the window as it stood
 * after a given beginning of the script.
 */
#include "datatools/datafix/datafix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/datafile/datafile.h"
#include "common/system/ending.h"
#include "common/testing/memory_bytes.h"
#include "common/testing/edit_bench.h"
#include "common/dialogue/title_screen.h"

namespace korvo {
namespace {

using testbench::DataLines;
using testbench::Answers;
using testbench::CrLfLines;
using testbench::RowsOf;
using testbench::RowText;
using Rows = std::vector<std::string>;

// Two columns: 1 to 5, then 6 and 7.
const std::string kTwoColumns = DataLines({3, 2, 5, 2, 1, 2, 3, 4, 5, 6, 7});
// The leading 1, one column, a count of 5, then the values 1 to 5.
const std::string kFiveValues = DataLines({1, 1, 5, 1, 2, 3, 4, 5});

struct DatafixBench : testbench::EditBench {
  // Puts print and the two file names before the given answers, which therefore start with the
  // number of items to correct in column 1.
  int Correct(const std::string& source, const std::string& answers, const std::string& print = "n") {
    return Edit(RunDatafix, source, answers, print);
  }
};

TEST(Datafix, TitleScreenWithItsHelpBoxAndTheQuestionInTheWindow) {
  DatafixBench bench;
  EXPECT_EQ(bench.Run(RunDatafix), testbench::kStillWaiting);
  const Screen& screen = ScreenOf(bench.console);
  EXPECT_EQ(testbench::RowsOf(screen, {1, 1, kScreenColumns, kScreenRows}), (std::vector<std::string>{
      "",
      " ╔════════════════════════════════════════════════════════════════════════════╗",
      " ║                Veltra File Update System - Data Correction                 ║",
      " ║                                                    ┌─────────────────────┐ ║",
      " ║                                                    │The Data Correction  │ ║",
      " ║  Do you want a printed report? (Y/N)               │System will create   │ ║",
      " ║                                                    │a second, new, file  │ ║",
      " ║                                                    │from your original   │ ║",
      " ║                                                    │file. Your original  │ ║",
      " ║                                                    │file  will  remain   │ ║",
      " ║                                                    │unchanged.           │ ║",
      " ║                                                    │You may delete your  │ ║",
      " ║                                                    │original file as you │ ║",
      " ║                                                    │would any DOS file.  │ ║",
      " ║                                                    └─────────────────────┘ ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║                           Veltra Scientific Co.                            ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ╚════════════════════════════════════════════════════════════════════════════╝",
      "",
  }));
  // The title and the corner of the box have 7 and 1, window text 15 and 1. The corner at column
  // 55 fixes where the help box starts.
  EXPECT_EQ(screen.At(19, 3), (Cell{U'V', 7, 1}));
  EXPECT_EQ(screen.At(55, 4), (Cell{U'┌', 7, 1}));
  EXPECT_EQ(screen.At(5, 6), (Cell{U'D', 15, 1}));
  EXPECT_EQ(bench.Window(), (Rows{"", "Do you want a printed report? (Y/N)"}));
  EXPECT_EQ(bench.console.window.right, 50);
  EXPECT_EQ(bench.console.window.bottom, 16);
}

TEST(Datafix, ItemsTwoAndFourCorrectedWithThePrintout) {
  DatafixBench bench;
  // 2 corrections for column 1, 0 for column 2, then item and value by turns: item 2 becomes 20.5
  // and item 4 becomes -1.
  EXPECT_EQ(bench.Correct(kTwoColumns, Answers({"2", "0", "2", "20.5", "4", "-1"}), "y"), 0) << bench.report;
  // The header keeps its counts of 5 and 2, as no item is left out. Numbers have ten decimals, and
  // a minus sign takes the place of the leading blank, so the lines stay equally long.
  EXPECT_EQ(bench.drive.Read("NEW.DAT"),
            " 3.0000000000E+00\r\n 2.0000000000E+00\r\n 5.0000000000E+00\r\n 2.0000000000E+00\r\n"
            " 1.0000000000E+00\r\n 2.0500000000E+01\r\n 3.0000000000E+00\r\n-1.0000000000E+00\r\n"
            " 5.0000000000E+00\r\n 6.0000000000E+00\r\n 7.0000000000E+00\r\n");
  // A corrected value is printed right-aligned in ten characters with five decimals, however it
  // was typed: 20.5 gives two blanks and 20.50000.
  EXPECT_EQ(bench.printer.paper,
            "Veltra Data Correction Module\r\n"
            "Enter the name of the file to be corrected: SRC.DAT\r\n"
            "Enter the file name to assign to the NEW corrected data: NEW.DAT\r\n"
            "NUMBER OF COLUMNS =  2\r\n"
            "Number of items in column #1 =     5\r\n"
            "Number of items to correct in column # 1 = 2\r\n"
            "Number of items in column #2 =     2\r\n"
            "Number of items to correct in column # 2 = 0\r\n"
            "Column 1\r\n"
            "Number of item to be corrected = 2\r\n"
            "CORRECTED ITEM =   20.50000\r\n"
            "Number of item to be corrected = 4\r\n"
            "CORRECTED ITEM =   -1.00000\r\n"
            "Column 2\r\n");
  // The last item's window with the second column's line below it: the screen stays.
  EXPECT_EQ(bench.Window(), (Rows{"NUMBER OF ITEM TO BE CORRECTED = 4", "Corrected item value = -1", "Column 2"}));
}

TEST(Datafix, TheHeadingRetryRingsBelowTheQuestionThenClears) {
  DatafixBench bench;
  // The printer turns away the first attempt, the one with the heading.
  bench.printer.rejectFirst = 1;
  bench.WatchAfter(Answers({"y"}));
  EXPECT_EQ(bench.Run(RunDatafix, Answers({"y", ""})), testbench::kStillWaiting);
  EXPECT_EQ(bench.atWatch, (Rows{"", "Do you want a printed report? (Y/N)y", "Printer error - correct printer",
                                 "Press ENTER to continue or ctrl+break to abort"}));
  EXPECT_EQ(bench.keys.bells, 1);
  // The heading is on the paper once: the rejected attempt leaves nothing behind.
  EXPECT_EQ(bench.printer.paper, "Veltra Data Correction Module\r\n");
  EXPECT_EQ(bench.Window(), (Rows{"", "Enter the name of the file to be corrected", ":"}));
}

TEST(Datafix, TheHeaderPassThenTheFirstItemInACleanWindow) {
  DatafixBench bench;
  bench.WatchAfter(Answers({"n", "SRC.DAT", "NEW.DAT", "1"}));
  // Column 1 has one correction and column 2 none; the script ends after item 3, so the run waits
  // for its value.
  EXPECT_EQ(bench.Correct(kTwoColumns, Answers({"1", "0", "3"})), testbench::kStillWaiting);
  // Eleven of the window's twelve rows are in use, so the order rule is still there when the
  // second column is asked about.
  EXPECT_EQ(bench.atWatch, (Rows{
                                 "",
                                 "***ALWAYS CORRECT EARLIER ITEMS IN THE FILE",
                                 "   BEFORE LATER ONES***",
                                 "",
                                 "NUMBER OF COLUMNS =  2",
                                 "",
                                 "Number of items in column # 1 =     5",
                                 "Number of items to correct in column # 1 = 1",
                                 "",
                                 "Number of items in column # 2 =     2",
                                 "Number of items to correct in column # 2 =",
                             }));
  // The line "Column 1" is cleared at once by the first item's window.
  EXPECT_EQ(bench.Window(), (Rows{"NUMBER OF ITEM TO BE CORRECTED = 3", "Corrected item value ="}));
  // The run that ends here leaves no new file.
  EXPECT_EQ(bench.drive.Names(), Rows{"SRC.DAT"});
}

TEST(Datafix, TheSourceIsAskedOnTwoLinesUntilItOpens) {
  DatafixBench bench;
  bench.drive.Write("SRC.DAT", kTwoColumns);
  bench.WatchAfter(Answers({"n", "NONE.DAT"}));
  EXPECT_EQ(bench.Run(RunDatafix, Answers({"n", "NONE.DAT", "", "SRC.DAT"})), testbench::kStillWaiting);
  // The message stands in a cleared window, without the question and the name typed for it.
  EXPECT_EQ(bench.atWatch, (Rows{"Can not find file NONE.DAT", "Press ENTER to try again / ctrl+break to abort"}));
  EXPECT_EQ(bench.keys.bells, 1);
  // The prompt of the new file is one character wider than the window.
  EXPECT_EQ(bench.Window(), (Rows{"Enter the name of the file to be corrected", ": SRC.DAT", "",
                                  "Enter the name to assign to the new data file:"}));
}

TEST(Datafix, AnExistingNewFileIsOverwrittenOnlyOnYes) {
  DatafixBench bench;
  bench.drive.Write("NEW.DAT", "old");
  bench.WatchAfter(Answers({"n", "SRC.DAT", "NEW.DAT"}));
  // The n leads back to the question for a name; the same name is given again and accepted with y.
  // With 0 corrections the new file equals the source.
  EXPECT_EQ(bench.Correct(kFiveValues, Answers({"n", "NEW.DAT", "y", "0"})), 0) << bench.report;
  EXPECT_EQ(bench.atWatch, (Rows{"", "File already exists overwrite ? (Y/N)"}));
  EXPECT_EQ(bench.drive.Read("NEW.DAT"), kFiveValues);
}

TEST(Datafix, TheColumnsAreCopiedAsTheHeaderSays) {
  struct Case {
    const char* name;
    std::string source;
    std::string answers;
    std::string copy;
  };
  // The first answers are one number per column, then item and value by turns. In the first case 0
  // and 1 are followed by item 1 and 60: column 2 counts from 1 again, so its 6 changes and not
  // the 1 of column 1. The 4.6 rounds to 5, so the sixth value is left out. In the short source
  // items 3 to 5 read as 0, and correcting item 4 gives 1, 2, 0, 44, 0.
  const std::vector<Case> cases = {
      {"0 items to correct: the next column starts again at position 1", kTwoColumns,
       Answers({"0", "1", "1", "60"}), DataLines({3, 2, 5, 2, 1, 2, 3, 4, 5, 60, 7})},
      {"a number to correct below 0 means none", kTwoColumns, Answers({"-3", "0"}), kTwoColumns},
      {"the last item corrected: nothing is copied after it", kTwoColumns, Answers({"0", "1", "2", "70"}),
       DataLines({3, 2, 5, 2, 1, 2, 3, 4, 5, 6, 70})},
      {"a count of 4.6 is written as 5 and 5 values are copied",
       CrLfLines({"1", "1", "4.6", "1", "2", "3", "4", "5", "6"}), Answers({"0"}), DataLines({1, 1, 5, 1, 2, 3, 4, 5})},
      {"a source shorter than its header: zeros, and a missing item corrected all the same",
       CrLfLines({"1", "1", "5", "1", "2"}), Answers({"1", "4", "44"}), DataLines({1, 1, 5, 1, 2, 0, 44, 0})},
  };
  for (const Case& c : cases) {
    // Each case has its own drive, so no NEW.DAT from the last one brings up the overwrite
    // question.
    DatafixBench bench;
    ASSERT_EQ(bench.Correct(c.source, c.answers), 0) << c.name << ": " << bench.report;
    EXPECT_EQ(bench.drive.Read("NEW.DAT"), c.copy) << c.name;
  }
}

TEST(Datafix, AnItemBeforeTheNextPositionEndsTheRunWithoutTheNewFile) {
  struct Case {
    const char* name;
    std::string before;  // the items of the first column before the one out of order
    std::string item;
    std::string lastPrinted;
  };
  // After item 4 the next position is 5 and after 3 it is 4, so 2 and a second 3 come too early.
  // At the start it is 1, which shuts out 0. After item 1 it is 2, and -2 counts as too early
  // rather than as a wrong entry.
  const std::vector<Case> cases = {
      {"4 then 2", Answers({"4", "40"}), "2", "CORRECTED ITEM =   40.00000\r\n"},
      {"the same item twice", Answers({"3", "30"}), "3", "CORRECTED ITEM =   30.00000\r\n"},
      {"item 0", "", "0", "Column 1\r\n"},
      {"a negative item", Answers({"1", "10"}), "-2", "CORRECTED ITEM =   10.00000\r\n"},
  };
  for (const Case& c : cases) {
    DatafixBench bench;
    bench.WatchEachWait();
    // A number of 2 lets a second item be asked for. No value is given for the item out of order,
    // as the run stops before that question; the last answer is for the closing wait. The first
    // message line breaks after 46 characters, in the middle of AFTER.
    EXPECT_EQ(bench.Correct(kFiveValues, Answers({"2"}) + c.before + Answers({c.item, ""}), "y"),
              ExitCodeOf(Failure::EditsOutOfOrder))
        << c.name;
    // Below the prompt, the window not cleared; the long lines wrap at the window's edge.
    EXPECT_EQ(bench.atLastWait, (Rows{"NUMBER OF ITEM TO BE CORRECTED = " + c.item,
                                      "YOU HAVE TRIED TO CORRECT AN EARLIER ITEM AFTE",
                                      "R CORRECTING A LATER",
                                      "ONE.  I AM CLOSING THE FILE AND YOU WILL HAVE",
                                      "TO START AGAIN.",
                                      "",
                                      "Press enter to continue...."}))
        << c.name;
    EXPECT_FALSE(bench.newFileAtLastWait) << "the name taken before the run ended: " << c.name;
    EXPECT_EQ(bench.drive.Names(), Rows{"SRC.DAT"}) << c.name;
    // Nothing is printed for the item out of order, nor after it.
    EXPECT_TRUE(bench.printer.paper.ends_with(c.lastPrinted)) << c.name << ": " << bench.printer.paper;
  }
}

TEST(Datafix, NumbersAboveTheColumnsCountAreRefusedAndAskedAgain) {
  // Copying up to an item past the column would take values of the next one, and more
  // corrections than items would ask for such items.
  DatafixBench bench;
  // The first 6 is refused as a number of corrections, then 1 and 0 are taken; the second 6 is
  // refused as an item, and item 5 becomes 50. Two refusals ring two bells.
  EXPECT_EQ(bench.Correct(kTwoColumns, Answers({"6", "1", "0", "6", "5", "50"})), 0) << bench.report;
  EXPECT_EQ(bench.drive.Read("NEW.DAT"), DataLines({3, 2, 5, 2, 1, 2, 3, 4, 50, 6, 7}));
  EXPECT_EQ(bench.keys.bells, 2);
}

TEST(Datafix, TheRefusalsNameTheColumnsCount) {
  DatafixBench bench;
  bench.WatchAfter(Answers({"n", "SRC.DAT", "NEW.DAT", "6"}));
  // Column 1 ends up with 0 corrections and column 2 with one. Item 3 exceeds that column's 2
  // items and x is no integer, so the script ends with the item asked for a third time.
  EXPECT_EQ(bench.Correct(kTwoColumns, Answers({"6", "0", "1", "3", "x"})), testbench::kStillWaiting);
  EXPECT_EQ(Rows(bench.atWatch.end() - 3, bench.atWatch.end()),
            (Rows{"Number of items to correct in column # 1 = 6", "The number of items in column # 1 is 5",
                  "Number of items to correct in column # 1 ="}));
  // The window is cleared before an item's first question, not before the repeated ones, so
  // refused entries stay in view.
  EXPECT_EQ(bench.Window(), (Rows{"NUMBER OF ITEM TO BE CORRECTED = 3", "The number of items in column # 2 is 2",
                                  "NUMBER OF ITEM TO BE CORRECTED = x",
                                  // As wide as the window: the cursor wraps, then the line ends.
                                  "That was not a valid integer - please re-enter", "",
                                  "NUMBER OF ITEM TO BE CORRECTED ="}));
}

TEST(Datafix, MoreThan500ColumnsAreRefusedAsSoonAsRead) {
  DatafixBench bench;
  // 501 is one above the limit; the run ends before it asks about a column, so no further answers
  // are given.
  EXPECT_EQ(bench.Correct(DataLines({4, 501, 1, 1, 1}), ""), ExitCodeOf(Failure::SourceRefused));
  const Rows window = bench.Window();
  // The width of 2 is a minimum: 501 appears in full.
  EXPECT_EQ(Rows(window.end() - 2, window.end()), (Rows{"NUMBER OF COLUMNS = 501", "The file has more than 500 columns"}));
  EXPECT_EQ(bench.drive.Names(), Rows{"SRC.DAT"});
}

}  // namespace
}  // namespace korvo
