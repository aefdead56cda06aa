/*
 * Runs small programs through the test bench or RunToItsEnd and checks which exit code, report and
 * screen text each way of ending gives. The tests on CatchSignals install the real handlers, raise
 * signals in the test process itself and take back the notes that these leave. Dispositions and
 * notes belong to the whole process, so the fixture puts the former back and empties the latter
 * after each of its tests. The last tests provoke failures from the system itself, with a file
 * size limit and with shell commands standing as spoolers.
 */
#include "common/process/runner.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <vector>

#include "common/datafile/datafile.h"
#include "common/system/ending.h"
#include "common/system/signal_notes.h"
#include "common/printer/spooler.h"
#include "common/report/program_run.h"
#include "common/report/report.h"
#include "common/testing/program_bench.h"
#include "common/testing/file_size_limit.h"

namespace korvo {
namespace {

using testbench::Answers;
using testbench::kStillWaiting;
using testbench::ProgramBench;

// The report is compared as a whole, so an empty one asserts that the ending says nothing.
struct EndingCase {
  const char* what;
  std::function<void(ProgramSession&)> program;
  int exitCode;
  std::string report;
};

TEST(RunnerTest, EachEndingHasItsExitCode) {
  const EndingCase cases[] = {
      {"a run to its end", [](ProgramSession&) {}, 0, ""},
      {"Ctrl+Break", [](ProgramSession&) { EndProgram(Failure::Break); }, 255, ""},
      {"an unusable terminal", [](ProgramSession&) { EndProgram(Failure::TerminalUnusable, "TERM is not set"); }, 2,
       "Input/output error: the terminal cannot be used: TERM is not set"},
      {"an invalid number", [](ProgramSession&) { EndProgram(Failure::InvalidNumber); }, 3,
       "Input/output error: invalid numeric format"},
      {"a file operation", [](ProgramSession&) { EndProgram(Failure::FileOperation); }, 4,
       "Input/output error: file operation failed"},
      {"the printer", [](ProgramSession&) { EndProgram(Failure::PrinterFailed); }, 5,
       "Input/output error: the printer failed"},
      {"an unexpected failure", [](ProgramSession&) { EndProgram(Failure::Unexpected); }, 1, "Unexpected failure"},
      {"a std::exception escaping the program", [](ProgramSession&) { throw std::length_error("vector too long"); }, 1,
       "Unexpected failure: vector too long"},
      {"anything else escaping the program", [](ProgramSession&) { throw 42; }, 1, "Unexpected failure"},
      {"a terminating signal noted during work",
       [](ProgramSession&) {
         // Noting the signal does not yet end the program; CheckSignalNotes does, with 128 plus
         // the signal's number: 128 + 15 = 143 for SIGTERM.
         NoteFatalSignal(SIGTERM);
         CheckSignalNotes();
       },
       128 + 15, ""},
  };
  for (const EndingCase& c : cases) {
    ProgramBench bench;
    EXPECT_EQ(bench.Run(c.program), c.exitCode) << c.what;
    EXPECT_EQ(bench.report, c.report) << c.what;
  }
}

TEST(RunnerTest, KeysThatRanOutAreNoEnding) {
  ProgramBench bench;
  // The keys "12" come without Enter, so the read cannot finish, and the bench gives kStillWaiting
  // instead of an exit code.
  EXPECT_EQ(bench.Run([](ProgramSession& session) { ReadLine(session.console); }, "12"), kStillWaiting);
}

TEST(RunnerTest, ABreakNotedDuringWorkIsEchoedAsAtAKeyboardRead) {
  ProgramBench bench;
  // CheckSignalNotes leaves the program here, so " done" is not written. The echo "^C" follows
  // "Reading" on the same row, and the cursor ends at the start of row 2.
  const int exitCode = bench.Run([](ProgramSession& session) {
    WriteText(session.console, "Reading");
    NoteBreakSignal(SIGINT);
    CheckSignalNotes();
    WriteText(session.console, " done");
  });
  EXPECT_EQ(exitCode, 255);
  EXPECT_EQ(bench.WrittenRows(), std::vector<std::string>{"Reading^C"});
  EXPECT_EQ(WindowRow(bench.console), 2);
  EXPECT_EQ(WindowColumn(bench.console), 1);
}

// The process's signal dispositions, put back after each test.
struct CatchSignalsTest : ::testing::Test {
  void SetUp() override {
    // One entry more than the highest signal number, so that a signal's number is its index; entry
    // 0 is not used.
    saved.resize(SIGRTMAX + 1);
    for (int number = 1; number <= SIGRTMAX; ++number) sigaction(number, nullptr, &saved[number]);
  }
  void TearDown() override {
    for (int number = 1; number <= SIGRTMAX; ++number) {
      // The system lets no process change the dispositions of these two signals.
      if (number != SIGKILL && number != SIGSTOP) sigaction(number, &saved[number], nullptr);
    }
    // A note lasts until it is taken, so one left here would reach the next test.
    TakeBreakNote();
    TakeFatalSignalNote();
  }
  std::vector<struct sigaction> saved;
};

TEST_F(CatchSignalsTest, SignalsAreNotedForTheProgram) {
  CatchSignals();
  // raise returns only after the handler has run, so the note can be read at once. Taking it also
  // clears it, which the second call shows.
  std::raise(SIGINT);
  EXPECT_TRUE(TakeBreakNote());
  EXPECT_FALSE(TakeBreakNote());
  // The default action of each of these signals ends the process, so one without a handler would
  // stop the whole test run here.
  for (int number : {SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGPOLL,
                     SIGPWR, SIGRTMIN, SIGRTMAX}) {
    std::raise(number);
    EXPECT_EQ(TakeFatalSignalNote(), number);
  }
}

TEST_F(CatchSignalsTest, ASignalIgnoredAtStartStaysIgnored) {
  // The signal must be ignored before CatchSignals is called, since that call is what has to
  // respect it. A result of 0 means that no signal was noted.
  std::signal(SIGHUP, SIG_IGN);
  CatchSignals();
  std::raise(SIGHUP);
  EXPECT_EQ(TakeFatalSignalNote(), 0);
}

TEST_F(CatchSignalsTest, ABrokenPipeIsAFailedWrite) {
  CatchSignals();
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // With no reader left, the write raises SIGPIPE, which by default ends the process before errno
  // could be looked at.
  close(ends[0]);
  EXPECT_EQ(write(ends[1], "x", 1), -1);
  EXPECT_EQ(errno, EPIPE);
  close(ends[1]);
}

TEST_F(CatchSignalsTest, AWritePastTheFileSizeLimitIsAFailedFileWrite) {
  CatchSignals();
  ProgramBench bench(Answers({"BIG.DAT"}));
  int exitCode = 0;
  {
    // The limit is 57 bytes and four lines need 76, so the fourth value cannot be stored. The
    // inner scope lifts the limit before the results are checked.
    const testbench::ScopedFileSizeLimit limit(19 * 3);  // three lines of the data form
    ASSERT_TRUE(limit.IsSet());
    exitCode = bench.Run([](ProgramSession& session) {
      NewDataFile file = CreateDataFile(session, session.settings.drive, {"New file: ", "Overwrite? "});
      for (int i = 1; i <= 4; ++i) WriteDataValue(file, i);
      CloseDataFile(file);  // the values reach the system together, at the latest here
    });
  }
  EXPECT_EQ(exitCode, 4);
  EXPECT_EQ(bench.report, "Input/output error: file operation failed: writing BIG.DAT: File too large");
  EXPECT_FALSE(bench.drive.Exists("BIG.DAT"));
  EXPECT_TRUE(bench.drive.Names().empty()) << "a temporary file left";
}

// The end of a run that printed through a spooler: how the spooler's end counts.
Outcome RunPrintingTo(const std::string& spooler, bool breakAtTheEnd) {
  ProgramBench bench;
  const std::unique_ptr<PrinterDevice> printer = OpenSpoolerPrinter(spooler);
  ProgramSession session{{bench.console, *printer}, DefaultSettingsOn(bench.drive.root())};
  return RunToItsEnd(session, [&](ProgramSession& s) {
    EXPECT_TRUE(s.printer.WriteLine("HEADING"));
    // The program makes no check after this note, so the break is first met once its own work is
    // over.
    if (breakAtTheEnd) NoteBreakSignal(SIGINT);
  });
}

TEST_F(CatchSignalsTest, ASpoolerThatFailsTheJobIsAPrinterFailure) {
  // Both commands read their whole input, so only the exit status, 1 against 0, makes the
  // difference.
  const Outcome failed = RunPrintingTo("cat > /dev/null; exit 1", false);
  EXPECT_EQ(failed.exitCode, ExitCodeOf(Failure::PrinterFailed));
  EXPECT_EQ(failed.report, ReportOf(Failure::PrinterFailed, std::string(kPrintoutMayBeIncomplete)));
  EXPECT_EQ(RunPrintingTo("cat > /dev/null", false).exitCode, 0);
}

TEST_F(CatchSignalsTest, CtrlCInTheWaitForTheSpoolerIsCtrlC) {
  // The sleep keeps the spooler alive after it has read the job, so there is a wait for the break
  // to cut short.
  EXPECT_EQ(RunPrintingTo("cat > /dev/null; sleep 30", true).exitCode, ExitCodeOf(Failure::Break));
}

}  // namespace
}  // namespace korvo
