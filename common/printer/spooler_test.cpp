#include "common/printer/spooler.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "common/system/signal_notes.h"
#include "common/testing/temporary_drive.h"

namespace korvo {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A zombie is a child not reaped, so none may be left at all.
bool NoChildLeft() { return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD; }

// A scratch folder for what the spooler commands write, and SIGPIPE ignored as the runner
// has it in a program.
struct SpoolerTest : ::testing::Test {
  void SetUp() override {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &savedPipe);
  }
  void TearDown() override {
    sigaction(SIGPIPE, &savedPipe, nullptr);
    TakeBreakNote();
    TakeFatalSignalNote();
  }

  // A path in the folder, quoted for the shell.
  std::string Quoted(const std::string& name) const { return "'" + (folder.root() / name).string() + "'"; }
  std::string Read(const std::string& name) const { return ReadAll(folder.root() / name); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(folder.root() / name); }

  testbench::TemporaryDrive folder;
  struct sigaction savedPipe {};
};

TEST_F(SpoolerTest, ThePrintoutOfADeviceIsOneJobHandedOnAtItsEnd) {
  // As a spooler does: the job is gathered, and handed on once its input has ended.
  const std::string command = "echo started >> " + Quoted("starts") + "; cat > " + Quoted("job.part") +
                              " && sleep 0.2 && mv " + Quoted("job.part") + " " + Quoted("job");
  OpenSpoolerPrinter(command).reset();
  EXPECT_FALSE(Exists("starts")) << "a device that printed nothing started its command";

  auto printer = OpenSpoolerPrinter(command);
  EXPECT_TRUE(printer->WriteLine("HEADING"));
  EXPECT_TRUE(printer->WriteLine("SIGNIFICANCE = 0.056220"));
  EXPECT_TRUE(printer->WriteLine("HEADING"));
  EXPECT_FALSE(Exists("job"));
  EXPECT_TRUE(printer->FinishPrintout());
  EXPECT_EQ(Read("job"), "HEADING\r\nSIGNIFICANCE = 0.056220\r\nHEADING\r\n");
  printer.reset();
  EXPECT_EQ(Read("starts"), "started\n");
  EXPECT_TRUE(NoChildLeft());
}

TEST_F(SpoolerTest, ACommandThatDoesNotTakeTheHeadingRejectsItAndIsEnded) {
  const std::string cases[] = {
      "exit 0",
      "exit 1",
      "",
      "no-such-spooler-command",
      "cat > " + Quoted("no-such-folder/job"),
      "exec 0<&-; sleep 30",  // stops reading but lives on
      "sleep 30",             // never reads: the patience runs out
  };
  for (const std::string& command : cases) {
    auto printer = OpenSpoolerPrinter(command);
    EXPECT_FALSE(printer->WriteLine("HEADING")) << command;
    EXPECT_TRUE(NoChildLeft()) << command;
  }
}

TEST_F(SpoolerTest, EachHeadingAttemptStartsTheCommandAnew) {
  // Ends at once on the first two attempts, as a spooler not yet set up does.
  const std::string command = "echo attempt >> " + Quoted("attempts") + "; [ $(wc -l < " + Quoted("attempts") +
                              ") -gt 2 ] || exit 1; cat > " + Quoted("job");
  auto printer = OpenSpoolerPrinter(command);
  EXPECT_FALSE(printer->WriteLine("HEADING"));
  EXPECT_FALSE(printer->WriteLine("HEADING"));
  EXPECT_TRUE(NoChildLeft());
  EXPECT_TRUE(printer->WriteLine("HEADING"));
  EXPECT_TRUE(printer->WriteLine("Mean =   12.100"));
  EXPECT_TRUE(printer->FinishPrintout());
  printer.reset();
  EXPECT_EQ(Read("attempts"), "attempt\nattempt\nattempt\n");
  EXPECT_EQ(Read("job"), "HEADING\r\nMean =   12.100\r\n");
}

TEST_F(SpoolerTest, ASpoolerThatEndsAfterTheHeadingRejectsALaterLine) {
  auto printer = OpenSpoolerPrinter("read -r line; printf '%s\\n' \"$line\" > " + Quoted("job"));
  ASSERT_TRUE(printer->WriteLine("HEADING"));
  // The pipe takes lines until the spooler's end is seen, at the latest once it is full.
  constexpr int kMoreThanAPipeHolds = 100000;
  int taken = 0;
  while (taken < kMoreThanAPipeHolds && printer->WriteLine("Z = ?   -1.587")) ++taken;
  EXPECT_LT(taken, kMoreThanAPipeHolds);
  EXPECT_TRUE(NoChildLeft());
  EXPECT_EQ(Read("job"), "HEADING\r\n");
}

// A field of /proc/<process>/status, such as "SigBlk".
std::string StatusField(pid_t process, const std::string& name) {
  for (const std::string& line : LinesOf(ReadAll("/proc/" + std::to_string(process) + "/status"))) {
    if (line.rfind(name + ":\t", 0) == 0) return line.substr(name.size() + 2);
  }
  return "";
}

std::vector<std::string> DescriptorsOf(pid_t process) {
  std::vector<std::string> targets;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/fd")) {
    targets.push_back(entry.path().filename().string() + " " + std::filesystem::read_symlink(entry.path()).string());
  }
  std::sort(targets.begin(), targets.end());
  return targets;
}

TEST_F(SpoolerTest, TheSpoolerHasSurroundingsOfItsOwn) {
  // What the program has that the spooler must not inherit: a descriptor left open across
  // exec, a blocked signal, the broken pipe and the file-size limit ignored.
  const int leaked = open("/dev/zero", O_RDONLY);
  ASSERT_GE(leaked, 0);
  sigset_t blocked, saved;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR1);
  sigprocmask(SIG_BLOCK, &blocked, &saved);
  struct sigaction ignore {}, savedFileSize {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &savedFileSize);

  // Once the heading is taken, cat is reading it in the shell's process.
  auto printer = OpenSpoolerPrinter("echo $$ > " + Quoted("spooler") + "; exec cat");
  ASSERT_TRUE(printer->WriteLine("HEADING"));
  const pid_t spooler = std::stoi(Read("spooler"));
  const std::vector<std::string> descriptors = DescriptorsOf(spooler);
  const std::string blockedInSpooler = StatusField(spooler, "SigBlk");
  const unsigned long long ignoredInSpooler = std::stoull(StatusField(spooler, "SigIgn"), nullptr, 16);
  const pid_t group = getpgid(spooler);
  printer.reset();
  close(leaked);
  sigprocmask(SIG_SETMASK, &saved, nullptr);
  sigaction(SIGXFSZ, &savedFileSize, nullptr);

  ASSERT_EQ(descriptors.size(), 3u);
  EXPECT_EQ(descriptors[0].rfind("0 pipe:", 0), 0u) << descriptors[0];
  EXPECT_EQ(descriptors[1], "1 /dev/null");
  EXPECT_EQ(descriptors[2], "2 /dev/null");
  EXPECT_EQ(blockedInSpooler, "0000000000000000");
  EXPECT_EQ(ignoredInSpooler & (1ULL << (SIGPIPE - 1)), 0u);
  EXPECT_EQ(ignoredInSpooler & (1ULL << (SIGXFSZ - 1)), 0u);
  // A Ctrl+C typed at the program reaches its process group, not the spooler's.
  EXPECT_EQ(group, spooler);
  EXPECT_NE(group, getpgrp());
}

TEST_F(SpoolerTest, ASignalAtTheEndEndsTheWaitForTheSpoolerAndStaysNoted) {
  struct Case {
    void (*note)(int);
    int number;
  };
  for (const Case& signal : {Case{NoteBreakSignal, SIGINT}, Case{NoteFatalSignal, SIGTERM}}) {
    const std::string pidFile = Quoted("spooler-" + std::to_string(signal.number));
    // Past the end of its input it would keep the program waiting for the whole patience.
    auto printer = OpenSpoolerPrinter("echo $$ > " + pidFile + "; cat > /dev/null; sleep 30");
    ASSERT_TRUE(printer->WriteLine("HEADING"));
    signal.note(signal.number);
    printer.reset();
    EXPECT_FALSE(NoChildLeft()) << "the end waited for the spooler";
    if (signal.number == SIGINT) {
      EXPECT_TRUE(TakeBreakNote());
    } else {
      EXPECT_EQ(TakeFatalSignalNote(), SIGTERM);
    }
    const pid_t spooler = std::stoi(Read("spooler-" + std::to_string(signal.number)));
    kill(spooler, SIGKILL);
    waitpid(spooler, nullptr, 0);
  }
  EXPECT_TRUE(NoChildLeft());
}

TEST_F(SpoolerTest, ASpoolerThatFailsTheJobAfterTakingItIsAFailedPrintout) {
  for (const std::string end : {"exit 1", "kill -9 $$"}) {
    auto printer = OpenSpoolerPrinter("cat > " + Quoted("job") + "; " + end);
    ASSERT_TRUE(printer->WriteLine("HEADING")) << end;
    EXPECT_TRUE(printer->WriteLine("Mean =   12.100")) << end;
    EXPECT_FALSE(printer->FinishPrintout()) << end;
    EXPECT_EQ(Read("job"), "HEADING\r\nMean =   12.100\r\n") << end;
    EXPECT_TRUE(NoChildLeft()) << end;
  }
}

// Bytes left in the pipe are lost with it, though the spooler ends with status 0: the job
// is failed unless every byte was read.
TEST_F(SpoolerTest, APrintoutIsPrintedOnlyIfTheSpoolerReadAllOfIt) {
  const std::string printout = "HEADING\r\nSIGNIFICANCE = 0.056220\r\n";  // 34 bytes
  struct Case {
    std::string reader;
    bool printed;
  };
  const Case cases[] = {
      {"head -c 34", true},   // the whole printout, without waiting for its end
      {"head -c 20", false},  // ends having read part of it
      {"{ head -c 20; exec 0<&-; sleep 30; }", false},  // lives on, no longer reading
  };
  for (const Case& c : cases) {
    auto printer = OpenSpoolerPrinter(c.reader + " > " + Quoted("job"));
    ASSERT_TRUE(printer->WriteLine("HEADING")) << c.reader;
    ASSERT_TRUE(printer->WriteLine("SIGNIFICANCE = 0.056220")) << c.reader;
    EXPECT_EQ(printer->FinishPrintout(), c.printed) << c.reader;
    EXPECT_EQ(Read("job"), printout.substr(0, c.printed ? 34 : 20)) << c.reader;
    EXPECT_TRUE(NoChildLeft()) << c.reader;
  }
}

// Any end but the normal one leaves the spooler its job: its input is closed at once and it
// finishes on its own, in its own process group.
TEST_F(SpoolerTest, AnEarlyEndLeavesTheSpoolerToFinishOnItsOwn) {
  auto printer = OpenSpoolerPrinter("cat > " + Quoted("job") + "; sleep 1; touch " + Quoted("done"));
  ASSERT_TRUE(printer->WriteLine("HEADING"));
  printer.reset();
  EXPECT_FALSE(Exists("done")) << "the end waited for the spooler";
  EXPECT_EQ(Read("job"), "HEADING\r\n");
  while (!Exists("done")) poll(nullptr, 0, 10);
  while (!NoChildLeft()) poll(nullptr, 0, 10);
}

TEST_F(SpoolerTest, ASignalInTheWaitForTheSpoolerEndsItAtOnce) {
  struct Case {
    void (*note)(int);
    int number;
  };
  for (const Case& signal : {Case{NoteBreakSignal, SIGINT}, Case{NoteFatalSignal, SIGTERM}}) {
    const std::string pidFile = "spooler-" + std::to_string(signal.number);
    auto printer = OpenSpoolerPrinter("echo $$ > " + Quoted(pidFile) + "; cat > /dev/null; sleep 30");
    ASSERT_TRUE(printer->WriteLine("HEADING"));
    signal.note(signal.number);
    if (signal.number == SIGINT) {
      EXPECT_THROW(printer->FinishPrintout(), BreakNoted);
    } else {
      EXPECT_THROW(printer->FinishPrintout(), FatalSignal);
    }
    const pid_t spooler = std::stoi(Read(pidFile));
    kill(spooler, SIGKILL);
    waitpid(spooler, nullptr, 0);
  }
  EXPECT_TRUE(NoChildLeft());
}

// A print command that first contacts a server: more than the 3 s a device gets.
TEST_F(SpoolerTest, ASpoolerSlowToStartIsGivenTheTimeAPrintCommandNeeds) {
  auto printer = OpenSpoolerPrinter("sleep 3.5; cat > " + Quoted("job"));
  EXPECT_TRUE(printer->WriteLine("HEADING"));
  EXPECT_TRUE(printer->FinishPrintout());
  EXPECT_EQ(Read("job"), "HEADING\r\n");
}

}  // namespace
}  // namespace korvo
