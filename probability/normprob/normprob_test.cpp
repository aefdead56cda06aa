/*
 * Plays whole dialogues of the normal-tail program from typed scripts and compares what is left in
 * the window and on the paper. A script lists the answers in the order the program asks: printing,
 * mean, deviation, X, then another run. One that stops early leaves the program at its next
 * question, reported as kStillWaiting, which is how a test reads a window that the next answer
 * would clear. The bench's console, keys and printer are shared by all runs within a test.
 */
#include "probability/normprob/normprob.h"

#include <gtest/gtest.h>

#include "common/testing/program_bench.h"
#include "common/dialogue/title_screen.h"

namespace korvo {
namespace {

using testbench::Answers;
using testbench::RowText;
using testbench::RunScripted;
using testbench::WindowRows;

using Rows = std::vector<std::string>;

// Run plays a script through RunNormprob and gives the exit code or kStillWaiting. Window gives
// the rows of the dialogue window, empty ones included, so the tests can address a line by its
// index.
struct NormprobTest : ::testing::Test, testbench::ProgramBench {
  int Run(const std::string& script) { return ProgramBench::Run(RunNormprob, script); }
  Rows Window() { return WindowRows(console); }
};

TEST_F(NormprobTest, TitleScreenAndHelpBox) {
  // With no keys at all the program stops at its first question, so this is the screen as it is
  // first drawn.
  EXPECT_EQ(Run(""), testbench::kStillWaiting);
  EXPECT_EQ(testbench::RowsOf(ScreenOf(console), {1, 1, kScreenColumns, kScreenRows}), (std::vector<std::string>{
      "",
      " ╔════════════════════════════════════════════════════════════════════════════╗",
      " ║                    Veltra Normal Probability Generator                     ║",
      " ║                                                                            ║",
      " ║  Do you want a printed               ┌────────────────────────────────────┐║",
      " ║  report? (Y/N)                       │ The  Veltra  Normal  Probability   │║",
      " ║                                      │ Generater calculates probabilities │║",
      " ║                                      │ based on a normal distribution and │║",
      " ║                                      │ accurate to three decimal places.  │║",
      " ║                                      │ Example:                           │║",
      " ║                                      │ A bottling machine fills bottles   │║",
      " ║                                      │ with an average of 12.1 oz with a  │║",
      " ║                                      │ standard deviation of .063 oz. What│║",
      " ║                                      │ is the probability of a bottle     │║",
      " ║                                      │ containing less than 12 oz.        │║",
      " ║                                      │ Mean          = 12.1               │║",
      " ║                                      │ Std dev       = .063               │║",
      " ║                                      │ X             = 12                 │║",
      " ║                                      │ Z             = -1.59              │║",
      " ║                                      │ P(X-bar<12 oz)= .056 approx.       │║",
      " ║                                      └────────────────────────────────────┘║",
      " ║                                                                            ║",
      " ║                                                                            ║",
      " ╚════════════════════════════════════════════════════════════════════════════╝",
      "",
  }));
  EXPECT_EQ(ScreenOf(console).At(23, 3), (Cell{U'V', 7, 1}));
  // The dialogue waits in the white window at its top-left corner.
  EXPECT_EQ(ScreenOf(console).At(5, 5), (Cell{U'D', 15, 1}));
  EXPECT_EQ(Window()[0], "Do you want a printed");
  EXPECT_EQ(Window()[1], "report? (Y/N)");
}

// The answer to the printing question and the sixteen window rows expected after the same three
// entries.
struct ExampleCase {
  const char* answer;
  Rows window;
};

TEST_F(NormprobTest, TheHelpBoxExampleWithAndWithoutPrinting) {
  const std::vector<ExampleCase> cases = {
      {"n",
       {"Do you want a printed", "report? (Y/N)n", "", "Enter mean value 12.1", "",
        "Enter Standard Deviation .063", "", "Enter X 12", "", "SIGNIFICANCE = 0.056220", "",
        "Do you want another run, (Y/N):", "", "", "", ""}},
      // Printing adds two empty lines before the entries.
      {"y",
       {"Do you want a printed", "report? (Y/N)y", "", "", "", "Enter mean value 12.1", "",
        "Enter Standard Deviation .063", "", "Enter X 12", "", "SIGNIFICANCE = 0.056220", "",
        "Do you want another run, (Y/N):", "", ""}},
  };
  for (const ExampleCase& c : cases) {
    // Both cases write to the same console, so the window is emptied before each.
    ClearWindow(console);
    // The script ends before the another-run question is answered, because an answer would clear
    // the rows compared below.
    EXPECT_EQ(Run(Answers({c.answer, "12.1", ".063", "12"})), testbench::kStillWaiting) << c.answer;
    EXPECT_EQ(Window(), c.window) << c.answer;
  }
}

// The paper carries Z and the inputs, which the window does not show as result lines, and none of
// the dialogue. Z is (12 - 12.1) / .063 = -1.587, set in eight columns.
TEST_F(NormprobTest, TheHelpBoxExamplePrinted) {
  EXPECT_EQ(Run(Answers({"y", "12.1", ".063", "12", "n"})), 0);
  EXPECT_EQ(printer.paper,
            "NORMAL DISTRIBUTION\r\n"
            "Z = ?   -1.587\r\n"
            "Mean =   12.100\r\n"
            "Standard Deviation =    0.063\r\n"
            " X =   12.000\r\n"
            "SIGNIFICANCE = 0.056220\r\n");
  // The window is cleared after the answer to the another-run question.
  EXPECT_EQ(Window(), Rows(16, ""));
}

// The figures are the polynomial's own, so the last digits differ from the exact tail: 0.158649 at
// z = 1, where the exact value is 0.158655. Both signs of 1.96 give one result because only |z|
// counts, and the 2.9e-7 at z = 5 shows as zero in six decimals.
TEST_F(NormprobTest, StandardNormalTailAreas) {
  const std::vector<std::pair<std::string_view, std::string>> cases = {
      {"1.96", "SIGNIFICANCE = 0.025006"}, {"-1.96", "SIGNIFICANCE = 0.025006"}, {"1", "SIGNIFICANCE = 0.158649"},
      {"3", "SIGNIFICANCE = 0.001355"},    {"5", "SIGNIFICANCE = 0.000000"},     {"0", "SIGNIFICANCE = 0.500000"},
  };
  for (const auto& [x, line] : cases) {
    // A mean of 0 and a deviation of 1 make z equal to X.
    keys.Type(Answers({"n", "0", "1", x}));
    EXPECT_EQ(RunScripted(session, RunNormprob), testbench::kStillWaiting);
    // Without printing the result stands at index 9; the two empty lines that printing adds move
    // it to index 11.
    EXPECT_EQ(Window()[9], line) << "X = " << x;
  }
}

// Two printed runs in one script. In the first, (12 - 12.1) / -.063 = 1.587 turns only the sign of
// Z, so the significance matches the help box example. In the second, X equals the mean and half
// the area lies beyond z = 0.
TEST_F(NormprobTest, XAtTheMeanAndANegativeDeviation) {
  EXPECT_EQ(Run(Answers({"y", "12.1", "-.063", "12", "y", "y", "7", "2", "7", "n"})), 0);
  EXPECT_EQ(printer.paper,
            "NORMAL DISTRIBUTION\r\nZ = ?    1.587\r\nMean =   12.100\r\n"
            "Standard Deviation =   -0.063\r\n X =   12.000\r\nSIGNIFICANCE = 0.056220\r\n"
            "NORMAL DISTRIBUTION\r\nZ = ?    0.000\r\nMean =    7.000\r\n"
            "Standard Deviation =    2.000\r\n X =    7.000\r\nSIGNIFICANCE = 0.500000\r\n");
}

// The inputs are printed without a Z line, and the message takes the place of the significance in
// the window and on the paper. The program then goes on to the another-run question as usual.
TEST_F(NormprobTest, AZeroDeviationIsReportedInsteadOfASignificance) {
  EXPECT_EQ(Run(Answers({"y", "5", "0", "5"})), testbench::kStillWaiting);
  EXPECT_EQ(Window()[11], "No significance: Std dev = 0");
  EXPECT_EQ(Window()[13], "Do you want another run, (Y/N):");
  EXPECT_EQ(printer.paper,
            "NORMAL DISTRIBUTION\r\nMean =    5.000\r\nStandard Deviation =    0.000\r\n"
            " X =    5.000\r\nNo significance: Std dev = 0\r\n");
}

// The error text fills 33 of the window's 34 columns up to its comma, so re-enter falls on the
// next row. An empty row comes before the repeated mean prompt but not before the repeated
// deviation prompt, as ReadNormalInputs sets them.
TEST_F(NormprobTest, InvalidEntriesWrapInTheNarrowWindowAndAskAgain) {
  EXPECT_EQ(Run(Answers({"n", "abc", "1", "-", "2"})), testbench::kStillWaiting);
  const Rows expected = {
      "Do you want a printed", "report? (Y/N)n", "", "Enter mean value abc",
      "That was not a valid real number,", "re-enter", "", "Enter mean value 1", "",
      "Enter Standard Deviation -", "That was not a valid real number,", "re-enter",
      "Enter Standard Deviation 2", "", "Enter X", ""};
  EXPECT_EQ(Window(), expected);
  // One bell for each rejected entry, abc and the lone minus sign.
  EXPECT_EQ(keys.bells, 2);
}

// The answers are those given after a complete first run; topRows holds just the first rows of the
// window that follows.
struct AnotherRunCase {
  const char* name;
  std::string answers;
  int exitCode;
  Rows topRows;
};

// An answer that is neither yes nor no brings the second wording of the question, and a capital N
// is accepted there.
TEST_F(NormprobTest, TheAnotherRunAnswersStandAtTheTopOfTheClearedWindow) {
  const std::vector<AnotherRunCase> cases = {
      {"the repeat of the question", Answers({"x", "N"}), 0, {"TYPE Y FOR YES, OR N FOR NO: N", ""}},
      {"a second run", Answers({"y"}), testbench::kStillWaiting, {"Do you want a printed", "report? (Y/N)", ""}},
  };
  for (const AnotherRunCase& c : cases) {
    ClearWindow(console);
    EXPECT_EQ(Run(Answers({"n", "0", "1", "1"}) + c.answers), c.exitCode) << c.name;
    const Rows rows = Window();
    // Only as many rows as the case lists are compared; the empty one at the end of each list
    // shows that nothing follows directly below.
    EXPECT_EQ(Rows(rows.begin(), rows.begin() + c.topRows.size()), c.topRows) << c.name;
  }
}

// The break comes in the middle of the mean entry, which has no Enter yet. The \x03 has to end its
// string literal, since hex digits after it would be read as part of the same escape.
TEST_F(NormprobTest, CtrlBreakEndsTheProgramWith255) {
  // Ctrl+C typed after "12", before Enter.
  EXPECT_EQ(Run(Answers({"n"}) + "12\x03"), 255);
  EXPECT_EQ(Window()[3], "Enter mean value 12^C");
}

}  // namespace
}  // namespace korvo
