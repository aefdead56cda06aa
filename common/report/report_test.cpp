#include "common/report/report.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/dialogue/dialogue.h"
#include "common/system/ending.h"
#include "common/process/runner.h"
#include "common/report/program_session.h"
#include "common/testing/scripted_terminal.h"
#include "common/testing/file_size_limit.h"

namespace korvo {
namespace {

using testbench::Answers;
using testbench::FakePrinter;
using testbench::ScriptedTerminal;
using testbench::WindowRows;

const PrintedReport kReport{
    "Print? ",
    "HEADING",
    {.lines = {"Printer error", "press ENTER", "or abort"}},
};

struct ReportTest : ::testing::Test {
  ScriptedTerminal keys;
  Console console{keys};
  FakePrinter printer;
  ProgramSession session{{console, printer}, DefaultSettingsOn({})};

  void SetUp() override { SetWindow(console, 1, 1, 30, 6); }
};

TEST_F(ReportTest, AnswersOtherThanYPrintNothing) {
  for (const char* answer : {"n", "N", "x", "", " y"}) {
    keys.Type(Answers({answer}));
    StartPrinterReport(session, kReport, session.settings.exactSignificance);
    EXPECT_FALSE(session.printFlag) << answer;
    PrintLine(session, "line");
  }
  EXPECT_EQ(printer.paper, "");
}

TEST_F(ReportTest, AWordBeginningWithYPrintsTheHeadingAndKeepsTheQuestionVisible) {
  keys.Type(Answers({"Yes"}));
  StartPrinterReport(session, kReport, session.settings.exactSignificance);
  EXPECT_TRUE(session.printFlag);
  PrintLine(session, "Z =   1.000");
  EXPECT_EQ(printer.paper, "HEADING\r\nZ =   1.000\r\n");
  EXPECT_EQ(WindowRows(console)[0], "Print? Yes");
}

TEST_F(ReportTest, TheHeadingIsRetriedUntilThePrinterTakesIt) {
  printer.rejectFirst = 2;
  // The first Enter finds the printer still off line; by the second it is ready.
  keys.Type(Answers({"y", "", ""}));
  StartPrinterReport(session, kReport, session.settings.exactSignificance);
  EXPECT_EQ(printer.paper, "HEADING\r\n");
  EXPECT_EQ(keys.bells, 2);
  // After the retry the run's dialogue begins in a cleared window.
  EXPECT_EQ(WindowRows(console), std::vector<std::string>(6, ""));
  EXPECT_EQ(WindowRow(console), 1);
}

TEST_F(ReportTest, TheRetryDialogueShowsItsTexts) {
  printer.rejectFirst = 1;
  keys.Type(Answers({"y"}));
  EXPECT_EQ(testbench::RunScripted(session, [](ProgramSession& s) { StartPrinterReport(s, kReport, s.settings.exactSignificance); }), testbench::kStillWaiting);
  EXPECT_EQ(WindowRows(console),
            (std::vector<std::string>{"Printer error", "press ENTER", "or abort", "", "", ""}));
  EXPECT_EQ(WindowColumn(console), 9);
}

TEST_F(ReportTest, AProgramsOwnRetrySequenceIsData) {
  PrintedReport own = kReport;
  own.retry = {.clearFirst = false, .bell = false, .lines = {"Printer error, press enter"}, .endLastLine = true};
  printer.rejectFirst = 1;
  keys.Type(Answers({"y"}));
  EXPECT_EQ(testbench::RunScripted(session, [&](ProgramSession& s) { StartPrinterReport(s, own, s.settings.exactSignificance); }), testbench::kStillWaiting);
  EXPECT_EQ(keys.bells, 0);
  EXPECT_EQ(WindowRows(console)[0], "Print? y");
  EXPECT_EQ(WindowRows(console)[1], "Printer error, press enter");
  EXPECT_EQ(WindowRow(console), 3);
}

TEST_F(ReportTest, ALineRejectedAfterTheHeadingEndsTheProgram) {
  printer.acceptLimit = 1;
  keys.Type(Answers({"y"}));
  StartPrinterReport(session, kReport, session.settings.exactSignificance);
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

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder of its own for a printer file, removed with it.
struct PrinterFolder {
  PrinterFolder() { std::filesystem::remove_all(path); }
  ~PrinterFolder() { std::filesystem::remove_all(path); }
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("korvo-printer-" + std::to_string(getpid()));
};

TEST(PrinterDeviceTest, AppendsLinesAndReopensADeviceThatWasMissingAtStartUp) {
  const PrinterFolder folder;
  const auto path = folder.path / "LPT1.txt";
  auto printer = OpenPrinterDevice(path, true);
  EXPECT_FALSE(printer->WriteLine("HEADING"));
  std::filesystem::create_directory(folder.path);
  EXPECT_TRUE(printer->WriteLine("HEADING"));
  EXPECT_TRUE(printer->WriteLine("SIGNIFICANCE = 0.056220"));
  auto again = OpenPrinterDevice(path, true);
  EXPECT_TRUE(again->WriteLine("NEXT"));
  EXPECT_EQ(ReadAll(path), "HEADING\r\nSIGNIFICANCE = 0.056220\r\nNEXT\r\n");
}

// As the default device, which is never created.
TEST(PrinterDeviceTest, ADeviceNotToBeCreatedRejectsTheLineWhileMissing) {
  const PrinterFolder folder;
  std::filesystem::create_directory(folder.path);
  const auto path = folder.path / "lp0";
  EXPECT_FALSE(OpenPrinterDevice(path, false)->WriteLine("HEADING"));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PrinterDeviceTest, GatheredLinesReachTheDeviceTogetherAndInOrder) {
  const PrinterFolder folder;
  std::filesystem::create_directory(folder.path);
  const auto path = folder.path / "LPT1.txt";
  auto printer = OpenPrinterDevice(path, true);
  EXPECT_TRUE(printer->WriteLine("HEADING"));
  EXPECT_TRUE(printer->GatherLine("ITEM1"));
  EXPECT_TRUE(printer->GatherLine("ITEM2"));
  EXPECT_EQ(ReadAll(path), "HEADING\r\n");
  EXPECT_TRUE(printer->HandOverLines());
  EXPECT_EQ(ReadAll(path), "HEADING\r\nITEM1\r\nITEM2\r\n");
  // 64 KiB gathered go out without being asked for.
  for (int line = 0; line < 6000; ++line) EXPECT_TRUE(printer->GatherLine(std::string(10, 'x')));
  EXPECT_GE(ReadAll(path).size(), 64u * 1024);
  EXPECT_LT(ReadAll(path).size(), 6000u * 12);
}

// A program on the real device: what it prints reaches the paper by the time it waits for a
// key, the rest at its end.
struct DeviceRun {
  PrinterFolder folder;
  std::filesystem::path path = (std::filesystem::create_directory(folder.path), folder.path / "LPT1.txt");
  std::unique_ptr<PrinterDevice> printer = OpenPrinterDevice(path, true);
  ScriptedTerminal keys;
  Console console{keys};
  ProgramSession session{{console, *printer}, DefaultSettingsOn({})};
  std::string report;

  int Run(const std::function<void(ProgramSession&)>& program) {
    return testbench::RunScripted(session, program, &report);
  }
};

void PrintItemsAndWait(ProgramSession& session) {
  StartPrinterReport(session, kReport, session.settings.exactSignificance);
  for (int item = 1; item <= 3; ++item) PrintLine(session, "ITEM" + std::to_string(item));
  WaitForEnter(session.console, "");
  PrintLine(session, "LAST");
}

TEST(PrinterDeviceTest, LinesReachThePaperWhenTheProgramWaitsForAKeyAndAtItsEnd) {
  DeviceRun run;
  run.keys.Type(Answers({"y", ""}));
  std::vector<std::string> paperAtKey;
  run.keys.beforeKey = [&](std::size_t) { paperAtKey.push_back(ReadAll(run.path)); };
  EXPECT_EQ(run.Run(PrintItemsAndWait), 0);
  ASSERT_EQ(paperAtKey.size(), 3u);  // "y" and Enter, then the Enter waited for
  EXPECT_EQ(paperAtKey[0], "");
  EXPECT_EQ(paperAtKey[2], "HEADING\r\nITEM1\r\nITEM2\r\nITEM3\r\n");
  EXPECT_EQ(ReadAll(run.path), "HEADING\r\nITEM1\r\nITEM2\r\nITEM3\r\nLAST\r\n");
}

// The device takes the heading and a line, then no more (a file at the size limit): the
// hand-over at the key ends the program as a rejected line did.
TEST(PrinterDeviceTest, ADeviceThatFailsAfterTheHeadingEndsTheProgramAtTheHandOver) {
  CatchSignals();
  DeviceRun run;
  run.keys.Type(Answers({"y", ""}));
  int exitCode = 0;
  {
    const testbench::ScopedFileSizeLimit limit(std::string("HEADING\r\nITEM1\r\n").size());
    ASSERT_TRUE(limit.IsSet());
    exitCode = run.Run(PrintItemsAndWait);
  }
  EXPECT_EQ(exitCode, ExitCodeOf(Failure::PrinterFailed));
  EXPECT_EQ(run.report, ReportOf(Failure::PrinterFailed));
  EXPECT_EQ(ReadAll(run.path), "HEADING\r\nITEM1\r\n");
}

TEST(PrinterDeviceTest, AHeadingRejectedByTheDeviceBringsTheRetryDialogueAtOnce) {
  ScriptedTerminal keys(Answers({"y"}));
  Console console{keys};
  SetWindow(console, 1, 1, 30, 6);
  const auto printer = OpenPrinterDevice("/dev/full", false);
  ProgramSession session{{console, *printer}, DefaultSettingsOn({})};
  EXPECT_EQ(testbench::RunScripted(session, [](ProgramSession& s) { StartPrinterReport(s, kReport, s.settings.exactSignificance); }),
            testbench::kStillWaiting);
  EXPECT_EQ(WindowRows(console)[0], "Printer error");
}

TEST(PrinterDeviceTest, AFullDeviceRejectsTheLine) {
  EXPECT_FALSE(OpenPrinterDevice("/dev/full", false)->WriteLine("HEADING"));
}

}  // namespace
}  // namespace korvo

namespace korvo {
namespace {

// The echo line of an item kept from item to item against the line composed anew: items
// in order across the carries of their numbers, items out of order, and values whose
// format needs the exact expansion.
// Item lines given as their item and value, composed only once they are seen, look as the
// composed lines written as text: values near the bound of the lines kept uncomposed, beyond
// it, of the exact expansion and negative; three forms one after another and plain lines
// between them; a window too narrow for the longest line; and at every show.
TEST(ItemEchoLines, ComposedOnlyWhenSeenLookAsTheirTexts) {
  const std::vector<real> values = {50.123,       -0.000004, -2.5, 99999998.999994, 99999998.999996,
                                    123456789.25, -1e20,     1e300, 0.1,            7};
  const ItemForm forms[] = {ItemForm{}, ItemForm{.label = "ITEM"}, ItemForm{.label = "X", .is = ":", .width = 30, .decimals = 2}};
  for (const Rect& window : {Rect{6, 6, 43, 20}, Rect{1, 1, 80, 25}, Rect{10, 12, 35, 13}}) {
    const std::string columns = std::to_string(window.right - window.left + 1) + " columns";
    ScriptedTerminal oneDevice;
    Screen shown;
    oneDevice.onShow = [&shown](const Screen& screen) { shown = screen; };
    ScriptedTerminal twoDevice;
    Console one(oneDevice);
    Console two(twoDevice);
    for (Console* console : {&one, &two}) {
      SetWindow(*console, window.left, window.top, window.right, window.bottom);
      SetTextBackground(*console, 1);
      ClearWindow(*console);
      WriteText(*console, "FILE: ");
    }
    for (int block = 0; block * 50 <= 700; ++block) {
      const ItemForm& form = forms[block % 3];
      ItemEchoLines kept(one, form);
      ItemEcho composed(form);
      for (int item = std::max(1, block * 50); item < (block + 1) * 50 && item <= 700; ++item) {
        const real x = values[static_cast<std::size_t>(item) % values.size()];
        kept.Write(item, DecimalReal{x});
        WriteLine(two, ComposeItemEcho(composed, item, DecimalReal{x}));
        if (item % 37 == 0) {
          for (Console* console : {&one, &two}) WriteLine(*console, "COLUMN");
        }
        const std::string what = columns + ", item " + std::to_string(item);
        ASSERT_EQ(one.writesSinceClock, two.writesSinceClock) << what;
        if (item % 61 == 0) {
          for (Console* console : {&one, &two}) ShowScreen(*console);
          EXPECT_EQ(testbench::FirstDifference(shown, two.screen), "") << what << ", shown";
        }
      }
    }
    // The last lines are put when their echo goes.
    EXPECT_EQ(testbench::FirstDifference(one.screen, ScreenOf(two)), "") << columns;
  }
}

TEST(ComposeItemEcho, IsTheLineOfTheItemWhateverCameBefore) {
  std::vector<int> items;
  for (int item = 1; item <= 1200; ++item) items.push_back(item);
  for (int item : {9999, 10000, 10001, 32767, 5, 3, 4, 1, 1, 2, 100, 99, 100}) items.push_back(item);
  ItemEcho echo;
  int index = 0;
  for (int item : items) {
    const real x = index % 7 == 0 ? 1e20 * (index % 2 == 0 ? 1 : -1) : (index - 600) * 0.123455;
    ++index;
    EXPECT_EQ(ComposeItemEcho(echo, item, DecimalReal{x}), "ITEM " + FormatInteger(item) + " = " + FormatFixed(x, 10, 5))
        << item;
  }
}

}  // namespace
}  // namespace korvo
