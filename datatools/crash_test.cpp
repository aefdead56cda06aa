// Each utility killed by SIGKILL at many points of the write of a new file of a few
// megabytes: the name it writes holds the old file byte for byte or the complete new file,
// never anything else, and what the kill leaves is only a temporary file that the next
// utility removes once it is old.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/datafile/datafile.h"
#include "common/testing/program_bench.h"
#include "common/testing/scripted_terminal.h"
#include "common/testing/temporary_drive.h"
#include "datatools/datacomb/datacomb.h"
#include "datatools/datadel/datadel.h"
#include "datatools/datafix/datafix.h"
#include "datatools/datamerge/datamerge.h"

namespace korvo {
namespace {

namespace fs = std::filesystem;
using testbench::Answers;

// Five columns of 16000 values: new files of 1.5 MB to 3 MB (datacomb adds two columns
// into one, which holds at most 32767 items).
constexpr int kColumns = 5;
constexpr int kItems = 16000;
constexpr int kKillPoints = 24;
const std::string kOldFile = "old file\r\n";

std::string LongSource() {
  std::string source = "4\r\n" + std::to_string(kColumns) + "\r\n";
  for (int column = 0; column < kColumns; ++column) source += std::to_string(kItems) + "\r\n";
  for (int i = 0; i < kColumns * kItems; ++i) source += std::to_string(i % 997) + ".25\r\n";
  return source;
}

struct Utility {
  const char* name;
  void (*run)(ProgramSession&);
  const char* newName;
  std::string answers;  // the old file under the new name is overwritten
};

const std::vector<Utility> kUtilities = {
    {"datafix", RunDatafix, "NEW.DAT", Answers({"n", "SRC.DAT", "NEW.DAT", "y", "0", "0", "0", "0", "0"})},
    {"datadel", RunDatadel, "NEW.DAT", Answers({"n", "SRC.DAT", "NEW.DAT", "y", "0", "0", "0", "0", "0"})},
    {"datacomb", RunDatacomb, "NEW.DAT", Answers({"n", "NEW.DAT", "y", "SRC.DAT", "SRC.DAT"})},
    {"datamerge", RunDatamerge, "NEW.DAT", Answers({"n", "NEW.DAT", "y", "5", "SRC.DAT", "SRC.DAT", "SRC.DAT", "SRC.DAT", "SRC.DAT"})},
};

// The drive with the source and the old file, for each run of a utility.
void Prepare(const testbench::TemporaryDrive& drive, const std::string& source, const Utility& utility) {
  for (const std::string& name : drive.Names()) fs::remove(drive.DataDirectory() / name);
  drive.Write("SRC.DAT", source);
  drive.Write(utility.newName, kOldFile);
}

// The run of the utility in a child of its own, on the drive.
pid_t StartChild(const testbench::TemporaryDrive& drive, const Utility& utility) {
  const pid_t child = fork();
  if (child != 0) return child;
  testbench::ScriptedTerminal keys(utility.answers);
  Console console{keys};
  testbench::FakePrinter printer;
  ProgramSession session{{console, printer}, DefaultSettingsOn(drive.root())};
  const int code = testbench::RunScripted(session, utility.run, nullptr);
  _exit(code == testbench::kStillWaiting ? 99 : code);
}

// The size of the temporary file the child writes, or -1 while there is none.
long long TemporarySize(const fs::path& directory) {
  std::error_code error;
  for (fs::directory_iterator entry(directory, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    struct stat status {};
    if (name.starts_with(".") && stat(entry->path().c_str(), &status) == 0) return status.st_size;
  }
  return -1;
}

// Waits until the temporary file holds `bytes` or the child has ended; then kills it.
bool KillWhenWritten(pid_t child, const fs::path& directory, long long bytes) {
  for (;;) {
    if (waitpid(child, nullptr, WNOHANG) == child) return false;
    if (TemporarySize(directory) >= bytes) break;
    usleep(200);
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return true;
}

void AgeTemporaryFiles(const fs::path& directory) {
  const timespec old[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 120, 0}};
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (entry.path().filename().string().starts_with(".")) utimensat(AT_FDCWD, entry.path().c_str(), old, 0);
  }
}

TEST(CrashTest, AKilledUtilityLeavesTheOldFileOrTheWholeNewOne) {
  const std::string source = LongSource();
  for (const Utility& utility : kUtilities) {
    testbench::TemporaryDrive drive;
    Prepare(drive, source, utility);
    const pid_t whole = StartChild(drive, utility);
    int status = 0;
    ASSERT_EQ(waitpid(whole, &status, 0), whole);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << utility.name << " ended with " << status;
    const std::string complete = drive.Read(utility.newName);
    ASSERT_GT(complete.size(), 1000000u) << utility.name;

    int killedWhileWriting = 0;
    for (int point = 0; point < kKillPoints; ++point) {
      Prepare(drive, source, utility);
      const long long bytes = static_cast<long long>(complete.size()) * point / kKillPoints;
      const pid_t child = StartChild(drive, utility);
      killedWhileWriting += KillWhenWritten(child, drive.DataDirectory(), bytes) ? 1 : 0;
      const std::string left = drive.Read(utility.newName);
      EXPECT_TRUE(left == kOldFile || left == complete)
          << utility.name << " killed at " << bytes << " bytes left " << left.size() << " bytes";
      AgeTemporaryFiles(drive.DataDirectory());
      RemoveLeftoverNewFiles(drive.DataDirectory());
      EXPECT_EQ(drive.Names(), (std::vector<std::string>{utility.newName, "SRC.DAT"})) << utility.name;
    }
    EXPECT_GT(killedWhileWriting, kKillPoints / 2) << utility.name << " ended before most of the kills";
  }
}

}  // namespace
}  // namespace korvo
