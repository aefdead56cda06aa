/*
 * Runs normprob with the further results switched on and checks them in the transcript, in the
 * window page by page, and on the paper. The fixture is itself the bench, so session, keys,
 * console and printer are set up by the test before Run is called.
 */
#include "probability/normprob/further_results.h"

#include <gtest/gtest.h>

#include "common/testing/program_bench.h"
#include "common/testing/shown_figures.h"

namespace korvo {
namespace {

using testbench::Answers;
using Rows = std::vector<std::string>;

struct NormprobFurtherResultsTest : ::testing::Test, testbench::ProgramBench {
  // The 95 reappears in the printed heading as 95% CONFIDENCE.
  void SetUp() override { session.furtherResults = {true, 95}; }
};

// Φ(-1.96) = 0.0249978951482 and Φ(-10) = 7.61985302416e-24, from tables of the normal
// integral (Abramowitz and Stegun table 26.1 and 26.2).
TEST_F(NormprobFurtherResultsTest, TheScoreAndBothAreasInATranscript) {
  testbench::RecordedTranscript transcript;
  console.textSink = &transcript;
  struct Case {
    const char* x;
    std::map<std::string, std::string> shown;
    const char* reportLine;
  };
  // The two-sided area is twice the smaller tail: 2 * 0.02499790 = 0.0499958, and 2 * 7.61985e-24
  // = 1.52397E-23. The whole map is compared, so a figure more or less than those listed fails the
  // case.
  const std::vector<Case> cases = {
      // The described significance stays the suite's approximation.
      {"-1.96", {{"Z", "-1.96000"}, {"AREA BELOW X", "0.0249979"}, {"TWO-SIDED AREA BEYOND |Z|", "0.0499958"},
                 {"SIGNIFICANCE", "0.025006"}, {"REPORT LINE", "z = -1.96, p = .050"}},
       ""},
      {"10", {{"Z", "10.0000"}, {"AREA BELOW X", "1.00000"}, {"TWO-SIDED AREA BEYOND |Z|", "1.52397E-23"},
              {"SIGNIFICANCE", "0.000000"}, {"REPORT LINE", "z = 10.00, p < .001"}},
       ""},
  };
  for (const Case& c : cases) {
    transcript.text.clear();
    EXPECT_EQ(ProgramBench::Run(RunNormprob, Answers({"n", "0", "1", c.x})), testbench::kStillWaiting);
    EXPECT_EQ(testbench::ShownFigures(transcript.text), c.shown) << transcript.text;
  }
}

// The score would need a division by 0, so the Z line gives the reason in place of a number.
TEST_F(NormprobFurtherResultsTest, AStandardDeviationOf0LeavesThemWithoutValue) {
  testbench::RecordedTranscript transcript;
  console.textSink = &transcript;
  EXPECT_EQ(ProgramBench::Run(RunNormprob, Answers({"n", "1", "0", "2"})), testbench::kStillWaiting);
  EXPECT_NE(transcript.text.find("No significance: Std dev = 0\n\nFURTHER RESULTS\nZ: NO VALUE, THE SPREAD IS 0\n"),
            std::string::npos)
      << transcript.text;
}

// On the screen the page goes on below the described result in the program's window, and
// its key leaves the cleared window to the another-run question; printed, the lines follow
// the run's own under their heading.
TEST_F(NormprobFurtherResultsTest, OnTheScreenAPageBelowTheResultAndOnThePrinter) {
  std::vector<Rows> waits;
  // Keeps a copy of the window at the moment a key is awaited, since a page is gone from the
  // screen once its key has been taken.
  keys.beforeKey = [&](std::size_t) { waits.push_back(testbench::WindowRows(console)); };
  // After the answers, ENTER leaves page 1 and the space leaves page 2. The last wait is then the
  // another-run question, so the pages are the third and second from the end. The score is (12 -
  // 12.1) / .063 = -1.5873.
  EXPECT_EQ(ProgramBench::Run(RunNormprob, Answers({"y", "12.1", ".063", "12"}) + "\r "), testbench::kStillWaiting);
  ASSERT_GE(waits.size(), 3u);
  EXPECT_EQ(waits[waits.size() - 3], (Rows{
      "Do you want a printed", "report? (Y/N)y", "", "", "", "Enter mean value 12.1", "",
      "Enter Standard Deviation .063", "", "Enter X 12", "", "SIGNIFICANCE = 0.056220", "",
      "FURTHER RESULTS", "Z = -1.58730", "PAGE 1 OF 2"}));
  // The two-sided line is wider than the window, so its last digits, 44, fall to the next row; the
  // paper has 0.112444 unbroken.
  EXPECT_EQ(waits[waits.size() - 2], (Rows{"FURTHER RESULTS", "AREA BELOW X = 0.0562222",
                                           "TWO-SIDED AREA BEYOND |Z| = 0.1124", "44",
                                           "REPORT LINE = z = -1.59, p = .112", "", "", "", "", "", "", "", "",
                                           "", "", "PAGE 2 OF 2"}));
  EXPECT_EQ(testbench::WindowRows(console).front(), "Do you want another run, (Y/N):");
  // On paper the lines follow the significance directly, without the empty row or the page marks
  // of the screen.
  EXPECT_NE(printer.paper.find("SIGNIFICANCE = 0.056220\r\nFURTHER RESULTS (95% CONFIDENCE, EXACT SIGNIFICANCES)\r\n"
                               "Z = -1.58730\r\nAREA BELOW X = 0.0562222\r\n"
                               "TWO-SIDED AREA BEYOND |Z| = 0.112444\r\nREPORT LINE = z = -1.59, p = .112\r\n"),
            std::string::npos)
      << printer.paper;
}

}  // namespace
}  // namespace korvo
