#include "probability/normprob/normprob.h"

#include <gtest/gtest.h>

#include "common/testing/program_bench.h"
#include "common/title_screen.h"

namespace korvo {
namespace {

using testbench::RowText;
using testbench::RunScripted;
using testbench::WindowRows;

struct NormprobTest : ::testing::Test, testbench::ProgramBench {
  int Run(const std::string& script) { return ProgramBench::Run(RunNormprob, script); }
  std::vector<std::string> Window() const { return WindowRows(console); }
};

TEST_F(NormprobTest, TitleScreenAndHelpBox) {
  EXPECT_EQ(Run(""), testbench::kStillWaiting);
  EXPECT_EQ(RowText(console.screen, 2), " ╔" + Repeat("═", 76) + "╗");
  EXPECT_EQ(RowText(console.screen, 3, 2), "║" + std::string(20, ' ') +
                                               "Veltra Normal Probability Generator" +
                                               std::string(21, ' ') + "║");
  EXPECT_EQ(RowText(console.screen, 5, 41), "┌────────────────────────────────────┐║");
  EXPECT_EQ(RowText(console.screen, 10, 41), "│ Example:                           │║");
  EXPECT_EQ(RowText(console.screen, 18, 41), "│ X             = 12                 │║");
  EXPECT_EQ(RowText(console.screen, 19, 41), "│ Z             = -1.59              │║");
  EXPECT_EQ(RowText(console.screen, 21, 41), "└────────────────────────────────────┘║");
  EXPECT_EQ(RowText(console.screen, 22), " ║" + std::string(76, ' ') + "║");
  EXPECT_EQ(RowText(console.screen, 24), " ╚" + Repeat("═", 76) + "╝");
  EXPECT_EQ(console.screen.At(23, 3), (Cell{U'V', 7, 1}));
  // The dialogue waits in the white window at its top-left corner.
  EXPECT_EQ(console.screen.At(5, 5), (Cell{U'D', 15, 1}));
  EXPECT_EQ(Window()[0], "Do you want a printed");
  EXPECT_EQ(Window()[1], "report? (Y/N)");
}

TEST_F(NormprobTest, TheHelpBoxExampleWithoutPrinting) {
  EXPECT_EQ(Run("n\r12.1\r.063\r12\r"), testbench::kStillWaiting);
  const std::vector<std::string> expected = {
      "Do you want a printed", "report? (Y/N)n", "", "Enter mean value 12.1", "",
      "Enter Standard Deviation .063", "", "Enter X 12", "", "SIGNIFICANCE = 0.056220", "",
      "Do you want another run, (Y/N):", "", "", "", ""};
  EXPECT_EQ(Window(), expected);
  EXPECT_EQ(printer.paper, "");
}

TEST_F(NormprobTest, TheHelpBoxExamplePrinted) {
  EXPECT_EQ(Run("y\r12.1\r.063\r12\rn\r"), 0);
  EXPECT_EQ(printer.paper,
            "NORMAL DISTRIBUTION\r\n"
            "Z = ?   -1.587\r\n"
            "Mean =   12.100\r\n"
            "Standard Deviation =    0.063\r\n"
            " X =   12.000\r\n"
            "SIGNIFICANCE = 0.056220\r\n");
  // Two more empty lines before the entries, and the window cleared after the answer.
  EXPECT_EQ(Window(), std::vector<std::string>(16, ""));
}

TEST_F(NormprobTest, PrintingAddsTwoEmptyLinesBeforeTheEntries) {
  EXPECT_EQ(Run("y\r12.1\r.063\r12\r"), testbench::kStillWaiting);
  EXPECT_EQ(Window()[2], "");
  EXPECT_EQ(Window()[3], "");
  EXPECT_EQ(Window()[4], "");
  EXPECT_EQ(Window()[5], "Enter mean value 12.1");
  EXPECT_EQ(Window()[11], "SIGNIFICANCE = 0.056220");
}

TEST_F(NormprobTest, StandardNormalTailAreas) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1.96", "0.025006"}, {"-1.96", "0.025006"}, {"1", "0.158649"},
      {"3", "0.001355"},    {"5", "0.000000"},     {"0", "0.500000"},
  };
  for (const auto& [x, significance] : cases) {
    keys.Type("n\r0\r1\r" + x + "\r");
    EXPECT_EQ(RunScripted(session, RunNormprob), testbench::kStillWaiting);
    EXPECT_EQ(Window()[9], "SIGNIFICANCE = " + significance) << "X = " << x;
  }
}

TEST_F(NormprobTest, XAtTheMeanAndANegativeDeviation) {
  EXPECT_EQ(Run("y\r12.1\r-.063\r12\ry\ny\r7\r2\r7\rn\r"), 0);
  EXPECT_EQ(printer.paper,
            "NORMAL DISTRIBUTION\r\nZ = ?    1.587\r\nMean =   12.100\r\n"
            "Standard Deviation =   -0.063\r\n X =   12.000\r\nSIGNIFICANCE = 0.056220\r\n"
            "NORMAL DISTRIBUTION\r\nZ = ?    0.000\r\nMean =    7.000\r\n"
            "Standard Deviation =    2.000\r\n X =    7.000\r\nSIGNIFICANCE = 0.500000\r\n");
}

TEST_F(NormprobTest, AZeroDeviationIsReportedInsteadOfASignificance) {
  EXPECT_EQ(Run("y\r5\r0\r5\r"), testbench::kStillWaiting);
  EXPECT_EQ(Window()[11], "No significance: Std dev = 0");
  EXPECT_EQ(Window()[13], "Do you want another run, (Y/N):");
  EXPECT_EQ(printer.paper,
            "NORMAL DISTRIBUTION\r\nMean =    5.000\r\nStandard Deviation =    0.000\r\n"
            " X =    5.000\r\nNo significance: Std dev = 0\r\n");
}

TEST_F(NormprobTest, InvalidEntriesWrapInTheNarrowWindowAndAskAgain) {
  EXPECT_EQ(Run("n\rabc\r1\r-\r2\r"), testbench::kStillWaiting);
  const std::vector<std::string> expected = {
      "Do you want a printed", "report? (Y/N)n", "", "Enter mean value abc",
      "That was not a valid real number,", "re-enter", "", "Enter mean value 1", "",
      "Enter Standard Deviation -", "That was not a valid real number,", "re-enter",
      "Enter Standard Deviation 2", "", "Enter X", ""};
  EXPECT_EQ(Window(), expected);
  EXPECT_EQ(keys.bells, 2);
}

TEST_F(NormprobTest, TheAnotherRunRepeatStandsAtTheTopOfTheClearedWindow) {
  EXPECT_EQ(Run("n\r0\r1\r1\rx\rN\r"), 0);
  EXPECT_EQ(Window()[0], "TYPE Y FOR YES, OR N FOR NO: N");
  EXPECT_EQ(Window()[1], "");
}

TEST_F(NormprobTest, ASecondRunStartsAtTheQuestionInTheClearedWindow) {
  EXPECT_EQ(Run("n\r0\r1\r1\ry\r"), testbench::kStillWaiting);
  EXPECT_EQ(Window()[0], "Do you want a printed");
  EXPECT_EQ(Window()[2], "");
}

TEST_F(NormprobTest, CtrlBreakEndsTheProgramWith255) {
  EXPECT_EQ(Run("n\r12\x03"), 255);
  EXPECT_EQ(Window()[3], "Enter mean value 12^C");
}

}  // namespace
}  // namespace korvo
