/*
 * Plays whole dialogues of the F-test from typed scripts and data files, and checks the window,
 * the paper and the exit code. A script answers the printing question, the file question, then
 * either a file name or each sample's size followed by its items, and last the another-run
 * question. One that ends early leaves the program waiting, reported as kStillWaiting. Expected
 * figures are worked out by hand beside the tests, so a change in the variances, the order of the
 * ratio or the significance shows up as a wrong digit.
 */
#include "tests/ftest/ftest.h"

#include <gtest/gtest.h>

#include "common/dialogue/dialogue.h"
#include "common/testing/program_bench.h"
#include "common/dialogue/title_screen.h"
#include "common/testing/temporary_drive.h"

namespace korvo {
namespace {

using testbench::Answers;
using testbench::CrLfLines;
using testbench::RowText;

using Rows = std::vector<std::string>;

// Window gives the written rows rather than the full height of the window, so the expected lists
// stop at the last line with text.
struct FtestTest : ::testing::Test, testbench::ProgramBench {
  int Run(const std::string& script) { return ProgramBench::Run(RunFtest, script); }
  Rows Window() { return WrittenRows(); }
};

TEST_F(FtestTest, TitleScreenAndTheDialogueWindowInsideTheBox) {
  // An empty script stops the program at its first question, before the window has been cleared
  // for anything else.
  EXPECT_EQ(Run(""), testbench::kStillWaiting);
  EXPECT_EQ(testbench::RowsOf(ScreenOf(console), {1, 1, kScreenColumns, kScreenRows}), (std::vector<std::string>{
      "",
      " ╔════════════════════════════════════════════════════════════════════════════╗",
      " ║                        Veltra Scientific Co. F-Test                        ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║        ┌──────────────────────────────────────────────────────────┐        ║",
      " ║        │                                                          │        ║",
      " ║        │DO YOU WANT A PRINTOUT (Y/N)                              │        ║",
      " ║        │                                                          │        ║",
      " ║        │                                                          │        ║",
      " ║        │                                                          │        ║",
      " ║        │                                                          │        ║",
      " ║        │                                                          │        ║",
      " ║        │                                                          │        ║",
      " ║        │                                                          │        ║",
      " ║        │                                                          │        ║",
      " ║        └──────────────────────────────────────────────────────────┘        ║",
      " ║         Note:                                                              ║",
      " ║         A significance of .05 or less is generally considered to           ║",
      " ║         indicate a significant difference.                                 ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ╚════════════════════════════════════════════════════════════════════════════╝",
      "",
  }));
  // The rows above compare characters alone, so one cell of the title and one of the question are
  // checked with their attributes as well.
  EXPECT_EQ(ScreenOf(console).At(27, 3), (Cell{U'V', 7, 1}));
  EXPECT_EQ(ScreenOf(console).At(12, 8), (Cell{U'D', 15, 1}));
  // The question stands on the window's second row, screen row 8, with an empty row above it.
  EXPECT_EQ(Window(), (Rows{"", "DO YOU WANT A PRINTOUT (Y/N)"}));
}

// The sample with the larger variance is typed second, so the ratio has to be turned over and the
// degrees of freedom have to move with it.
TEST_F(FtestTest, TheLargerSecondVarianceGoesOnTopWithItsDegreesOfFreedom) {
  EXPECT_EQ(Run(Answers({"y", "n", "5", "1", "2", "3", "4", "5", "4", "2", "4", "6", "8", "n"})), 0);
  // s1^2 = (55 - 15^2/5) / 4 = 2.5; s2^2 = (120 - 20^2/4) / 3 = 20/3; F = (20/3) / 2.5 = 8/3
  // with nu1 = 4 - 1 = 3 and nu2 = 5 - 1 = 4: A = 2/27, B = 1/18, z = 0.902250, P = 1.284579,
  // Q = 0.5 / P^4 = 0.1836 (with the degrees of freedom the other way round it would be 0.2225).
  EXPECT_EQ(printer.paper,
            "F-TEST\r\n"
            "FIRST SAMPLE SIZE = 5\r\n"
            "ITEM1 =    1.00000\r\nITEM2 =    2.00000\r\nITEM3 =    3.00000\r\n"
            "ITEM4 =    4.00000\r\nITEM5 =    5.00000\r\n"
            "SECOND SAMPLE SIZE = 4\r\n"
            "ITEM1 =    2.00000\r\nITEM2 =    4.00000\r\nITEM3 =    6.00000\r\nITEM4 =    8.00000\r\n"
            "F =    2.66667\r\n"
            "SIGNIFICANCE = 0.1836\r\n");
  // The entries are gone from the window because it is cleared between the last item and the
  // result.
  EXPECT_EQ(Window(), (Rows{"F =    2.67", "SIGNIFICANCE = 0.1836", "DO YOU WANT ANOTHER RUN, (Y/N): n"}));
}

TEST_F(FtestTest, TheExactSignificanceIsShownAndTheReportSaysSo) {
  // Set before the run, since the notice about exact significances is printed straight after the
  // heading, ahead of the first sample.
  session.exactSignificance = true;
  // Variances 1 and 4: F = 4 with 2 and 2, whose upper tail is 1 / (1 + F) = 0.2 exactly.
  EXPECT_EQ(Run(Answers({"y", "n", "3", "1", "2", "3", "3", "2", "4", "6", "n"})), 0);
  EXPECT_TRUE(printer.paper.starts_with("F-TEST\r\nSIGNIFICANCES ARE EXACT (KORVO_SIGNIFICANCE=exact)\r\nFIRST"))
      << printer.paper;
  // Two samples of three items give 2 and 2 degrees of freedom, the case where the exact tail has
  // the simple form above.
  EXPECT_TRUE(printer.paper.ends_with("F =    4.00000\r\nSIGNIFICANCE = 0.2000\r\n")) << printer.paper;
  EXPECT_EQ(Window(), (Rows{"F =    4.00", "SIGNIFICANCE = 0.2000", "DO YOU WANT ANOTHER RUN, (Y/N): n"}));
}

// The script stops after the second sample's size. Only that size and the first item prompt are
// left, so nothing of the first sample, 1 and 3, remains in view.
TEST_F(FtestTest, EachSampleIsTypedInACleanWindow) {
  EXPECT_EQ(Run(Answers({"n", "n", "2", "1", "3", "2"})), testbench::kStillWaiting);
  EXPECT_EQ(Window(), (Rows{"SECOND SAMPLE SIZE = 2", "ITEM1 ="}));
}

TEST_F(FtestTest, TwoSamplesFromADataFile) {
  // The third and fourth values, 5 and 4, are the item counts of the two columns. The five items
  // of the first column follow, then the four of the second.
  drive.Write("TWOCOL.DAT", CrLfLines({" 3.0000000000E+00", " 2.0000000000E+00", " 5.0000000000E+00",
                                       " 4.0000000000E+00", " 2.0000000000E+00", " 4.0000000000E+00",
                                       " 6.0000000000E+00", " 8.0000000000E+00", " 1.0000000000E+01",
                                       " 1.0000000000E+00", " 2.0000000000E+00", " 3.0000000000E+00",
                                       " 4.0000000000E+00"}));
  // Answers for printing, reading from a file, the file name, and no further run; the item counts
  // come from the file, so no sizes are typed.
  EXPECT_EQ(Run(Answers({"y", "y", "TWOCOL.DAT", "n"})), 0);
  // s1^2 = (220 - 30^2/5) / 4 = 10, s2^2 = (30 - 10^2/4) / 3 = 5/3; F = 6 with nu1 = 4, nu2 = 3:
  // b = 3 takes the small-denominator correction: z = 1.360360, P = 1.548707, Q = 0.0869.
  EXPECT_EQ(printer.paper,
            "F-TEST\r\n"
            "ENTER FILE NAME TO CALL THE DATA: TWOCOL.DAT\r\n"
            "NUMBER OF ITEMS IN COLUMN # 1 = 5\r\n"
            "NUMBER OF ITEMS IN COLUMN # 2 = 4\r\n"
            "ITEM1 =    2.00000\r\nITEM2 =    4.00000\r\nITEM3 =    6.00000\r\n"
            "ITEM4 =    8.00000\r\nITEM5 =   10.00000\r\n"
            "SECOND SAMPLE\r\n"
            "ITEM1 =    1.00000\r\nITEM2 =    2.00000\r\nITEM3 =    3.00000\r\nITEM4 =    4.00000\r\n"
            "F =    6.00000\r\n"
            "SIGNIFICANCE = 0.0869\r\n");
  // The file dialogue is cleared away like typed entries, leaving the same three lines as a
  // keyboard run.
  EXPECT_EQ(Window(), (Rows{"F =    6.00", "SIGNIFICANCE = 0.0869", "DO YOU WANT ANOTHER RUN, (Y/N): n"}));
}

// TWOCOL.DAT to one decimal, plus 1e12, where reals are 1.2e-4 apart: only variances formed
// from the items' digits keep its F of 6, printed to five decimals.
TEST_F(FtestTest, ItemsOf1e12ToOneDecimalGiveTheFOfTheirDigitsTypedAndFromAFile) {
  // Five items of the first sample, then four of the second. Their variances are 0.1 and 1/60, a
  // hundredth of those of TWOCOL.DAT, so the ratio is still 6.
  const std::vector<std::string> items = {"1000000000000.2", "1000000000000.4", "1000000000000.6", "1000000000000.8",
                                          "1000000000001",   "1000000000000.1", "1000000000000.2", "1000000000000.3",
                                          "1000000000000.4"};
  // Both scripts are built in one loop from the same items. The typed one starts with printing, no
  // file and the first size.
  std::string typed = Answers({"y", "n", "5"});
  std::string file = CrLfLines({"3", "2", "5", "4"});
  for (std::size_t item = 0; item < items.size(); ++item) {
    // Index 5 is the first item of the second sample, so that sample's size, 4, has to be typed
    // just before it. The file needs no such step, having both counts at its top.
    typed += (item == 5 ? "4\r" : "") + items[item] + "\r";
    file += items[item] + "\r\n";
  }
  drive.Write("TWOCOL.DAT", file);
  for (const std::string& keys : {typed + "n\r", Answers({"y", "y", "TWOCOL.DAT", "n"})}) {
    // The paper keeps growing from run to run, so it is emptied to make the check below see this
    // run alone.
    printer.paper.clear();
    EXPECT_EQ(Run(keys), 0) << keys;
    EXPECT_TRUE(printer.paper.ends_with("F =    6.00000\r\nSIGNIFICANCE = 0.0869\r\n")) << printer.paper;
    EXPECT_EQ(Window(), (Rows{"F =    6.00", "SIGNIFICANCE = 0.0869", "DO YOU WANT ANOTHER RUN, (Y/N): n"}));
  }
}

// One keyboard run. The window is compared in full and the paper only at its end, because the
// lines before that repeat the typed items.
struct KeyboardRunCase {
  const char* name;
  std::string samples;  // the answers from the first sample size on
  Rows screen;          // the result lines
  Rows paperEnd;        // the last printer lines
};

// Covers ties, equal items and large items with a small spread. In the tie of unequal samples, 0
// and 2 have a variance of 2, and so do the nine items, whose squared deviations from 2 add up to
// 16 over 8 degrees of freedom.
TEST_F(FtestTest, TheResultLinesOfKeyboardRuns) {
  // The same words go to the window and the paper, so one constant serves both expectations.
  const Rows zeroVariance = {"F CANNOT BE FORMED, A SAMPLE VARIANCE IS 0"};
  const std::vector<KeyboardRunCase> cases = {
      // 1, 2, 3 and 4, 5, 6 both have s^2 = 1; F = 1 with 2 and 2: z = 0, P = 1, Q = 0.5.
      {"equal variances give a ratio of one",
       Answers({"3", "1", "2", "3", "3", "4", "5", "6"}),
       {"F =    1.00", "SIGNIFICANCE = 0.5000"},
       {"F =    1.00000", "SIGNIFICANCE = 0.5000"}},
      // A zero variance leaves no ratio and no significance. 12.1 three times: the sums leave
      // a variance of 2.8e-14 where it is 0.
      {"first sample equal items",
       Answers({"3", "12.1", "12.1", "12.1", "2", "1", "2"}),
       zeroVariance,
       {"ITEM2 =    2.00000", zeroVariance[0]}},
      {"second sample equal items", Answers({"2", "1", "2", "2", "3", "3"}), zeroVariance,
       {"ITEM2 =    3.00000", zeroVariance[0]}},
      {"both", Answers({"2", "3", "3", "2", "3", "3"}), zeroVariance, {"ITEM2 =    3.00000", zeroVariance[0]}},
      // Items large for their spread keep their digits: variances 1 and 7/3, the larger on
      // top with its own 2 degrees of freedom (the exact tail is 0.3).
      {"items of 1e8", Answers({"3", "100000001", "100000002", "100000003", "3", "1", "2", "4"}),
       {"F =    2.33", "SIGNIFICANCE = 0.2998"},
       {"F =    2.33333", "SIGNIFICANCE = 0.2998"}},
      // Equal variances of samples of 2 and 9: nu1 = 1 and nu2 = 8 as the samples stand (the
      // pair exchanged would give 0.3482).
      {"equal variances of unequal samples",
       Answers({"2", "0", "2", "9", "0", "0", "2", "2", "2", "2", "2", "4", "4"}),
       {"F =    1.00", "SIGNIFICANCE = 0.3485"},
       {"F =    1.00000", "SIGNIFICANCE = 0.3485"}},
      // The same items less a constant give the same F: 1, 2, 3 and 4, 5, 6 plus 1e7.
      {"the items of equal variances plus 1e7",
       Answers({"3", "10000001", "10000002", "10000003", "3", "10000004", "10000005", "10000006"}),
       {"F =    1.00", "SIGNIFICANCE = 0.5000"},
       {"F =    1.00000", "SIGNIFICANCE = 0.5000"}},
      // Beside equal items a lost spread leaves the zero variance as the reason.
      {"a lost spread beside equal items",
       Answers({"3", "100000001", "100000002", "100000003", "2", "5", "5"}),
       zeroVariance,
       {"ITEM2 =    5.00000", zeroVariance[0]}},
  };
  for (const KeyboardRunCase& c : cases) {
    printer.paper.clear();
    // Printing is on and the samples are typed; with no answer to the last question, the program
    // is left waiting there.
    EXPECT_EQ(Run(Answers({"y", "n"}) + c.samples), testbench::kStillWaiting) << c.name;
    // The another-run question follows every result, the zero-variance message included, so it is
    // added here instead of in each case.
    Rows window = c.screen;
    window.push_back("DO YOU WANT ANOTHER RUN, (Y/N):");
    EXPECT_EQ(Window(), window) << c.name;
    std::string paperEnd;
    for (const std::string& line : c.paperEnd) paperEnd += line + "\r\n";
    // In the zero-variance cases the line before the message is the last typed item, which shows
    // that neither a ratio nor a significance was printed.
    EXPECT_TRUE(printer.paper.ends_with(paperEnd)) << c.name << "\n" << printer.paper;
  }
}

// The file reader gives no samples here, so the run ends before the window is cleared. That is why
// the whole dialogue, from the printing question to the reason, is still in view.
TEST_F(FtestTest, AFileColumnOfOneItemSaysWhyAndGoesToTheAnotherRunQuestion) {
  // The counts are 3 and 1: the second column holds the single item 4, which leaves no degrees of
  // freedom for a variance.
  drive.Write("SHORT.DAT", CrLfLines({"3", "2", "3", "1", "1", "2", "3", "4"}));
  EXPECT_EQ(Run(Answers({"n", "y", "SHORT.DAT", "n"})), 0);
  EXPECT_EQ(Window(), (Rows{"", "DO YOU WANT A PRINTOUT (Y/N)n", "DO YOU WANT TO READ FROM AN EXISTING DATA FILE? (Y/N)y",
                            "ENTER DATA FILE NAME: SHORT.DAT", "NUMBER OF ITEMS IN COLUMN # 1 = 3",
                            "NUMBER OF ITEMS IN COLUMN # 2 = 1",
                            "FEWER THAN 2 ITEMS IN COLUMN # 2, NO TEST CAN BE MADE",
                            "DO YOU WANT ANOTHER RUN, (Y/N): n"}));
}

TEST_F(FtestTest, TheHeadingRetryClearsRingsAndWaits) {
  // The printer refuses the first attempt, which is the heading, and takes what comes after it.
  printer.rejectFirst = 1;
  Rows atRetry;
  // By then y and its Enter have been read, so the copy shows the window just before the Enter
  // that answers the retry message.
  keys.beforeKey = [&](std::size_t read) {
    if (read == 2) atRetry = Window();
  };
  EXPECT_EQ(Run(Answers({"y", ""})), testbench::kStillWaiting);
  // The two texts run on as one line, wrapped at the window's 57 columns; the 57th is a blank.
  EXPECT_EQ(atRetry, (Rows{"Printer error - check printer and press ENTER to retryor",
                           "ctrl+break to return to the main menu"}));
  // The single refusal rings once; the successful second attempt adds no bell.
  EXPECT_EQ(keys.bells, 1);
  // The heading is there once: the refused attempt left nothing on the paper and the retry printed
  // it.
  EXPECT_EQ(printer.paper, "F-TEST\r\n");
  // The retry message is cleared before the program goes on, so the file question stands alone at
  // the top.
  EXPECT_EQ(Window(), (Rows{"DO YOU WANT TO READ FROM AN EXISTING DATA FILE? (Y/N)"}));
}

// Shows that the source of the samples is chosen anew in each run and that nothing of the file's
// samples carries over into the typed ones.
TEST_F(FtestTest, AFileRunAndAKeyboardRunFollowEachOther) {
  // The same numbers as in the data file test above, written as plain integers, which the reader
  // accepts equally.
  drive.Write("TWOCOL.DAT", CrLfLines({"3", "2", "5", "4", "2", "4", "6", "8", "10", "1", "2", "3", "4"}));
  // The y after the file name asks for another run; the next y and n are that run's own answers
  // about printing and the file.
  EXPECT_EQ(Run(Answers({"y", "y", "TWOCOL.DAT", "y", "y", "n", "3", "1", "2", "3", "3", "4", "5", "6", "n"})), 0);
  const std::string paper = printer.paper;
  // The second heading follows the first run's last line directly.
  EXPECT_NE(paper.find("SIGNIFICANCE = 0.0869\r\nF-TEST\r\nFIRST SAMPLE SIZE = 3\r\n"), std::string::npos);
  // The second run ends with its own ratio: 1, 2, 3 and 4, 5, 6 have equal variances, so F is 1
  // and not the 6 of the first run.
  EXPECT_TRUE(paper.ends_with("F =    1.00000\r\nSIGNIFICANCE = 0.5000\r\n"));
}

}  // namespace
}  // namespace korvo
