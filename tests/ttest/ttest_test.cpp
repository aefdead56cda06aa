/*
 * Runs the t-test program on scripted keystrokes against a bench console, keyboard, printer and
 * data drive, then compares the window rows and the paper with hand-worked values. A script that
 * runs out stops the program at its next question and yields kStillWaiting; a no to the
 * another-run question ends it with 0. The result lines are checked for typed samples and for
 * samples from data files, so both routes are held to the same figures. Several tests loop over
 * cases in one fixture, so the paper and the files of one case are still there when the next
 * begins.
 */
#include "tests/ttest/ttest.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/dialogue/dialogue.h"
#include "common/significance/significance.h"
#include "common/testing/program_bench.h"
#include "common/dialogue/title_screen.h"
#include "common/testing/temporary_drive.h"

namespace korvo {
namespace {

using testbench::Answers;
using testbench::CrLfLines;
using testbench::RowText;

using Rows = std::vector<std::string>;

// The answers of a run up to its samples: no printout, the test chosen, keyboard entry.
std::string Keys(std::string_view test) { return Answers({"n", test, "n"}); }

// Joins the gtest fixture to the bench, so console, printer, keys and drive can be named directly
// in a test. gtest builds a new fixture for each TEST_F, so nothing carries over between tests,
// only between the runs inside one.
struct TtestTest : ::testing::Test, testbench::ProgramBench {
  // The qualified name is needed: this Run hides the one of the base, and an unqualified call with
  // two arguments would not compile.
  int Run(const std::string& script) { return ProgramBench::Run(RunTtest, script); }
  // The rows come without trailing blanks and stop at the last written one, while an empty row
  // above the text counts: the first question gives an empty row and then its own.
  Rows Window() { return WrittenRows(); }
  // The window is cleared before the result lines, so t, the degrees of freedom and the
  // significance are its first three rows; the cut drops the another-run question below them. A
  // shorter window comes back as it is and fails the comparison.
  Rows Results() {
    Rows rows = Window();
    if (rows.size() > 3) rows.resize(3);
    return rows;
  }
};

// With an empty script the program stops at its first question, so the screen still holds all that
// was drawn before it.
TEST_F(TtestTest, TitleScreenAndTheDialogueWindowInsideTheBox) {
  EXPECT_EQ(Run(""), testbench::kStillWaiting);
  EXPECT_EQ(testbench::RowsOf(ScreenOf(console), {1, 1, kScreenColumns, kScreenRows}), (std::vector<std::string>{
      "",
      " ╔════════════════════════════════════════════════════════════════════════════╗",
      " ║                        Veltra Scientific Co. t-Test                        ║",
      " ║                                                                            ║",
      " ║   ┌────────────────────────────────────────────────────────────────────┐   ║",
      " ║   │                                                                    │   ║",
      " ║   │DO YOU WANT A PRINTOUT (Y/N)                                        │   ║",
      " ║   │                                                                    │   ║",
      " ║   │                                                                    │   ║",
      " ║   │                                                                    │   ║",
      " ║   │                                                                    │   ║",
      " ║   │                                                                    │   ║",
      " ║   │                                                                    │   ║",
      " ║   │                                                                    │   ║",
      " ║   │                                                                    │   ║",
      " ║   └────────────────────────────────────────────────────────────────────┘   ║",
      " ║                                                                            ║",
      " ║    Note:                                                                   ║",
      " ║    A significance value of .05 or less is generally accepted as an         ║",
      " ║    indication of a significant difference.                                 ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ╚════════════════════════════════════════════════════════════════════════════╝",
      "",
  }));
  // Cells are addressed by column, then row, both from 1: one blank, the border and 24 blanks put
  // the V in column 27 of row 3. The title is in colour 7, the question in 15, on the same
  // background.
  EXPECT_EQ(ScreenOf(console).At(27, 3), (Cell{U'V', 7, 1}));
  // The question stands below an empty line, in white.
  EXPECT_EQ(ScreenOf(console).At(7, 7), (Cell{U'D', 15, 1}));
  EXPECT_EQ(Window(), (Rows{"", "DO YOU WANT A PRINTOUT (Y/N)"}));
}

// The whole paper is compared, so the test also fixes what is not printed: the printout, file and
// another-run questions. Items are typed as 1 to 5 but printed in the program's own number format.
TEST_F(TtestTest, OneMeanFromTheKeyboardPrintsTheWholeRun) {
  EXPECT_EQ(Run(Answers({"y", "1", "n", "5", "1", "2", "3", "4", "5", "1", "n"})), 0);
  // mean 3, s^2 = (55 - 15^2/5) / 4 = 2.5; t = (3 - 1) * sqrt(5 / 2.5) = 2*sqrt(2) = 2.828427;
  // F = t^2 = 8 with 1 and 4: A = 2/9, B = 1/18, z = 1.666664, P = 1.800335, Q = 0.25 / P^4.
  EXPECT_EQ(printer.paper,
            "T-TEST\r\n"
            "TEST 1: ONE POPULATION, ONE MEAN.\r\n"
            "TEST 2: TWO SAMPLES.\r\n"
            "TEST 3: TWO CORRELATED SAMPLES.\r\n"
            "CHOOSE HYPOTHESIS BY ENTERING A 1, 2 OR 3.  1\r\n"
            "FIRST SAMPLE SIZE = 5\r\n"
            "ITEM1 =    1.00000\r\nITEM2 =    2.00000\r\nITEM3 =    3.00000\r\n"
            "ITEM4 =    4.00000\r\nITEM5 =    5.00000\r\n"
            "MEAN SAMPLE 1 =    3.00000\r\n"
            "POPULATION MEAN =    1.00000\r\n"
            "T-VALUE =    2.82843\r\n"
            "DEGREES OF FREEDOM =    4\r\n"
            "SIGNIFICANCE = 0.023797\r\n");
  // The another-run question stands in the window with its answer, directly below the results,
  // though the paper ends at the significance.
  EXPECT_EQ(Window(), (Rows{"T-VALUE =    2.82843", "DEGREES OF FREEDOM =    4", "SIGNIFICANCE = 0.023797",
                            "DO YOU WANT ANOTHER RUN, (Y/N): n"}));
}

// A number outside the menu and a text that is no number are refused alike: the message goes on
// the next row, then the prompt is repeated. The window is not cleared in between, so both refused
// answers stay in view.
TEST_F(TtestTest, AMenuAnswerOtherThanOneTwoOrThreeIsAskedAgain) {
  EXPECT_EQ(Run(Answers({"n", "4", "x"})), testbench::kStillWaiting);
  EXPECT_EQ(Window(), (Rows{"TEST 1: ONE POPULATION, ONE MEAN.", "TEST 2: TWO SAMPLES.",
                            "TEST 3: TWO CORRELATED SAMPLES.", "CHOOSE HYPOTHESIS BY ENTERING A 1, 2 OR 3.  4",
                            "That was not a valid numeric entry, please re-enter",
                            "CHOOSE HYPOTHESIS BY ENTERING A 1, 2 OR 3.  x",
                            "That was not a valid numeric entry, please re-enter",
                            "CHOOSE HYPOTHESIS BY ENTERING A 1, 2 OR 3."}));
  // One bell for each refused answer, here the 4 and the x.
  EXPECT_EQ(keys.bells, 2);
}

// Only the refused question is repeated; the items stay accepted. The mean of 1 and 3 is on the
// screen before the population mean is asked, and the script ends at the repeated prompt.
TEST_F(TtestTest, APopulationMeanThatIsNotANumberIsAskedAgain) {
  EXPECT_EQ(Run(Keys("1") + Answers({"2", "1", "3", "abc"})), testbench::kStillWaiting);
  EXPECT_EQ(Window(), (Rows{"DO YOU WANT TO READ DATA FROM AN EXISTING FILE (Y/N)n", "FIRST SAMPLE SIZE = 2",
                            "ITEM1 = 1", "ITEM2 = 3", "MEAN SAMPLE 1 =    2.00000", "POPULATION MEAN = abc",
                            "That was not a valid numeric entry, please re-enter", "POPULATION MEAN ="}));
  EXPECT_EQ(keys.bells, 1);
}

// The second sample has its own size question and its items count from ITEM1 again. The script
// gives one of its two items, so the run stops at ITEM2 with the first sample still in view. The
// file question is worded differently here than in the test of one mean.
TEST_F(TtestTest, TheSecondSampleIsAskedBelowTheFirstMean) {
  EXPECT_EQ(Run(Keys("2") + Answers({"2", "1", "3", "2", "4"})), testbench::kStillWaiting);
  EXPECT_EQ(Window(), (Rows{"Do you want to read from an existing data file? (Y/N)n", "FIRST SAMPLE SIZE = 2",
                            "ITEM1 = 1", "ITEM2 = 3", "MEAN SAMPLE 1 =    2.00000", "SECOND SAMPLE SIZE = 2",
                            "ITEM1 = 4", "ITEM2 ="}));
}

// One typed run and what it must leave behind. The window has to equal the result lines plus the
// another-run question, while the paper only has to end with printedBefore followed by the result
// lines.
struct KeyboardRunCase {
  const char* name;
  std::string answers;  // from the menu choice on, after a yes to the printout question
  Rows printedBefore;   // the printer lines right before the result lines
  Rows lines;           // the result lines, on the screen and the printer alike
};

// The question as it stands unanswered: the blank after the colon is missing because rows are read
// back without trailing blanks.
constexpr const char* kAnotherRun = "DO YOU WANT ANOTHER RUN, (Y/N):";

TEST_F(TtestTest, TheResultLinesOfKeyboardRuns) {
  // Answers run in the order of the questions: test, no file, size, items, then the population
  // mean for test 1 or the second size and items for test 2. Test 3 takes one size and then pairs,
  // so 5, 1, 6, 2, 7.0625, 3 are the differences 4, 4 and 4.0625. T is shown without its sign,
  // which is why swapping two samples leaves the lines unchanged. The correlation message is
  // expected on the paper alone, as the window is cleared before the results.
  const std::vector<KeyboardRunCase> cases = {
      // Means 3 and 5, both variances 2.5, nu = 5 + 5 - 2 = 8, sp = sqrt((4*2.5 + 4*2.5) / 8) =
      // sqrt(2.5); t = ((3 - 5) / sqrt(1/5 + 1/5)) / sqrt(2.5) = -2 / sqrt(0.4 * 2.5) = -2;
      // F = 4 with 1 and 8: z = 1.416145, P = 1.589304, Q = 0.25 / P^4 = 0.039184, for -2 as for +2.
      {"two samples, the first mean below the second",
       Answers({"2", "n", "5", "1", "2", "3", "4", "5", "5", "3", "4", "5", "6", "7"}),
       {"MEAN SAMPLE 2 =    5.00000"},
       {"T-VALUE =    2.00000", "DEGREES OF FREEDOM =    8", "SIGNIFICANCE = 0.039184"}},
      {"two samples, the first mean above the second",
       Answers({"2", "n", "5", "3", "4", "5", "6", "7", "5", "1", "2", "3", "4", "5"}),
       {"MEAN SAMPLE 2 =    3.00000"},
       {"T-VALUE =    2.00000", "DEGREES OF FREEDOM =    8", "SIGNIFICANCE = 0.039184"}},
      // d = 4, 4, 4.0625: Q = 3*48.50390625 - 12.0625^2 = 0.0078125 < 0.01; s = sqrt(Q / 2) =
      // 0.0625, t = 12.0625 / 0.0625 = 193, nu = 2; F = 37249 with 1 and 2 takes the
      // small-denominator correction: z = 3.769995, P = 7.342370, Q = 0.25 / P^4 = 0.000086.
      {"nearly equal differences: the message, then a large t",
       Answers({"3", "n", "3", "5", "1", "6", "2", "7.0625", "3"}),
       {"MEAN SAMPLE 2 =    2.00000", "CORRELATION IS CLOSE TO 1, T APPROACHES INFINITY"},
       {"T-VALUE =  193.00000", "DEGREES OF FREEDOM =    2", "SIGNIFICANCE = 0.000086"}},

      // Where t has no value a line says why and no significance follows. Equal decimals
      // leave the sums a rounding error apart: a variance of 2.8e-14, a pooled variance of
      // 4.3e-18 and Q = 1.1e-13 where each is 0.
      {"equal items",
       Answers({"1", "n", "3", "12.1", "12.1", "12.1", "10"}),
       {"POPULATION MEAN =   10.00000"},
       {"T-VALUE CANNOT BE FORMED, THE SAMPLE VARIANCE IS 0"}},
      {"equal items in each sample",
       Answers({"2", "n", "5", "0.1", "0.1", "0.1", "0.1", "0.1", "5", "0.2", "0.2", "0.2", "0.2", "0.2"}),
       {"MEAN SAMPLE 2 =    0.20000"},
       {"T-VALUE CANNOT BE FORMED, THE POOLED STANDARD DEVIATION IS 0"}},
      {"equal differences",
       Answers({"3", "n", "3", "12.1", "2", "12.1", "2", "12.1", "2"}),
       {"CORRELATION IS CLOSE TO 1, T APPROACHES INFINITY"},
       {"T-VALUE CANNOT BE FORMED, ALL DIFFERENCES ARE EQUAL"}},
      // d = 2, 2, 2: Q = 3*12 - 6^2 = 0 exactly.
      {"equal whole differences",
       Answers({"3", "n", "3", "3", "1", "4", "2", "5", "3"}),
       {"CORRELATION IS CLOSE TO 1, T APPROACHES INFINITY"},
       {"T-VALUE CANNOT BE FORMED, ALL DIFFERENCES ARE EQUAL"}},

      // Items large for their spread keep their digits: the t values of the exact sums.
      {"one mean, items of 1e8", Answers({"1", "n", "3", "100000001", "100000002", "100000003", "100000000"}),
       {"POPULATION MEAN = 100000000.00000"},
       {"T-VALUE =    3.46410", "DEGREES OF FREEDOM =    2", "SIGNIFICANCE = 0.036348"}},
      {"one mean, items of 1.2e8", Answers({"1", "n", "3", "123456789", "123456790", "123456791", "123456789"}),
       {"POPULATION MEAN = 123456789.00000"},
       {"T-VALUE =    1.73205", "DEGREES OF FREEDOM =    2", "SIGNIFICANCE = 0.113125"}},
      // 1e8 / sqrt(2/3).
      {"two samples, one of items of 1e8",
       Answers({"2", "n", "3", "1", "2", "3", "3", "100000001", "100000002", "100000003"}),
       {"MEAN SAMPLE 2 = 100000002.00000"},
       {"T-VALUE = 122474487.13916", "DEGREES OF FREEDOM =    4", "SIGNIFICANCE = 0.000044"}},
      // (1e8 + 2) * sqrt(3).
      {"pairs, differences of 1e8", Answers({"3", "n", "3", "100000001", "0", "100000002", "0", "100000003", "0"}),
       {"MEAN SAMPLE 2 =    0.00000"},
       {"T-VALUE = 173205084.22099", "DEGREES OF FREEDOM =    2", "SIGNIFICANCE = 0.000043"}},
      // 1.3 - 1.1 and 2.3 - 2.1 differ in their last bits, not in their decimals.
      {"pairs, equal differences of decimals", Answers({"3", "n", "2", "1.3", "1.1", "2.3", "2.1"}),
       {"MEAN SAMPLE 2 =    1.60000", "CORRELATION IS CLOSE TO 1, T APPROACHES INFINITY"},
       {"T-VALUE CANNOT BE FORMED, ALL DIFFERENCES ARE EQUAL"}},

      // The same items less a constant give the same t: items 1 and 3 against 1 give t = 1
      // with nu = 1, also plus 1e7 and 1e8.
      {"items 1 and 3 against 1",
       Answers({"1", "n", "2", "1", "3", "1"}),
       {"POPULATION MEAN =    1.00000"},
       {"T-VALUE =    1.00000", "DEGREES OF FREEDOM =    1", "SIGNIFICANCE = 0.250000"}},
      {"the same items and mean plus 1e7",
       Answers({"1", "n", "2", "10000001", "10000003", "10000001"}),
       {"POPULATION MEAN = 10000001.00000"},
       {"T-VALUE =    1.00000", "DEGREES OF FREEDOM =    1", "SIGNIFICANCE = 0.250000"}},
      {"the same items and mean plus 1e8",
       Answers({"1", "n", "2", "100000001", "100000003", "100000001"}),
       {"POPULATION MEAN = 100000001.00000"},
       {"T-VALUE =    1.00000", "DEGREES OF FREEDOM =    1", "SIGNIFICANCE = 0.250000"}},
  };
  // The paper is emptied for each case because two neighbouring cases of equal differences expect
  // the same ending: without it the second could pass on what the first had printed.
  for (const KeyboardRunCase& c : cases) {
    printer.paper.clear();
    EXPECT_EQ(Run(Answers({"y"}) + c.answers), testbench::kStillWaiting) << c.name;
    // The comparison is exact, so a case without a t value must show two rows only, the reason and
    // the question, and no degrees of freedom or significance.
    Rows window = c.lines;
    window.push_back(kAnotherRun);
    EXPECT_EQ(Window(), window) << c.name;
    // Both lists are joined into one text, so the lines must follow each other on the paper with
    // nothing between or after them.
    std::string printed;
    for (const Rows& lines : {c.printedBefore, c.lines}) {
      for (const std::string& line : lines) printed += line + "\r\n";
    }
    // Only the end is compared: the heading, the menu and the echoed items come before it.
    EXPECT_TRUE(printer.paper.ends_with(printed)) << c.name << "\n" << printer.paper;
  }
}

// The header 3, 2, 5, 4 ends with the two sample sizes, and the samples follow one after the
// other, not in pairs: five items 2 to 10, then four items 1 to 4.
TEST_F(TtestTest, TwoSamplesFromATwoColumnFile) {
  drive.Write("TWOCOL.DAT", CrLfLines({"3", "2", "5", "4", "2", "4", "6", "8", "10", "1", "2", "3", "4"}));
  EXPECT_EQ(Run(Answers({"y", "2", "y", "TWOCOL.DAT"})), testbench::kStillWaiting);
  // Means 6 and 2.5, variances 10 and 5/3, nu = 7; sp^2 = (4*10 + 3*5/3) / 7 = 45/7;
  // t = (3.5 / sqrt(0.45)) / sqrt(45/7) = 2.057807; F = 4.234568 with 1 and 7 gives 0.038363.
  EXPECT_EQ(Results(), (Rows{"T-VALUE =    2.05781", "DEGREES OF FREEDOM =    7", "SIGNIFICANCE = 0.038363"}));
  // Items read from a file are printed as typed ones are, with the second size between the first
  // mean and the second sample. The text is searched for because heading, menu and first sample
  // come before it.
  EXPECT_NE(printer.paper.find("MEAN SAMPLE 1 =    6.00000\r\nSECOND SAMPLE SIZE = 4\r\nITEM1 =    1.00000\r\n"),
            std::string::npos);
}

// The bytes are a view, so the string behind them must outlive the case; the test declares its
// file texts ahead of the table for that reason.
struct OneMeanFile {
  const char* name;
  std::string_view bytes;
  std::string_view mu;
  Rows results;
};

// Test 1 takes files of either layout, and the first header value tells how long the header is.
// Read with three header values, the two-column file would give the items 4, 2, 4, 6, 8 with mean
// 4.8 in place of 2 to 10 with mean 6.
TEST_F(TtestTest, OneMeanFromAOneColumnAndFromATwoColumnFile) {
  const std::string oneColumn = CrLfLines({"1", "1", "5", "1", "2", "3", "4", "5"});
  const std::string twoColumns = CrLfLines({"3", "2", "5", "4", "2", "4", "6", "8", "10", "1", "2", "3", "4"});
  // The two-column file again with only the first value changed, so any difference in the results
  // would come from that value.
  const std::string largeKindCode = CrLfLines({"40000", "2", "5", "4", "2", "4", "6", "8", "10", "1", "2", "3", "4"});
  const std::vector<OneMeanFile> cases = {
      // Three header values, then the items 1 to 5: t = (3 - 1) * sqrt(5 / 2.5), as typed.
      {"one column", oneColumn, "1", {"T-VALUE =    2.82843", "DEGREES OF FREEDOM =    4", "SIGNIFICANCE = 0.023797"}},
      // Four header values, the first column 2..10 only: mean 6, s^2 = 10,
      // t = (6 - 4) * sqrt(5 / 10) = 1.414214; F = 2 with 1 and 4: z = 0.739748, Q = 0.114853.
      {"two columns", twoColumns, "4", {"T-VALUE =    1.41421", "DEGREES OF FREEDOM =    4", "SIGNIFICANCE = 0.114853"}},
      // Beyond a count, and above 1 all the same: read as the two columns are.
      {"kind code 40000", largeKindCode, "4",
       {"T-VALUE =    1.41421", "DEGREES OF FREEDOM =    4", "SIGNIFICANCE = 0.114853"}},
  };
  // Each case overwrites SAMPLE.DAT before its run. The printout is declined, so the results are
  // read from the window alone.
  for (const OneMeanFile& c : cases) {
    drive.Write("SAMPLE.DAT", c.bytes);
    EXPECT_EQ(Run(Answers({"n", "1", "y", "SAMPLE.DAT", c.mu})), testbench::kStillWaiting) << c.name;
    EXPECT_EQ(Results(), c.results) << c.name;
  }
}

// A paired file has two header values, the second being the number of pairs, and then alternates
// between the samples: 5 and 3, 7 and 4, and so on. Its numbers have a leading blank and an
// exponent, and must read as the same values that the keyboard route types plainly.
TEST_F(TtestTest, CorrelatedSamplesFromTheKeyboardAndFromAPairedFile) {
  drive.Write("PAIRS.DAT", CrLfLines({" 2.0000000000E+00", " 5.0000000000E+00", " 5.0000000000E+00",
                                      " 3.0000000000E+00", " 7.0000000000E+00", " 4.0000000000E+00",
                                      " 6.0000000000E+00", " 5.0000000000E+00", " 9.0000000000E+00",
                                      " 6.0000000000E+00", " 8.0000000000E+00", " 7.0000000000E+00"}));
  // d = 2, 3, 1, 3, 1: sum 10, sum of squares 24; Q = 5*24 - 10^2 = 20, s = sqrt(20/4) = sqrt(5),
  // t = 10 / sqrt(5) = 4.472136, nu = 4; F = 20 with 1 and 4: z = 2.247163, Q = 0.006141.
  const Rows results = {"T-VALUE =    4.47214", "DEGREES OF FREEDOM =    4", "SIGNIFICANCE = 0.006141"};
  // Sums of 35 and 25 over 5 pairs.
  const std::string means = "MEAN SAMPLE 1 =    7.00000\r\nMEAN SAMPLE 2 =    5.00000\r\n";
  // Both routes share the printout answer and the choice of test 3; the lists begin at the file
  // question.
  const std::vector<std::pair<const char*, std::string>> routes = {
      {"keyboard", Answers({"n", "5", "5", "3", "7", "4", "6", "5", "9", "6", "8", "7"})},
      {"paired file", Answers({"y", "PAIRS.DAT"})},
  };
  for (const auto& [route, answers] : routes) {
    printer.paper.clear();
    EXPECT_EQ(Run(Answers({"y", "3"}) + answers), testbench::kStillWaiting) << route;
    EXPECT_EQ(Results(), results) << route;
    // T-VALUE has to follow the means directly, which also shows that the correlation message
    // stays away: Q is 20 here, far above the 0.01 below which it appears.
    EXPECT_NE(printer.paper.find(means + "T-VALUE"), std::string::npos) << route;
  }
}

// The worked examples to one decimal, plus 1e12: reals are 1.2e-4 apart there, so only sums
// formed from the items' digits keep the t of the examples.
TEST_F(TtestTest, ItemsOf1e12ToOneDecimalGiveTheTOfTheirDigitsTypedAndFromAFile) {
  // Twelve digits that are put in front of a text with one digit before its point: "0.1" becomes
  // 1000000000000.1 and "1" becomes 1000000000001. The items are joined as text because a double
  // would already have rounded the tenths.
  const std::string c = "100000000000";
  auto items = [&](std::initializer_list<const char*> tenths) {
    std::vector<std::string> values;
    for (const char* t : tenths) values.push_back(c + t);
    return values;
  };
  // Ends each answer with the Enter key, from a list put together at run time. In this test the
  // name hides the keyboard of the bench.
  auto keys = [](std::vector<std::string> lines) {
    std::string typed;
    for (const std::string& line : lines) typed += line + "\r";
    return typed;
  };
  // The same kind of list as file text, each value on a line of its own ended by CR LF.
  auto file = [](std::vector<std::string> lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
  };
  // Sample 0.1 to 0.5; samples 2, 4, ..., 10 and 1 to 4 (as
  // TWOCOL.DAT); pairs of differences 2, 3, 1, 3, 1 tenths (as PAIRS.DAT).
  const std::vector<std::string> oneSample = items({"0.1", "0.2", "0.3", "0.4", "0.5"});
  // The samples of TWOCOL.DAT divided by ten and raised by 1e12. Neither step changes t, since the
  // difference of the means and the pooled deviation shrink alike.
  const std::vector<std::string> first = items({"0.2", "0.4", "0.6", "0.8", "1"});
  const std::vector<std::string> second = items({"0.1", "0.2", "0.3", "0.4"});
  // First and second items alternate, giving the differences 0.2, 0.3, 0.1, 0.3, 0.1. Q shrinks by
  // a hundred, from 20 to 0.2, and still stays above the 0.01 of the correlation message.
  const std::vector<std::string> pairs = items({"0.5", "0.3", "0.7", "0.4", "0.6", "0.5", "0.9", "0.6", "0.8", "0.7"});
  // Strings header values, items and closing answers together in the order given, for typed and
  // file input alike.
  auto joined = [](std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  // Against 1E12 (the prompt takes 12 characters): t = 0.3 * sqrt(5 / 0.025) = 3 sqrt(2).
  const Rows oneMean = {"T-VALUE =    4.24264", "DEGREES OF FREEDOM =    4",
                        "SIGNIFICANCE = " + FormatFixed(FSignificanceValue(3 * std::sqrt(2.0), 1, 4, kTtestSignificance), 7, 6)};
  // These two lines are the ones expected of the small samples; only the single sample needs its
  // own, as it is tested against 1E12 itself.
  const Rows twoSamples = {"T-VALUE =    2.05781", "DEGREES OF FREEDOM =    7", "SIGNIFICANCE = 0.038363"};
  const Rows correlated = {"T-VALUE =    4.47214", "DEGREES OF FREEDOM =    4", "SIGNIFICANCE = 0.006141"};
  // An empty file text marks a typed case.
  struct Case {
    const char* what;
    std::string keys;
    std::string file;
    Rows results;
  };
  const std::vector<Case> cases = {
      {"one mean typed", keys(joined({{"n", "1", "n", "5"}, oneSample, {"1E12"}})), "", oneMean},
      {"one mean from a file", keys({"n", "1", "y", "SAMPLE.DAT", "1E12"}),
       file(joined({{"1", "1", "5"}, oneSample})), oneMean},
      {"two samples typed", keys(joined({{"n", "2", "n", "5"}, first, {"4"}, second})), "", twoSamples},
      {"two samples from a file", keys({"n", "2", "y", "SAMPLE.DAT"}), file(joined({{"3", "2", "5", "4"}, first, second})),
       twoSamples},
      {"pairs typed", keys(joined({{"n", "3", "n", "5"}, pairs})), "", correlated},
      {"pairs from a file", keys({"n", "3", "y", "SAMPLE.DAT"}), file(joined({{"2", "5"}, pairs})), correlated},
  };
  for (const Case& c : cases) {
    // A typed case leaves any SAMPLE.DAT in place, which does no harm because its keys answer no
    // to the file question.
    if (!c.file.empty()) drive.Write("SAMPLE.DAT", c.file);
    EXPECT_EQ(Run(c.keys), testbench::kStillWaiting) << c.what;
    EXPECT_EQ(Results(), c.results) << c.what;
  }
}

// NIST's univariate sets NumAcc1-4, built as NIST builds them: 10000001, 10000003, 10000002
// (mean 10000002, SD 1); a centre of 1.2, 1000000.2 or 10000000.2, then 1000 values
// alternating 0.1 below and above it (SD 0.1). Against the mean less one SD, t is sqrt(n).
TEST_F(TtestTest, NistNumAccSetsGiveTheirCertifiedMeanAndDeviation) {
  // Items and mu are kept as text, so the program gets the decimals exactly as they are written
  // here.
  struct Case {
    std::string name;
    std::vector<std::string> items;
    std::string mu;
    std::string mean;
    std::string t;
  };
  // Mean 10000002 and SD 1 over three items: against 10000001 t is 1 / (1 / sqrt(3)) = 1.73205.
  std::vector<Case> cases = {{"NumAcc1", {"10000001", "10000003", "10000002"}, "10000001",
                              "MEAN SAMPLE 1 = 10000002.00000", "T-VALUE =    1.73205"}};
  // Whole parts only; the tenths are appended as text, .2 for the centre, .1 and .3 for the values
  // around it.
  const std::vector<std::string> centres = {"1", "1000000", "10000000"};
  for (std::size_t set = 0; set < centres.size(); ++set) {
    // The centre is the first item and makes the count 1001, an odd number. The 1000 squared
    // deviations of 0.01 sum to 10, and 10 / 1000 gives SD 0.1, so against the centre less 0.1 t
    // is sqrt(1001) = 31.63858.
    Case c{"NumAcc" + std::to_string(set + 2), {centres[set] + ".2"}, centres[set] + ".1",
           "MEAN SAMPLE 1 = " + FormatFixed(std::stod(centres[set] + ".2"), 10, 5), "T-VALUE =   31.63858"};
    // Items 1 to 1000 give 500 values on each side, so the mean stays at the centre.
    for (int item = 1; item <= 1000; ++item) c.items.push_back(centres[set] + (item % 2 == 1 ? ".1" : ".3"));
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    // A one-column header, whose third value is the number of items that follow.
    std::string file = "1\r\n1\r\n" + std::to_string(c.items.size()) + "\r\n";
    for (const std::string& item : c.items) file += item + "\r\n";
    drive.Write("SAMPLE.DAT", file);
    printer.paper.clear();
    EXPECT_EQ(Run(Answers({"y", "1", "y", "SAMPLE.DAT", c.mu})), testbench::kStillWaiting) << c.name;
    // The line ends on both sides make the match a whole line, so a mean with more digits before
    // or after it does not pass.
    EXPECT_NE(printer.paper.find("\r\n" + c.mean + "\r\n"), std::string::npos) << c.name << "\n" << c.mean;
    EXPECT_EQ(Results()[0], c.t) << c.name;
  }
}

// One item leaves no degrees of freedom for a variance. The run skips the mean and the population
// mean question, gives the reason and goes on to the another-run question as after a normal test;
// the no then ends it with 0.
TEST_F(TtestTest, AFileSampleOfOneItemSaysWhyAndGoesToTheAnotherRunQuestion) {
  drive.Write("ONE.DAT", CrLfLines({"1", "1", "1", "7"}));
  EXPECT_EQ(Run(Answers({"y", "1", "y", "ONE.DAT", "n"})), 0);
  EXPECT_EQ(Window(), (Rows{"DO YOU WANT TO READ DATA FROM AN EXISTING FILE (Y/N)y", "ENTER DATA FILE NAME : ONE.DAT",
                            "NUMBER OF ITEMS IN COLUMN # 1 = 1",
                            "FEWER THAN 2 ITEMS IN COLUMN # 1, NO TEST CAN BE MADE",
                            "DO YOU WANT ANOTHER RUN, (Y/N): n"}));
  // The reason is printed as well, so the paper explains why no t value follows.
  EXPECT_TRUE(printer.paper.ends_with("NUMBER OF ITEMS IN COLUMN # 1 = 1\r\n"
                                      "FEWER THAN 2 ITEMS IN COLUMN # 1, NO TEST CAN BE MADE\r\n"));
}

TEST_F(TtestTest, DegreesOfFreedomBeyondACountAreAnOrdinaryTest) {
  // Two samples of 20000: 1, 3, 1, 3, ... and 2, 4, 2, 4, ...; means 2 and 3, sp^2 = 40000 / 39998,
  // t = (-1 / sqrt(2 / 20000)) / sp = -99.99750 with 39998 degrees of freedom, more than a count holds.
  std::string file = "3\r\n2\r\n20000\r\n20000\r\n";
  // The expression gives 1 + 0 + 2 = 3 for odd items of the first sample and 1 + 1 + 0 = 2 for
  // even items of the second, counting from 0.
  for (int sample = 0; sample < 2; ++sample) {
    for (int item = 0; item < 20000; ++item) file += std::to_string(1 + sample + 2 * (item % 2)) + "\r\n";
  }
  drive.Write("BIG.DAT", file);
  EXPECT_EQ(Run(Answers({"n", "2", "y", "BIG.DAT"})), testbench::kStillWaiting);
  // The significance is not zero but too small for six decimals, and t appears without its minus
  // sign.
  EXPECT_EQ(Results(), (Rows{"T-VALUE =   99.99750", "DEGREES OF FREEDOM = 39998", "SIGNIFICANCE = 0.000000"}));
}

// The printer turns down its first output, the heading, so the run must wait for Enter and try
// again.
TEST_F(TtestTest, TheHeadingRetryHasItsOwnTextWithoutBellOrClearing) {
  printer.rejectFirst = 1;
  Rows atRetry;
  int rowAtRetry = 0;
  // The hook runs before a key is taken and gets the number already read. At 2 the y and its Enter
  // are gone and the error text is waiting for the next Enter, the only moment at which the window
  // still shows it.
  keys.beforeKey = [&](std::size_t read) {
    if (read != 2) return;
    atRetry = Window();
    rowAtRetry = WindowRow(console);
  };
  EXPECT_EQ(Run(Answers({"y", ""})), testbench::kStillWaiting);
  // The window was cleared after the answer, not again before the text.
  EXPECT_EQ(atRetry, (Rows{"Printer error, please check your printer and press enter"}));
  // The text fills row 1 and the position is on the row below, so no blank row was written above
  // it.
  EXPECT_EQ(rowAtRetry, 2);
  EXPECT_EQ(keys.bells, 0);
  // One heading only: the refused attempt left nothing on the paper.
  EXPECT_EQ(printer.paper, "T-TEST\r\n");
  // The menu starts at the top row, so the error text was cleared once the retry had worked.
  EXPECT_EQ(Window()[0], "TEST 1: ONE POPULATION, ONE MEAN.");
}

// The first run is printed and the second is not, which shows that the printout answer holds for
// one run only.
TEST_F(TtestTest, EachRunAsksThePrintoutQuestionAgain) {
  // Items 1 and 3 against 1: mean 2, s^2 = 2, t = 1 * sqrt(2 / 2) = 1, nu = 1; F = 1 with 1 and 1
  // gives z = 0, P = 1 and Q = 0.25.
  const std::string run = Answers({"1", "n", "2", "1", "3", "1"});
  // After the first run, x is refused, y starts another run and n declines its printout. After the
  // second, x is refused again and a capital N counts as no, so the program ends with 0.
  EXPECT_EQ(Run(Answers({"y"}) + run + Answers({"x", "y", "n"}) + run + Answers({"x", "N"})), 0);
  EXPECT_EQ(printer.paper.find("T-TEST"), 0U);
  // No second heading may follow the one at the very start of the paper.
  EXPECT_EQ(printer.paper.find("T-TEST", 1), std::string::npos);
  EXPECT_TRUE(printer.paper.ends_with("DEGREES OF FREEDOM =    1\r\nSIGNIFICANCE = 0.250000\r\n"));
  // A refused answer changes the wording: the next row asks for Y or N and does not repeat the
  // question.
  EXPECT_EQ(Window(), (Rows{"T-VALUE =    1.00000", "DEGREES OF FREEDOM =    1", "SIGNIFICANCE = 0.250000",
                            "DO YOU WANT ANOTHER RUN, (Y/N): x", "TYPE Y FOR YES, OR N FOR NO: N"}));
}

}  // namespace
}  // namespace korvo
