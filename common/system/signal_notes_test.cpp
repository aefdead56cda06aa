#include "common/system/signal_notes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "common/datafile/datafile.h"
#include "common/report/report.h"
#include "common/testing/program_bench.h"

namespace korvo {
namespace {

using testbench::Answers;
using testbench::ProgramBench;
using testbench::RunScripted;

// A signal that comes during a long read or a blocked printer write ends the program at the
// next chunk or wait slice; without that look the work would run to its end.

// Far more than one chunk of separators before the one value.
const std::string kManySeparators = std::string(1 << 20, '\0') + "5\r\n";

// The note is left as the read starts.
int ReadAfterNote(ProgramBench& bench, void (*note)(int), int number) {
  bench.drive.Write("NULS.DAT", kManySeparators);
  return bench.Run(
      [&](ProgramSession& session) {
        DataSource file = OpenDataFile(session, session.settings.drive, "File: ", OpenVariant{});
        note(number);
        const real value = ReadDataValue(file);
        WriteText(session.console, "read " + FormatFixed(value, 0, 0));
      },
      Answers({"NULS.DAT"}));
}

TEST(SignalNotesTest, CtrlCDuringADataFileReadEndsTheProgramAsAtAKeyboardRead) {
  ProgramBench bench;
  EXPECT_EQ(ReadAfterNote(bench, NoteBreakSignal, SIGINT), 255);
  EXPECT_EQ(bench.WrittenRows(), (std::vector<std::string>{"File: NULS.DAT", "^C"}));
}

TEST(SignalNotesTest, ATerminatingSignalDuringADataFileReadEndsTheProgramByIt) {
  ProgramBench bench;
  EXPECT_EQ(ReadAfterNote(bench, NoteFatalSignal, SIGTERM), 128 + SIGTERM);
  EXPECT_EQ(bench.WrittenRows(), (std::vector<std::string>{"File: NULS.DAT"}));
}

TEST(SignalNotesTest, WithoutANoteTheReadRunsThroughTheSeparators) {
  ProgramBench bench;
  bench.drive.Write("NULS.DAT", kManySeparators);
  EXPECT_EQ(bench.Run(
                [](ProgramSession& session) {
                  DataSource file = OpenDataFile(session, session.settings.drive, "File: ", OpenVariant{});
                  EXPECT_EQ(ReadDataValue(file), 5);
                },
                Answers({"NULS.DAT"})),
            0);
}

// A FIFO whose reader takes nothing: a printer that blocks, as a parallel printer off line.
struct BlockedPrinter {
  BlockedPrinter() {
    std::filesystem::create_directories(folder);
    mkfifo(path.c_str(), 0600);
    reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    const int filler = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    const std::string block(4096, 'x');
    while (write(filler, block.data(), block.size()) > 0) {
    }
    while (write(filler, "x", 1) > 0) {
    }
    close(filler);
    device = OpenPrinterDevice(path.string(), true);
  }
  ~BlockedPrinter() {
    device.reset();
    close(reader);
    std::filesystem::remove_all(folder);
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("korvo-fifo-" + std::to_string(getpid()));
  const std::filesystem::path path = folder / "LPT1";
  int reader = -1;
  std::unique_ptr<PrinterDevice> device;
};

TEST(SignalNotesTest, CtrlCWhileThePrinterBlocksEndsTheProgramBeforeTheRetry) {
  BlockedPrinter printer;
  ProgramBench bench;
  ProgramSession session{{bench.console, *printer.device}, DefaultSettingsOn(bench.drive.root())};
  // Well within the 3 s the printer is given before the line counts as rejected.
  std::thread ctrlC([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    NoteBreakSignal(SIGINT);
  });
  const int exitCode = RunScripted(session, [](ProgramSession& s) {
    PrintHeading(s, "HEADING", HeadingRetry{.lines = {"Printer error"}});
  });
  ctrlC.join();
  EXPECT_EQ(exitCode, 255);
  EXPECT_EQ(bench.WrittenRows(), std::vector<std::string>{"^C"});
}

}  // namespace
}  // namespace korvo
