/*
 * Plays scripted keys to the whole binprob program and compares what it leaves in the dialogue
 * window, on the paper, in the bell count and as return value. A script that reaches the
 * another-run question and answers n ends with 0. A script that runs out sooner stops the run at
 * kStillWaiting, which lets a test look at the prompt or message standing at that moment. Expected
 * windows are written as their leading rows and filled up by Window. The last test leaves the
 * dialogue aside and calls LnFactorial directly.
 */
#include "probability/binprob/binprob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/system/ending.h"
#include "common/testing/program_bench.h"
#include "common/dialogue/title_screen.h"

namespace korvo {
namespace {

using testbench::Answers;
using testbench::RowsOf;
using testbench::WindowRows;

// The dialogue window is rows 4 to 14 of the screen, between the title and the help box;
// WindowRows yields this many strings, so an expected list must have the same length to compare
// equal.
constexpr int kWindowRows = 11;

// One invocation of binprob on a scripted keyboard and a paper printer.
struct Binprob : testbench::ProgramBench {
  // printerRejects is handed to the printer before the run begins, so it is the heading, the first
  // line printed, that meets the rejection. With 1 the heading is refused once and goes through on
  // the retry.
  explicit Binprob(const std::string& script, int printerRejects = 0) : ProgramBench(script) {
    printer.rejectFirst = printerRejects;
  }
  // The base's Run has to be named in full: this Run hides it, and an unqualified call with an
  // argument would not compile.
  int Run() { return ProgramBench::Run(RunBinprob); }
};

// The rows of the dialogue window, the ones not given being empty.
std::vector<std::string> Window(std::vector<std::string> rows) {
  // Seven rows given become eleven, the last four empty. A list longer than the window would lose
  // its tail here without any failure, so expected rows must not exceed kWindowRows.
  rows.resize(kWindowRows);
  return rows;
}

// With no keys at all the program stops at its first question, so the untouched opening screen can
// be compared as a whole.
TEST(BinprobTitle, FrameAndHelpBoxSurroundTheDialogueWindow) {
  Binprob binprob("");
  ASSERT_EQ(binprob.Run(), testbench::kStillWaiting);

  // Rows come back without their trailing blanks, which is why the rows outside the frame are
  // expected as empty strings and not as 80 spaces.
  EXPECT_EQ(testbench::RowsOf(ScreenOf(binprob.console), {1, 1, kScreenColumns, kScreenRows}), (std::vector<std::string>{
      "",
      "  ╔══════════════════════════════════════════════════════════════════════════╗",
      "  ║                  Veltra Binomial Probability Generator                   ║",
      "  ║                                                                          ║",
      "  ║ Do you want a printed report (Y/N)                                       ║",
      "  ║                                                                          ║",
      "  ║                                                                          ║",
      "  ║                                                                          ║",
      "  ║                                                                          ║",
      "  ║                                                                          ║",
      "  ║                                                                          ║",
      "  ║                                                                          ║",
      "  ║                                                                          ║",
      "  ║                                                                          ║",
      "  ║ ┌─────────────────────────────────────────────────────────────────┐      ║",
      "  ║ │ The Veltra Binomial Probability Generator calculates the exact  │      ║",
      "  ║ │ probability of an event based on the number of trials and the   │      ║",
      "  ║ │ expected probablity of the event.                               │      ║",
      "  ║ │ Example: The probability of finding EXACTLY 2 good parts if 4   │      ║",
      "  ║ │          are inspected and the lot is 80% (.80) good = .1536 or │      ║",
      "  ║ │          15.36%.                                                │      ║",
      "  ║ └─────────────────────────────────────────────────────────────────┘      ║",
      "  ╚══════════════════════════════════════════════════════════════════════════╝",
      "",
      "",
  }));

  // The comparison above covers characters alone. These three cells, one on the frame, one in the
  // prompt and one outside the frame, also pin the two numbers kept with a character. At takes the
  // column first, then the row: the D of the prompt is in column 5 of row 5.
  const Screen& screen = ScreenOf(binprob.console);
  EXPECT_EQ(screen.At(3, 2), (Cell{U'╔', 7, 1}));
  EXPECT_EQ(screen.At(5, 5), (Cell{U'D', 15, 1}));
  EXPECT_EQ(screen.At(80, 25), (Cell{U' ', 7, 1}));
}

// One answer to the printed-report question, with the leading window rows and the exact paper that
// must follow from it.
struct ExampleCase {
  const char* answer;
  std::vector<std::string> window;
  std::string paper;
};

// The help box's own example: C(4,2) * 0.8^2 * 0.2^2 = 6 * 0.64 * 0.04 = 0.1536. A full word such
// as Yes counts as its first letter would.
TEST(BinprobRun, TheExampleWithoutAndWithPrintingEndsOnN) {
  // The window repeats the probability as typed, .80, while the paper carries the stored value in
  // a fixed format, 0.800. The two expectations therefore differ on purpose.
  const std::vector<ExampleCase> cases = {
      {"n",
       {"", "Do you want a printed report (Y/N)n", "Number of trails = 4", "Exact number of successes = 2",
        "Probability of success = .80", "PROBABILITY OF 2 SUCCESSES IN 4 TRIALS = 0.153600",
        "Do you want another run, (Y/N): n"},
       ""},
      // Printing gives three empty lines before the result and the five printer lines.
      {"Yes",
       {"", "Do you want a printed report (Y/N)Yes", "Number of trails = 4", "Exact number of successes = 2",
        "Probability of success = .80", "", "", "", "PROBABILITY OF 2 SUCCESSES IN 4 TRIALS = 0.153600",
        "Do you want another run, (Y/N): n"},
       "BINOMIAL DISTRIBUTION\r\n"
       "Number of trails = 4\r\n"
       "Exact number of successes = 2\r\n"
       "Probability of success =    0.800\r\n"
       "PROBABILITY OF 2 SUCCESSES IN 4 TRIALS = 0.153600\r\n"},
  };
  for (const ExampleCase& c : cases) {
    // The answers after the first are the same in both cases, so any difference in window or paper
    // comes from the printing choice.
    Binprob binprob(Answers({c.answer, "4", "2", ".80", "n"}));
    EXPECT_EQ(binprob.Run(), 0) << c.answer;
    EXPECT_EQ(WindowRows(binprob.console), Window(c.window)) << c.answer;
    EXPECT_EQ(binprob.printer.paper, c.paper) << c.answer;
    // Nothing in the script is refused, so a bell here would mean that a valid entry had been
    // turned down.
    EXPECT_EQ(binprob.keys.bells, 0) << c.answer;
  }
}

// The entries are kept as typed text, not as numbers, because .80, .8 and 0.8 are different
// keystrokes that must lead to the same result line.
struct ProbabilityCase {
  const char* n;
  const char* k;
  const char* p;
  const char* resultLine;
};

class BinprobProbability : public ::testing::TestWithParam<ProbabilityCase> {};

// Checks the six decimals shown at the end of a complete run. For 10 trials, 0 successes and p =
// 0.5 the exact value is 0.5^10 = 0.0009765625, shown as 0.000977.
TEST_P(BinprobProbability, ResultLineShowsTheExactProbability) {
  const ProbabilityCase& c = GetParam();
  Binprob binprob(Answers({"n", c.n, c.k, c.p, "n"}));
  ASSERT_EQ(binprob.Run(), 0);
  // Without printing, row 0 is empty and rows 1 to 4 hold the report question and the three
  // entries, so the result stands in row 5. With printing it would come three rows lower.
  EXPECT_EQ(WindowRows(binprob.console)[5], c.resultLine);
  EXPECT_EQ(binprob.keys.bells, 0);
}

// The expected values are C(n,k) p^k (1-p)^(n-k) worked out in exact rational arithmetic.
INSTANTIATE_TEST_SUITE_P(
    Cases, BinprobProbability,
    ::testing::Values(
        ProbabilityCase{"4", "2", ".80", "PROBABILITY OF 2 SUCCESSES IN 4 TRIALS = 0.153600"},
        ProbabilityCase{"4", "2", ".8", "PROBABILITY OF 2 SUCCESSES IN 4 TRIALS = 0.153600"},
        ProbabilityCase{"4", "2", "0.8", "PROBABILITY OF 2 SUCCESSES IN 4 TRIALS = 0.153600"},
        ProbabilityCase{"10", "0", "0.5", "PROBABILITY OF 0 SUCCESSES IN 10 TRIALS = 0.000977"},
        ProbabilityCase{"20", "10", "0.5", "PROBABILITY OF 10 SUCCESSES IN 20 TRIALS = 0.176197"},
        ProbabilityCase{"1000", "500", "0.5", "PROBABILITY OF 500 SUCCESSES IN 1000 TRIALS = 0.025225"},
        ProbabilityCase{"5", "5", "0.9", "PROBABILITY OF 5 SUCCESSES IN 5 TRIALS = 0.590490"},
        ProbabilityCase{"0", "0", "0.3", "PROBABILITY OF 0 SUCCESSES IN 0 TRIALS = 1.000000"},
        ProbabilityCase{"1754", "877", "0.5", "PROBABILITY OF 877 SUCCESSES IN 1754 TRIALS = 0.019049"},
        ProbabilityCase{"1754", "1", "0.001", "PROBABILITY OF 1 SUCCESSES IN 1754 TRIALS = 0.303620"},
        // p of 0 or 1: the exact probability, without the logarithm of 0.
        ProbabilityCase{"5", "0", "0", "PROBABILITY OF 0 SUCCESSES IN 5 TRIALS = 1.000000"},
        ProbabilityCase{"5", "3", "0", "PROBABILITY OF 3 SUCCESSES IN 5 TRIALS = 0.000000"},
        ProbabilityCase{"0", "0", "0", "PROBABILITY OF 0 SUCCESSES IN 0 TRIALS = 1.000000"},
        ProbabilityCase{"5", "5", "1", "PROBABILITY OF 5 SUCCESSES IN 5 TRIALS = 1.000000"},
        ProbabilityCase{"5", "4", "1.0", "PROBABILITY OF 4 SUCCESSES IN 5 TRIALS = 0.000000"},
        ProbabilityCase{"0", "0", "1", "PROBABILITY OF 0 SUCCESSES IN 0 TRIALS = 1.000000"}));

struct RefusalCase {
  // Becomes the last part of the test's name through the generator below, so it must be unique and
  // consist of letters, digits or underscores.
  const char* name;
  std::string keys;  // after the answer to the printed-report question
  std::vector<std::string> rows;  // from the first entry on, ending at the prompt asked again
};

class BinprobRefusal : public ::testing::TestWithParam<RefusalCase> {};

// A refusal must ring once, show its message under the entry and ask the same question again,
// keeping the entries accepted before it.
TEST_P(BinprobRefusal, BellMessageAndTheSamePromptAgain) {
  const RefusalCase& c = GetParam();
  // The keys end with the refused entry, so the run comes to rest at the repeated prompt and the
  // window still shows the refusal.
  Binprob binprob(Answers({"n"}) + c.keys);
  ASSERT_EQ(binprob.Run(), testbench::kStillWaiting);
  std::vector<std::string> expected = {"", "Do you want a printed report (Y/N)n"};
  expected.insert(expected.end(), c.rows.begin(), c.rows.end());
  EXPECT_EQ(WindowRows(binprob.console), Window(expected));
  EXPECT_EQ(binprob.keys.bells, 1);
}

// Shared by the entries above the range, below zero and wrapped to a negative number. Its upper
// figure is kMostTrials written out, so a change of that constant has to be carried over here.
const std::string kTrialsRefused = "Number of trials must be 0 to 1754, re-enter";

// The upper bound in the successes message is the number of trials just accepted: after 4 it reads
// 0 to 4, after 0 it reads 0 to 0. The repeated prompts are expected without the blank that
// follows the equals sign, since trailing blanks are dropped from the rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, BinprobRefusal,
    ::testing::Values(
        RefusalCase{"NotAnInteger", Answers({"4.0"}),
                    {"Number of trails = 4.0", "That was not a valid integer, re-enter",
                     "Number of trails ="}},
        // Refused at once: 1755! leaves the extended range, so k is never asked.
        RefusalCase{"TrialsAboveTheRange", Answers({"1755"}),
                    {"Number of trails = 1755", kTrialsRefused, "Number of trails ="}},
        RefusalCase{"TrialsNegative", Answers({"-1"}),
                    {"Number of trails = -1", kTrialsRefused, "Number of trails ="}},
        // 40000 is taken in 16 bits as -25536.
        RefusalCase{"TrialsWrappedNegative", Answers({"40000"}),
                    {"Number of trails = 40000", kTrialsRefused, "Number of trails ="}},
        RefusalCase{"SuccessesNotAnInteger", Answers({"4", "$"}),
                    {"Number of trails = 4", "Exact number of successes = $",
                     "That was not a valid integer, re-enter", "Exact number of successes ="}},
        RefusalCase{"SuccessesAboveTrials", Answers({"4", "5"}),
                    {"Number of trails = 4", "Exact number of successes = 5",
                     "Number of successes must be 0 to 4, re-enter", "Exact number of successes ="}},
        RefusalCase{"SuccessesNegative", Answers({"0", "-1"}),
                    {"Number of trails = 0", "Exact number of successes = -1",
                     "Number of successes must be 0 to 0, re-enter", "Exact number of successes ="}},
        RefusalCase{"ProbabilityNotAReal", Answers({"4", "2", "80%"}),
                    {"Number of trails = 4", "Exact number of successes = 2", "Probability of success = 80%",
                     "That was not a valid real number", "Probability of success ="}},
        RefusalCase{"ProbabilityAboveOne", Answers({"4", "2", "1.5"}),
                    {"Number of trails = 4", "Exact number of successes = 2", "Probability of success = 1.5",
                     "Probability must be 0 to 1", "Probability of success ="}},
        RefusalCase{"ProbabilityNegative", Answers({"4", "2", "-.1"}),
                    {"Number of trails = 4", "Exact number of successes = 2", "Probability of success = -.1",
                     "Probability must be 0 to 1", "Probability of success ="}}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Three entries are refused in turn: 1755 for the trials, 5 successes out of 4, and the
// probability 1.5. The values typed after them, 4, 2 and .8, must be the ones calculated and
// printed.
TEST(BinprobRun, RefusedEntriesGiveWayToTheValuesEnteredAgain) {
  Binprob binprob(Answers({"y", "1755", "4", "5", "2", "1.5", ".8", "n"}));
  EXPECT_EQ(binprob.Run(), 0);
  const std::vector<std::string> rows = WindowRows(binprob.console);
  // The refusals and repeated prompts take more rows than the window has, so it has scrolled and
  // the end is compared. The last row is empty because the cursor has moved on after the final n.
  EXPECT_EQ(std::vector<std::string>(rows.end() - 3, rows.end()),
            (std::vector<std::string>{"PROBABILITY OF 2 SUCCESSES IN 4 TRIALS = 0.153600",
                                      "Do you want another run, (Y/N): n", ""}));
  EXPECT_EQ(binprob.keys.bells, 3);
  // Refused values and their messages must not reach the paper, which is the same as that of a run
  // without mistakes.
  EXPECT_EQ(binprob.printer.paper,
            "BINOMIAL DISTRIBUTION\r\n"
            "Number of trails = 4\r\n"
            "Exact number of successes = 2\r\n"
            "Probability of success =    0.800\r\n"
            "PROBABILITY OF 2 SUCCESSES IN 4 TRIALS = 0.153600\r\n");
}

// The answers here follow a completed first run without printing; the window is what stands when
// they are used up.
struct AnotherRunCase {
  const char* name;
  std::string answers;
  std::vector<std::string> window;
};

// The second case types x before y, so yes is accepted at the repeated question too. What remains
// then is the first question of a new run, with nothing of the old one.
TEST(BinprobAnotherRun, TheRepeatStandsBelowTheAnswerAndYesStartsTheNextRunInTheClearedWindow) {
  const std::vector<AnotherRunCase> cases = {
      {"an answer other than Y or N",
       Answers({"x"}),
       {"", "Do you want a printed report (Y/N)n", "Number of trails = 4", "Exact number of successes = 2",
        "Probability of success = .8", "PROBABILITY OF 2 SUCCESSES IN 4 TRIALS = 0.153600",
        "Do you want another run, (Y/N): x", "Type Y for YES, or N for NO:"}},
      {"then yes", Answers({"x", "y"}), {"", "Do you want a printed report (Y/N)"}},
  };
  for (const AnotherRunCase& c : cases) {
    Binprob binprob(Answers({"n", "4", "2", ".8"}) + c.answers);
    ASSERT_EQ(binprob.Run(), testbench::kStillWaiting) << c.name;
    EXPECT_EQ(WindowRows(binprob.console), Window(c.window)) << c.name;
  }
}

// The first run prints and the second does not, so the paper must end with the first result. The
// script also answers with a capital Y and N and with a question mark, which brings the repeated
// question.
TEST(BinprobAnotherRun, EachRunDecidesItsOwnPrintoutAndNEndsTheProgram) {
  Binprob binprob(Answers({"y", "4", "2", ".8", "Y", "n", "10", "0", "0.5", "?", "N"}));
  EXPECT_EQ(binprob.Run(), 0);
  EXPECT_EQ(WindowRows(binprob.console), Window({
                                             "",
                                             "Do you want a printed report (Y/N)n",
                                             "Number of trails = 10",
                                             "Exact number of successes = 0",
                                             "Probability of success = 0.5",
                                             "PROBABILITY OF 0 SUCCESSES IN 10 TRIALS = 0.000977",
                                             "Do you want another run, (Y/N): ?",
                                             "Type Y for YES, or N for NO: N",
                                         }));
  EXPECT_EQ(binprob.printer.paper,
            "BINOMIAL DISTRIBUTION\r\n"
            "Number of trails = 4\r\n"
            "Exact number of successes = 2\r\n"
            "Probability of success =    0.800\r\n"
            "PROBABILITY OF 2 SUCCESSES IN 4 TRIALS = 0.153600\r\n");
}

// Two runs with the same single rejection: one stops at the error message, the other goes past it.
TEST(BinprobPrinter, RejectedHeadingShowsTheTwoLineRetryThenTheRunGoesOnInTheClearedWindow) {
  Binprob waiting(Answers({"y"}), 1);
  ASSERT_EQ(waiting.Run(), testbench::kStillWaiting);
  EXPECT_EQ(WindowRows(waiting.console),
            Window({"Printer error - correct printer", "press ENTER to retry or ctrl+break to abort"}));
  EXPECT_EQ(waiting.keys.bells, 1);

  // The empty entry is the bare ENTER that the message asks for. The printer then accepts the
  // heading and the dialogue continues with the trials.
  Binprob retried(Answers({"y", "", "4", "2", ".8", "n"}), 1);
  ASSERT_EQ(retried.Run(), 0);
  // Row 0 holds the trials prompt because the window was cleared after the retry; otherwise the
  // report question or the error message would still be above it.
  EXPECT_EQ(WindowRows(retried.console)[0], "Number of trails = 4");
  // The heading is 21 characters and its line end two, so the first 23 characters of the paper
  // prove that it was printed at the start.
  EXPECT_EQ(retried.printer.paper.substr(0, 23), "BINOMIAL DISTRIBUTION\r\n");
}

// The printer takes one line, the heading, and refuses the next. At that stage no retry is
// offered: the run ends with the failure's exit code and message, and the paper keeps what was
// already printed.
TEST(BinprobPrinter, LineRejectedAfterTheHeadingEndsTheProgram) {
  Binprob binprob(Answers({"y", "4", "2", ".8", "n"}));
  binprob.printer.acceptLimit = 1;
  EXPECT_EQ(binprob.Run(), ExitCodeOf(Failure::PrinterFailed));
  EXPECT_EQ(binprob.report, "Input/output error: the printer failed");
  EXPECT_EQ(binprob.printer.paper, "BINOMIAL DISTRIBUTION\r\n");
}

TEST(LnFactorial, IsZeroBelowTwoAndTheLogOfTheProductAbove) {
  for (std::int16_t m : {-1754, -1, 0, 1}) EXPECT_EQ(LnFactorial(m), 0.0L) << m;
  // The logarithm of 120 is about 4.79, where neighbouring doubles are some 8.9e-16 apart, so the
  // tolerance allows a difference of one step.
  EXPECT_NEAR(static_cast<double>(LnFactorial(5)), std::log(120.0), 1e-15);
  // The largest product the extended type holds, against the log-gamma function.
  const long double largest = LnFactorial(kMostTrials);
  EXPECT_TRUE(std::isfinite(largest));
  // The gamma function of m + 1 is m!, hence 1755 for 1754!. The logarithm is about 11352, where
  // doubles are about 1.8e-12 apart, so the tolerance leaves room for the rounding gathered over
  // the long product.
  EXPECT_NEAR(static_cast<double>(largest), static_cast<double>(std::lgamma(1755.0L)), 1e-9);
}

}  // namespace
}  // namespace korvo
