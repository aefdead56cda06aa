#include "tests/ttest/ttest.h"

#include <gtest/gtest.h>

#include "common/dialogue.h"
#include "common/testing/program_bench.h"
#include "common/title_screen.h"
#include "common/testing/temporary_drive.h"

namespace korvo {
namespace {

using testbench::CrLfLines;
using testbench::RowText;

using Rows = std::vector<std::string>;

// The keys of a run up to its samples: no printout, the test chosen, keyboard entry.
std::string Keys(const std::string& test) { return "n\r" + test + "\rn\r"; }

struct TtestTest : ::testing::Test, testbench::ProgramBench {
  int Run(const std::string& script) { return ProgramBench::Run(RunTtest, script); }
  Rows Window() const { return WrittenRows(); }
  Rows Results() {
    Rows rows = Window();
    if (rows.size() > 3) rows.resize(3);
    return rows;
  }
};

TEST_F(TtestTest, TitleScreenAndTheDialogueWindowInsideTheBox) {
  EXPECT_EQ(Run(""), testbench::kStillWaiting);
  EXPECT_EQ(RowText(console.screen, 2), " ╔" + Repeat("═", 76) + "╗");
  EXPECT_EQ(RowText(console.screen, 3, 1, 78), " ║" + std::string(24, ' ') + "Veltra Scientific Co. t-Test");
  EXPECT_EQ(RowText(console.screen, 5), " ║   ┌" + Repeat("─", 68) + "┐   ║");
  EXPECT_EQ(RowText(console.screen, 15, 1, 6), " ║   │");
  EXPECT_EQ(RowText(console.screen, 15, 71), "    │   ║");
  EXPECT_EQ(RowText(console.screen, 16), " ║   └" + Repeat("─", 68) + "┘   ║");
  EXPECT_EQ(RowText(console.screen, 18, 1, 78), " ║    Note:");
  EXPECT_EQ(RowText(console.screen, 19),
            " ║    A significance value of .05 or less is generally accepted as an         ║");
  EXPECT_EQ(RowText(console.screen, 20, 1, 78), " ║    indication of a significant difference.");
  for (int row : {3, 18, 20}) EXPECT_EQ(RowText(console.screen, row, 79), "║") << row;
  EXPECT_EQ(RowText(console.screen, 24), " ╚" + Repeat("═", 76) + "╝");
  EXPECT_EQ(console.screen.At(27, 3), (Cell{U'V', 7, 1}));
  // The question stands below an empty line, in white.
  EXPECT_EQ(console.screen.At(7, 7), (Cell{U'D', 15, 1}));
  EXPECT_EQ(Window(), (Rows{"", "DO YOU WANT A PRINTOUT (Y/N)"}));
}

TEST_F(TtestTest, OneMeanFromTheKeyboardPrintsTheWholeRun) {
  EXPECT_EQ(Run("y\r1\rn\r5\r1\r2\r3\r4\r5\r1\rn\r"), 0);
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
  EXPECT_EQ(Window(), (Rows{"T-VALUE =    2.82843", "DEGREES OF FREEDOM =    4", "SIGNIFICANCE = 0.023797",
                            "DO YOU WANT ANOTHER RUN, (Y/N): n"}));
}

TEST_F(TtestTest, AMenuAnswerOtherThanOneTwoOrThreeIsAskedAgain) {
  EXPECT_EQ(Run("n\r4\rx\r"), testbench::kStillWaiting);
  const std::string error = "That was not a valid numeric entry, please re-enter";
  const std::string prompt = "CHOOSE HYPOTHESIS BY ENTERING A 1, 2 OR 3.";
  EXPECT_EQ(Window(), (Rows{"TEST 1: ONE POPULATION, ONE MEAN.", "TEST 2: TWO SAMPLES.",
                            "TEST 3: TWO CORRELATED SAMPLES.", prompt + "  4", error, prompt + "  x", error,
                            prompt}));
  EXPECT_EQ(keys.bells, 2);
}

TEST_F(TtestTest, APopulationMeanThatIsNotANumberIsAskedAgain) {
  EXPECT_EQ(Run(Keys("1") + "2\r1\r3\rabc\r"), testbench::kStillWaiting);
  EXPECT_EQ(Window(), (Rows{"DO YOU WANT TO READ DATA FROM AN EXISTING FILE (Y/N)n", "FIRST SAMPLE SIZE = 2",
                            "ITEM1 = 1", "ITEM2 = 3", "MEAN SAMPLE 1 =    2.00000", "POPULATION MEAN = abc",
                            "That was not a valid numeric entry, please re-enter", "POPULATION MEAN ="}));
  EXPECT_EQ(keys.bells, 1);
}

struct TwoSampleCase {
  const char* name;
  std::string first;
  std::string second;
};

TEST_F(TtestTest, TwoSamplesShowTheAbsoluteTWithEightDegreesOfFreedom) {
  // Means 3 and 5, both variances 2.5, nu = 5 + 5 - 2 = 8, sp = sqrt((4*2.5 + 4*2.5) / 8) = sqrt(2.5);
  // t = ((3 - 5) / sqrt(1/5 + 1/5)) / sqrt(2.5) = -2 / sqrt(0.4 * 2.5) = -2; F = 4 with 1 and 8:
  // z = 1.416145, P = 1.589304, Q = 0.25 / P^4 = 0.039184, for -2 as for +2.
  const std::vector<TwoSampleCase> cases = {
      {"first mean below the second", "5\r1\r2\r3\r4\r5\r", "5\r3\r4\r5\r6\r7\r"},
      {"first mean above the second", "5\r3\r4\r5\r6\r7\r", "5\r1\r2\r3\r4\r5\r"},
  };
  for (const TwoSampleCase& c : cases) {
    EXPECT_EQ(Run(Keys("2") + c.first + c.second), testbench::kStillWaiting) << c.name;
    EXPECT_EQ(Results(), (Rows{"T-VALUE =    2.00000", "DEGREES OF FREEDOM =    8", "SIGNIFICANCE = 0.039184"}))
        << c.name;
  }
}

TEST_F(TtestTest, TheSecondSampleIsAskedBelowTheFirstMean) {
  EXPECT_EQ(Run(Keys("2") + "2\r1\r3\r2\r4\r"), testbench::kStillWaiting);
  EXPECT_EQ(Window(), (Rows{"Do you want to read from an existing data file? (Y/N)n", "FIRST SAMPLE SIZE = 2",
                            "ITEM1 = 1", "ITEM2 = 3", "MEAN SAMPLE 1 =    2.00000", "SECOND SAMPLE SIZE = 2",
                            "ITEM1 = 4", "ITEM2 ="}));
}

TEST_F(TtestTest, TwoSamplesFromATwoColumnFile) {
  drive.Write("TWOCOL.DAT", CrLfLines({"3", "2", "5", "4", "2", "4", "6", "8", "10", "1", "2", "3", "4"}));
  EXPECT_EQ(Run("y\r2\ry\rTWOCOL.DAT\r"), testbench::kStillWaiting);
  // Means 6 and 2.5, variances 10 and 5/3, nu = 7; sp^2 = (4*10 + 3*5/3) / 7 = 45/7;
  // t = (3.5 / sqrt(0.45)) / sqrt(45/7) = 2.057807; F = 4.234568 with 1 and 7 gives 0.038363.
  EXPECT_EQ(Results(), (Rows{"T-VALUE =    2.05781", "DEGREES OF FREEDOM =    7", "SIGNIFICANCE = 0.038363"}));
  EXPECT_NE(printer.paper.find("MEAN SAMPLE 1 =    6.00000\r\nSECOND SAMPLE SIZE = 4\r\nITEM1 =    1.00000\r\n"),
            std::string::npos);
}

struct OneMeanFile {
  const char* name;
  std::string_view bytes;
  const char* mu;
  Rows results;
};

TEST_F(TtestTest, OneMeanFromAOneColumnAndFromATwoColumnFile) {
  const std::string oneColumn = CrLfLines({"1", "1", "5", "1", "2", "3", "4", "5"});
  const std::string twoColumns = CrLfLines({"3", "2", "5", "4", "2", "4", "6", "8", "10", "1", "2", "3", "4"});
  const std::vector<OneMeanFile> cases = {
      // Three header values, then the items 1 to 5: t = (3 - 1) * sqrt(5 / 2.5), as typed.
      {"one column", oneColumn, "1", {"T-VALUE =    2.82843", "DEGREES OF FREEDOM =    4", "SIGNIFICANCE = 0.023797"}},
      // Four header values, the first column 2..10 only: mean 6, s^2 = 10,
      // t = (6 - 4) * sqrt(5 / 10) = 1.414214; F = 2 with 1 and 4: z = 0.739748, Q = 0.114853.
      {"two columns", twoColumns, "4", {"T-VALUE =    1.41421", "DEGREES OF FREEDOM =    4", "SIGNIFICANCE = 0.114853"}},
  };
  for (const OneMeanFile& c : cases) {
    drive.Write("SAMPLE.DAT", c.bytes);
    EXPECT_EQ(Run(std::string("n\r1\ry\rSAMPLE.DAT\r") + c.mu + "\r"), testbench::kStillWaiting) << c.name;
    EXPECT_EQ(Results(), c.results) << c.name;
  }
}

TEST_F(TtestTest, CorrelatedSamplesFromTheKeyboardAndFromAPairedFile) {
  drive.Write("PAIRS.DAT", CrLfLines({" 2.0000000000E+00", " 5.0000000000E+00", " 5.0000000000E+00",
                                      " 3.0000000000E+00", " 7.0000000000E+00", " 4.0000000000E+00",
                                      " 6.0000000000E+00", " 5.0000000000E+00", " 9.0000000000E+00",
                                      " 6.0000000000E+00", " 8.0000000000E+00", " 7.0000000000E+00"}));
  // d = 2, 3, 1, 3, 1: sum 10, sum of squares 24; Q = 5*24 - 10^2 = 20, s = sqrt(20/4) = sqrt(5),
  // t = 10 / sqrt(5) = 4.472136, nu = 4; F = 20 with 1 and 4: z = 2.247163, Q = 0.006141.
  const Rows results = {"T-VALUE =    4.47214", "DEGREES OF FREEDOM =    4", "SIGNIFICANCE = 0.006141"};
  const std::string means = "MEAN SAMPLE 1 =    7.00000\r\nMEAN SAMPLE 2 =    5.00000\r\n";
  for (const std::string& route : {std::string("n\r5\r5\r3\r7\r4\r6\r5\r9\r6\r8\r7\r"), std::string("y\rPAIRS.DAT\r")}) {
    printer.paper.clear();
    EXPECT_EQ(Run("y\r3\r" + route), testbench::kStillWaiting) << route;
    EXPECT_EQ(Results(), results) << route;
    EXPECT_NE(printer.paper.find(means + "T-VALUE"), std::string::npos) << route;
  }
}

struct NoValueCase {
  const char* name;
  std::string keys;
  std::string paperEnd;
};

TEST_F(TtestTest, WhereTHasNoValueALineSaysWhyAndNoSignificanceFollows) {
  // Equal decimals leave the sums a rounding error apart: a variance of 2.8e-14, a pooled
  // variance of 4.3e-18 and Q = 1.1e-13 where each is 0.
  const std::vector<NoValueCase> cases = {
      {"equal items", "1\rn\r3\r12.1\r12.1\r12.1\r10\r",
       "POPULATION MEAN =   10.00000\r\nT-VALUE CANNOT BE FORMED, THE SAMPLE VARIANCE IS 0\r\n"},
      {"equal items in each sample", "2\rn\r5\r0.1\r0.1\r0.1\r0.1\r0.1\r5\r0.2\r0.2\r0.2\r0.2\r0.2\r",
       "MEAN SAMPLE 2 =    0.20000\r\nT-VALUE CANNOT BE FORMED, THE POOLED STANDARD DEVIATION IS 0\r\n"},
      {"equal differences", "3\rn\r3\r12.1\r2\r12.1\r2\r12.1\r2\r",
       "CORRELATION IS CLOSE TO 1, T APPROACHES INFINITY\r\n"
       "T-VALUE CANNOT BE FORMED, ALL DIFFERENCES ARE EQUAL\r\n"},
      // d = 2, 2, 2: Q = 3*12 - 6^2 = 0 exactly.
      {"equal whole differences", "3\rn\r3\r3\r1\r4\r2\r5\r3\r",
       "CORRELATION IS CLOSE TO 1, T APPROACHES INFINITY\r\n"
       "T-VALUE CANNOT BE FORMED, ALL DIFFERENCES ARE EQUAL\r\n"},
  };
  for (const NoValueCase& c : cases) {
    printer.paper.clear();
    EXPECT_EQ(Run("y\r" + c.keys), testbench::kStillWaiting) << c.name;
    const std::string line = c.paperEnd.substr(c.paperEnd.rfind("T-VALUE"));
    EXPECT_EQ(Window(), (Rows{line.substr(0, line.size() - 2), "DO YOU WANT ANOTHER RUN, (Y/N):"})) << c.name;
    EXPECT_TRUE(printer.paper.ends_with(c.paperEnd)) << c.name << "\n" << printer.paper;
  }
}

TEST_F(TtestTest, NearlyEqualDifferencesGiveTheMessageAndThenALargeT) {
  EXPECT_EQ(Run("y\r3\rn\r3\r5\r1\r6\r2\r7.0625\r3\r"), testbench::kStillWaiting);
  // d = 4, 4, 4.0625: Q = 3*48.50390625 - 12.0625^2 = 0.0078125 < 0.01;
  // s = sqrt(Q / 2) = 0.0625, t = 12.0625 / 0.0625 = 193, nu = 2; F = 37249 with 1 and 2 takes the
  // small-denominator correction: z = 3.769995, P = 7.342370, Q = 0.25 / P^4 = 0.000086.
  EXPECT_EQ(Results(), (Rows{"T-VALUE =  193.00000", "DEGREES OF FREEDOM =    2", "SIGNIFICANCE = 0.000086"}));
  EXPECT_NE(printer.paper.find("MEAN SAMPLE 2 =    2.00000\r\nCORRELATION IS CLOSE TO 1, T APPROACHES INFINITY\r\n"
                               "T-VALUE =  193.00000\r\n"),
            std::string::npos);
}

TEST_F(TtestTest, AFileSampleOfOneItemSaysWhyAndGoesToTheAnotherRunQuestion) {
  drive.Write("ONE.DAT", CrLfLines({"1", "1", "1", "7"}));
  EXPECT_EQ(Run("y\r1\ry\rONE.DAT\rn\r"), 0);
  EXPECT_EQ(Window(), (Rows{"DO YOU WANT TO READ DATA FROM AN EXISTING FILE (Y/N)y", "ENTER DATA FILE NAME : ONE.DAT",
                            "NUMBER OF ITEMS IN COLUMN # 1 = 1",
                            "FEWER THAN 2 ITEMS IN COLUMN # 1, NO TEST CAN BE MADE",
                            "DO YOU WANT ANOTHER RUN, (Y/N): n"}));
  EXPECT_TRUE(printer.paper.ends_with("NUMBER OF ITEMS IN COLUMN # 1 = 1\r\n"
                                      "FEWER THAN 2 ITEMS IN COLUMN # 1, NO TEST CAN BE MADE\r\n"));
}

TEST_F(TtestTest, DegreesOfFreedomBeyondACountAreAnOrdinaryTest) {
  // Two samples of 20000: 1, 3, 1, 3, ... and 2, 4, 2, 4, ...; means 2 and 3, sp^2 = 40000 / 39998,
  // t = (-1 / sqrt(2 / 20000)) / sp = -99.99750 with 39998 degrees of freedom, more than a count holds.
  std::string file = "3\r\n2\r\n20000\r\n20000\r\n";
  for (int sample = 0; sample < 2; ++sample) {
    for (int item = 0; item < 20000; ++item) file += std::to_string(1 + sample + 2 * (item % 2)) + "\r\n";
  }
  drive.Write("BIG.DAT", file);
  EXPECT_EQ(Run("n\r2\ry\rBIG.DAT\r"), testbench::kStillWaiting);
  EXPECT_EQ(Results(), (Rows{"T-VALUE =   99.99750", "DEGREES OF FREEDOM = 39998", "SIGNIFICANCE = 0.000000"}));
}

TEST_F(TtestTest, TheHeadingRetryHasItsOwnTextWithoutBellOrClearing) {
  printer.rejectFirst = 1;
  Rows atRetry;
  int rowAtRetry = 0;
  keys.beforeKey = [&](std::size_t read) {
    if (read != 2) return;
    atRetry = Window();
    rowAtRetry = WindowRow(console);
  };
  EXPECT_EQ(Run("y\r\r"), testbench::kStillWaiting);
  // The window was cleared after the answer, not again before the text.
  EXPECT_EQ(atRetry, (Rows{"Printer error, please check your printer and press enter"}));
  EXPECT_EQ(rowAtRetry, 2);
  EXPECT_EQ(keys.bells, 0);
  EXPECT_EQ(printer.paper, "T-TEST\r\n");
  EXPECT_EQ(Window()[0], "TEST 1: ONE POPULATION, ONE MEAN.");
}

TEST_F(TtestTest, EachRunAsksThePrintoutQuestionAgain) {
  // Items 1 and 3 against 1: mean 2, s^2 = 2, t = 1 * sqrt(2 / 2) = 1, nu = 1; F = 1 with 1 and 1
  // gives z = 0, P = 1 and Q = 0.25.
  const std::string run = "1\rn\r2\r1\r3\r1\r";
  EXPECT_EQ(Run("y\r" + run + "x\ry\rn\r" + run + "x\rN\r"), 0);
  EXPECT_EQ(printer.paper.find("T-TEST"), 0U);
  EXPECT_EQ(printer.paper.find("T-TEST", 1), std::string::npos);
  EXPECT_TRUE(printer.paper.ends_with("DEGREES OF FREEDOM =    1\r\nSIGNIFICANCE = 0.250000\r\n"));
  EXPECT_EQ(Window(), (Rows{"T-VALUE =    1.00000", "DEGREES OF FREEDOM =    1", "SIGNIFICANCE = 0.250000",
                            "DO YOU WANT ANOTHER RUN, (Y/N): x", "TYPE Y FOR YES, OR N FOR NO: N"}));
}

}  // namespace
}  // namespace korvo
