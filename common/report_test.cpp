/*
 * Puts the printing question, the heading with its retry dialogue and later printer lines through
 * a scripted terminal and a fake printer, then writes to real device paths. Keys are queued before
 * the call that reads them, and the outcome is read from the print flag, the paper and the window.
 * The device tests choose their path through an environment variable, which must be set before the
 * device is opened.
 */
#include "common/report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/dialogue.h"
#include "common/ending.h"
#include "common/session.h"
#include "common/testing/scripted_terminal.h"

namespace korvo {
namespace {

using testbench::FakePrinter;
using testbench::ScriptedTerminal;
using testbench::WindowRows;

// The retry leaves its other fields at their defaults: clear the window, ring the bell, and do not
// end the last line.
const PrintedReport kReport{
    "Print? ",
    "HEADING",
    {.lines = {"Printer error", "press ENTER", "or abort"}},
};

struct ReportTest : ::testing::Test {
  ScriptedTerminal keys;
  Console console{keys};
  FakePrinter printer;
  Session session{console, printer, {}};

  void SetUp() override { SetWindow(console, 1, 1, 30, 6); }
};

TEST_F(ReportTest, AnswersOtherThanYPrintNothing) {
  // Only the first character counts, so a blank before the y is a no, as is an empty answer.
  for (const char* answer : {"n\r", "N\r", "x\r", "\r", " y\r"}) {
    keys.Type(answer);
    StartPrinterReport(session, kReport);
    EXPECT_FALSE(session.printFlag) << answer;
    PrintLine(session, "line");
  }
  EXPECT_EQ(printer.paper, "");
}

TEST_F(ReportTest, AWordBeginningWithYPrintsTheHeadingAndKeepsTheQuestionVisible) {
  keys.Type("Yes\r");
  StartPrinterReport(session, kReport);
  EXPECT_TRUE(session.printFlag);
  PrintLine(session, "Z =   1.000");
  EXPECT_EQ(printer.paper, "HEADING\r\nZ =   1.000\r\n");
  EXPECT_EQ(WindowRows(console)[0], "Print? Yes");
}

TEST_F(ReportTest, TheHeadingIsRetriedUntilThePrinterTakesIt) {
  // Two rejections need three attempts: one after the answer and one after each of the two Enters.
  printer.rejectFirst = 2;
  // The first Enter finds the printer still off line; by the second it is ready.
  keys.Type("y\r\r\r");
  StartPrinterReport(session, kReport);
  EXPECT_EQ(printer.paper, "HEADING\r\n");
  EXPECT_EQ(keys.bells, 2);
  // After the retry the run's dialogue begins in a cleared window.
  EXPECT_EQ(WindowRows(console), std::vector<std::string>(6, ""));
  EXPECT_EQ(WindowRow(console), 1);
}

TEST_F(ReportTest, TheRetryDialogueShowsItsTexts) {
  printer.rejectFirst = 1;
  keys.Type("y\r");
  // No Enter is queued for the dialogue, so the run stops while waiting and leaves the dialogue in
  // the window.
  EXPECT_EQ(testbench::RunScripted(session, [](Session& s) { StartPrinterReport(s, kReport); }), testbench::kStillWaiting);
  EXPECT_EQ(WindowRows(console),
            (std::vector<std::string>{"Printer error", "press ENTER", "or abort", "", "", ""}));
  // The last text has 8 characters and is not ended, so the cursor stands in column 9.
  EXPECT_EQ(WindowColumn(console), 9);
}

TEST_F(ReportTest, AProgramsOwnRetrySequenceIsData) {
  PrintedReport own = kReport;
  own.retry = {.clearFirst = false, .bell = false, .lines = {"Printer error, press enter"}, .endLastLine = true};
  printer.rejectFirst = 1;
  keys.Type("y\r");
  EXPECT_EQ(testbench::RunScripted(session, [&](Session& s) { StartPrinterReport(s, own); }), testbench::kStillWaiting);
  EXPECT_EQ(keys.bells, 0);
  EXPECT_EQ(WindowRows(console)[0], "Print? y");
  EXPECT_EQ(WindowRows(console)[1], "Printer error, press enter");
  // The question keeps row 1 because nothing is cleared, the message takes row 2, and its line end
  // moves the cursor to row 3.
  EXPECT_EQ(WindowRow(console), 3);
}

TEST_F(ReportTest, ALineRejectedAfterTheHeadingEndsTheProgram) {
  // The heading uses up the one line the printer accepts.
  printer.acceptLimit = 1;
  keys.Type("y\r");
  StartPrinterReport(session, kReport);
  try {
    PrintLine(session, "lost");
    FAIL() << "the line was taken";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, ExitCodeOf(Failure::PrinterFailed));
    EXPECT_NE(ended.exitCode, 0);
    EXPECT_NE(std::string(ended.what()).find("printer"), std::string::npos);
  }
  EXPECT_EQ(printer.paper, "HEADING\r\n");
}

}  // namespace
}  // namespace korvo

namespace korvo {
namespace {

// Binary mode keeps each carriage return, so the line ends can be compared exactly.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PrinterDeviceTest, AppendsLinesAndReopensADeviceThatWasMissingAtStartUp) {
  const auto folder = std::filesystem::temp_directory_path() / ("korvo-printer-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  const auto path = folder / "LPT1.txt";
  setenv("KORVO_PRINTER", path.c_str(), 1);
  auto printer = OpenPrinterDevice();
  // The folder does not exist yet, so the line is rejected; the same device object succeeds once
  // the folder is there.
  EXPECT_FALSE(printer->WriteLine("HEADING"));
  std::filesystem::create_directory(folder);
  EXPECT_TRUE(printer->WriteLine("HEADING"));
  EXPECT_TRUE(printer->WriteLine("SIGNIFICANCE = 0.056220"));
  // A second device on the same path adds to the lines already there instead of replacing them.
  auto again = OpenPrinterDevice();
  EXPECT_TRUE(again->WriteLine("NEXT"));
  EXPECT_EQ(ReadAll(path), "HEADING\r\nSIGNIFICANCE = 0.056220\r\nNEXT\r\n");
  std::filesystem::remove_all(folder);
  unsetenv("KORVO_PRINTER");
}

TEST(PrinterDeviceTest, AFullDeviceRejectsTheLine) {
  // On Linux, writes to /dev/full fail for want of space, so WriteLine has to report the failure
  // of the write itself and not just of the opening.
  setenv("KORVO_PRINTER", "/dev/full", 1);
  EXPECT_FALSE(OpenPrinterDevice()->WriteLine("HEADING"));
  unsetenv("KORVO_PRINTER");
}

}  // namespace
}  // namespace korvo
