/*
 * Checks the deletion program from the user's side: scripted keys go in, and the tests compare the
 * window, the new file, the printout, the bells and the exit code. DatadelBench supplies the
 * source and answers the first questions, so a test that uses Delete lists just the answers from
 * the first column's count on. A script that runs out leaves the program at a question and gives
 * kStillWaiting, which is how screens in mid-dialogue are examined; snapshots taken during the run
 * show earlier ones.
 */
#include "datatools/datadel/datadel.h"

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

// A source text here holds a leading number, the number of columns, one count per column and then
// the values, column by column. In kTwoColumns that is 3, 2, 5, 2, then 1 to 5 and 6, 7.
struct DatadelBench : testbench::EditBench {
  // Puts print, SRC.DAT and NEW.DAT ahead of the given answers; the result is the program's exit
  // code or kStillWaiting.
  int Delete(const std::string& source, const std::string& answers, const std::string& print = "n") {
    return Edit(RunDatadel, source, answers, print);
  }
};

TEST(Datadel, TitleScreenWithItsHelpBoxAndTheQuestionInTheWindow) {
  DatadelBench bench;
  // No keys at all, so the run stops at its first question.
  EXPECT_EQ(bench.Run(RunDatadel), testbench::kStillWaiting);
  const Screen& screen = ScreenOf(bench.console);
  EXPECT_EQ(testbench::RowsOf(screen, {1, 1, kScreenColumns, kScreenRows}), (std::vector<std::string>{
      "",
      " ╔════════════════════════════════════════════════════════════════════════════╗",
      " ║                  Veltra File Update System - Delete Items                  ║",
      " ║                                                   ┌───────────────────────┐║",
      " ║                                                   │When you delete items  │║",
      " ║  Do you want a printed report? (Y/N)              │with the Veltra Update │║",
      " ║                                                   │System a new file is   │║",
      " ║                                                   │created minus the data │║",
      " ║                                                   │you have marked for    │║",
      " ║                                                   │deletion. Your original│║",
      " ║                                                   │file remains unchanged.│║",
      " ║                                                   │                       │║",
      " ║                                                   │You may  delete  the   │║",
      " ║                                                   │original file as you   │║",
      " ║                                                   │would any DOS file.    │║",
      " ║                                                   └───────────────────────┘║",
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
  // At takes the column first. The title has 7 and 1, window text 15 and 1; the window's first
  // row, 5, is empty, so the question starts on row 6.
  EXPECT_EQ(screen.At(21, 3), (Cell{U'V', 7, 1}));
  EXPECT_EQ(screen.At(5, 6), (Cell{U'D', 15, 1}));
  EXPECT_EQ(bench.Window(), (Rows{"", "Do you want a printed report? (Y/N)"}));
  EXPECT_EQ(bench.console.window.right, 50);
  EXPECT_EQ(bench.console.window.bottom, 15);
}

TEST(Datadel, ItemsTwoAndFourDeletedWithThePrintout) {
  DatadelBench bench;
  // The numbers for both columns come before the first item: 2 from column 1, 0 from column 2,
  // then items 2 and 4. Item numbers refer to the source, so once item 2 is gone, 4 still means
  // the value 4, and 1, 3 and 5 remain.
  EXPECT_EQ(bench.Delete(kTwoColumns, Answers({"2", "0", "2", "4"}), "y"), 0) << bench.report;
  EXPECT_EQ(bench.drive.Read("NEW.DAT"),
            " 3.0000000000E+00\r\n 2.0000000000E+00\r\n 3.0000000000E+00\r\n 2.0000000000E+00\r\n"
            " 1.0000000000E+00\r\n 3.0000000000E+00\r\n 5.0000000000E+00\r\n"
            " 6.0000000000E+00\r\n 7.0000000000E+00\r\n");
  // The count on paper is what is left, 5 - 2 = 3, not the 5 shown on the screen; the header of
  // the new file agrees with it.
  EXPECT_EQ(bench.printer.paper,
            "Veltra data deletion system\r\n"
            "ENTER FILE NAME OF THE DATA: SRC.DAT\r\n"
            "ENTER FILE NAME TO CALL THE NEW DATA: NEW.DAT\r\n"
            "NUMBER OF COLUMNS =     2\r\n"
            "NUMBER OF ITEMS IN COLUMN #1 =     3\r\n"
            "NUMBER OF ITEMS TO DELETE IN COLUMN # 1 = 2\r\n"
            "NUMBER OF ITEMS IN COLUMN #2 =     2\r\n"
            "NUMBER OF ITEMS TO DELETE IN COLUMN # 2 = 0\r\n"
            "COLUMN 1\r\n"
            "NUMBER OF ITEM TO BE DELETE = 2\r\n"
            "NUMBER OF ITEM TO BE DELETE = 4\r\n"
            "COLUMN 2\r\n");
  // Column 2 has nothing to delete, but its heading still clears the window and is printed.
  EXPECT_EQ(bench.Window(), (Rows{"Column 2"}));
}

TEST(Datadel, TheDialogueUpToTheItems) {
  DatadelBench bench;
  Rows atOrderRule;
  // The hook runs ahead of a key with the number of keys read so far; comparing that with the
  // length of a script's beginning picks the moment just after that answer.
  bench.keys.beforeKey = [&](std::size_t read) {
    if (read == Answers({"n", "SRC.DAT", "NEW.DAT"}).size()) atOrderRule = bench.Window();
    if (read == Answers({"n", "SRC.DAT", "NEW.DAT", "2"}).size()) bench.atWatch = bench.Window();
  };
  EXPECT_EQ(bench.Delete(kTwoColumns, Answers({"2", "0", "2"})), testbench::kStillWaiting);
  EXPECT_EQ(atOrderRule, (Rows{"", "ALWAYS DELETE EARLIER ITEMS IN THE FILE FIRST", "", "NUMBER OF COLUMNS =     2", "",
                               "-------------------------------------------", "Number of items in column # 1 =     5", "",
                               "Number of items to delete from column # 1 ="}));
  // Eleven rows: the order rule has scrolled out of the window by the second column's count.
  EXPECT_EQ(bench.atWatch, (Rows{
                               "NUMBER OF COLUMNS =     2",
                               "",
                               "-------------------------------------------",
                               "Number of items in column # 1 =     5",
                               "",
                               "Number of items to delete from column # 1 = 2",
                               "",
                               "-------------------------------------------",
                               "Number of items in column # 2 =     2",
                               "",
                               "Number of items to delete from column # 2 =",
                           }));
  // The items of a column follow each other in its cleared window.
  EXPECT_EQ(bench.Window(), (Rows{"Column 1", "NUMBER OF ITEM TO BE DELETED = 2", "NUMBER OF ITEM TO BE DELETED ="}));
}

TEST(Datadel, TheSourceIsAskedUntilItOpensWithoutClearingFirst) {
  DatadelBench bench;
  bench.drive.Write("SRC.DAT", kTwoColumns);
  bench.WatchAfter(Answers({"n", "NONE.DAT"}));
  EXPECT_EQ(bench.Run(RunDatadel, Answers({"n", "NONE.DAT", "", "SRC.DAT"})), testbench::kStillWaiting);
  // The prompt's first 46 characters fill a row of the window, so the blank after "data" begins
  // the next one.
  EXPECT_EQ(bench.atWatch, (Rows{"", "Do you want a printed report? (Y/N)n", "",
                                 "Enter the name of the file containing the data", " to be deleted: NONE.DAT",
                                 "Can not find file NONE.DAT", "Press ENTER to try again / ctrl+break to abort"}));
  EXPECT_EQ(bench.keys.bells, 1);
  // The retry clears the window: the refusal and the first attempt are gone.
  EXPECT_EQ(bench.Window(), (Rows{"Enter the name of the file containing the data", " to be deleted: SRC.DAT", "",
                                  "Enter the name to assign to the new data file:"}));
}

TEST(Datadel, EachColumnLosesItsDeletedItems) {
  struct Case {
    const char* name;
    std::string source;
    std::string answers;
    std::string copy;
  };
  // The first answers are one number per column, the rest are items. In the first case 5 and 1 are
  // followed by items 1 to 5 of column 1 and item 2 of column 2, which leaves 6. The count of 4.6
  // rounds to 5 and one deletion leaves 4; the sixth value lies past the count and is not copied.
  const std::vector<Case> cases = {
      {"every item of a column: its count is 0 and it has no values", kTwoColumns,
       Answers({"5", "1", "1", "2", "3", "4", "5", "2"}), DataLines({3, 2, 0, 1, 6})},
      {"0 items to delete: the column whole, its count unchanged", kTwoColumns, Answers({"0", "0"}), kTwoColumns},
      {"the first and the last item", kTwoColumns, Answers({"0", "2", "1", "2"}), DataLines({3, 2, 5, 0, 1, 2, 3, 4, 5})},
      {"a count of 4.6: 5 items, less the one deleted",
       CrLfLines({"1", "1", "4.6", "1", "2", "3", "4", "5", "6"}), Answers({"1", "5"}), DataLines({1, 1, 4, 1, 2, 3, 4})},
      {"a source shorter than its header: zeros for the missing items", CrLfLines({"1", "1", "4", "1", "2"}),
       Answers({"1", "1"}), DataLines({1, 1, 3, 2, 0, 0})},
  };
  for (const Case& c : cases) {
    // A new bench per case: a NEW.DAT left from the last one would bring up the overwrite
    // question.
    DatadelBench bench;
    ASSERT_EQ(bench.Delete(c.source, c.answers), 0) << c.name << ": " << bench.report;
    EXPECT_EQ(bench.drive.Read("NEW.DAT"), c.copy) << c.name;
  }
}

TEST(Datadel, AnItemBeforeTheNextPositionEndsTheRunOnTheClearedWholeScreen) {
  struct Case {
    const char* name;
    std::string items;  // the last of them out of order
    std::string lastPrinted;
  };
  // An accepted item moves the next position past it. After 4 that is 5, so 2 comes too early;
  // after 3 it is 4, so a second 3 does; at the start it is 1, so 0 does.
  const std::vector<Case> cases = {
      {"4 then 2", Answers({"4", "2"}), "NUMBER OF ITEM TO BE DELETE = 4\r\n"},
      {"the same item twice", Answers({"3", "3"}), "NUMBER OF ITEM TO BE DELETE = 3\r\n"},
      {"item 0", Answers({"0"}), "COLUMN 1\r\n"},
  };
  for (const Case& c : cases) {
    DatadelBench bench;
    bench.WatchEachWait();
    // Two deletions are announced, so that a second item is asked for; the closing Enter answers
    // the wait after the message.
    EXPECT_EQ(bench.Delete(kTwoColumns, Answers({"2", "0"}) + c.items + "\r", "y"),
              ExitCodeOf(Failure::EditsOutOfOrder))
        << c.name;
    // Index 0 is screen row 1; the rows left empty show that the frame, the title and the help box
    // are wiped.
    Rows whole(25);
    whole[0] = "YOU HAVE TRIED TO DELETE AN EARLIER ITEM AFTER DELETING A LATER";
    whole[1] = "ONE.  I AM CLOSING THE FILE AND YOU WILL HAVE TO START AGAIN.";
    whole[3] = "Press Enter to continue....";
    EXPECT_EQ(RowsOf(bench.screenAtLastWait, {1, 1, 80, 25}), whole) << c.name;
    EXPECT_EQ(bench.screenAtLastWait.At(80, 25), (Cell{U' ', 15, 1})) << c.name;
    EXPECT_FALSE(bench.newFileAtLastWait) << "the name taken before the run ended: " << c.name;
    EXPECT_EQ(bench.drive.Names(), Rows{"SRC.DAT"}) << c.name;
    // Nothing is printed for the item out of order, nor after it.
    EXPECT_TRUE(bench.printer.paper.ends_with(c.lastPrinted)) << c.name << ": " << bench.printer.paper;
  }
}

TEST(Datadel, NumbersToDeleteOutsideTheColumnAreRefused) {
  // More items than the column holds, or fewer than none, would give the new file a count
  // its values do not match.
  DatadelBench bench;
  bench.WatchAfter(Answers({"n", "SRC.DAT", "NEW.DAT", "6"}));
  // Refused are 6 of 5 items, then -1, and later item 6; taken are 1 for column 1, 0 for column 2
  // and item 5. That makes three bells.
  EXPECT_EQ(bench.Delete(kTwoColumns, Answers({"6", "-1", "1", "0", "6", "5"})), 0) << bench.report;
  EXPECT_EQ(Rows(bench.atWatch.end() - 3, bench.atWatch.end()),
            (Rows{"Number of items to delete from column # 1 = 6", "The number of items in column # 1 is 5",
                  "Number of items to delete from column # 1 ="}));
  EXPECT_EQ(bench.keys.bells, 3);
  EXPECT_EQ(bench.drive.Read("NEW.DAT"), DataLines({3, 2, 4, 2, 1, 2, 3, 4, 6, 7}));
}

TEST(Datadel, MoreThan500ColumnsAreRefusedAsSoonAsRead) {
  DatadelBench bench;
  // The run ends at 501, before it asks about a column, so no further answers are given.
  EXPECT_EQ(bench.Delete(DataLines({4, 501, 1, 1, 1}), ""), ExitCodeOf(Failure::SourceRefused));
  const Rows window = bench.Window();
  EXPECT_EQ(Rows(window.end() - 3, window.end()), (Rows{"", "NUMBER OF COLUMNS =   501", "The file has more than 500 columns"}));
  EXPECT_EQ(bench.drive.Names(), Rows{"SRC.DAT"});
}

}  // namespace
}  // namespace korvo
