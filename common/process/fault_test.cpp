// Names in the data directory that stand for no file a program can read: a file it may not
// read, a FIFO, a device, a directory it may not search. Each is a file that does not open,
// asked for again, never a hang; as the name of a new file it is refused or ends the program
// with nothing lost.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "common/datafile/datafile.h"
#include "common/system/ending.h"
#include "common/system/writing.h"
#include "common/testing/program_bench.h"

namespace korvo {
namespace {

namespace fs = std::filesystem;
using testbench::Answers;
using testbench::CrLfLines;

constexpr OpenVariant kVariant{.lineAfterMessage = "Press ENTER to try again / ctrl+break to abort"};

// A run that hangs is ended by this alarm and fails the test.
constexpr unsigned kPatienceSeconds = 10;

// Root reads and searches whatever the permissions say; without these two capabilities it
// is held to them like any user.
void DropPermissionOverride() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
  if (syscall(SYS_capget, &header, data) != 0) _exit(3);
  data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
  if (syscall(SYS_capset, &header, data) != 0) _exit(3);
}

// Runs `check` in a child process held to the permissions, with a bound on its time; the
// child's own failures are reported there, its exit status here.
void InAChildHeldToPermissions(const std::function<void()>& check) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DropPermissionOverride();
    alarm(kPatienceSeconds);
    const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    const int before = result.total_part_count();
    check();
    bool failed = false;
    for (int part = before; part < result.total_part_count(); ++part) failed |= result.GetTestPartResult(part).failed();
    _exit(failed ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) << "the run hung";
  ASSERT_TRUE(WIFEXITED(status)) << "the run ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the run's checks failed (see above)";
}

struct Unopenable {
  const char* what;
  std::function<void(const testbench::TemporaryDrive& drive, const fs::path& directory)> make;  // BAD.DAT
};

// So that the drive can be removed after the test.
void AllowEverything(const fs::path& path) {
  std::error_code ignored;
  if (!fs::is_symlink(fs::symlink_status(path, ignored))) fs::permissions(path, fs::perms::owner_all, ignored);
}

TEST(FaultTest, ANameThatIsNoReadableFileIsAskedForAgain) {
  // Holds a FIFO open for writing, as a program filling it would.
  std::optional<int> writer;
  const std::vector<Unopenable> cases = {
      {"a file that may not be read", [](const testbench::TemporaryDrive& drive, const fs::path& d) {
         drive.Write("BAD.DAT", CrLfLines({"1"}));
         fs::permissions(d / "BAD.DAT", fs::perms::none);
       }},
      {"a FIFO", [](const testbench::TemporaryDrive&, const fs::path& d) { ASSERT_EQ(mkfifo((d / "BAD.DAT").c_str(), 0600), 0); }},
      {"a FIFO with a writer", [&](const testbench::TemporaryDrive&, const fs::path& d) {
         ASSERT_EQ(mkfifo((d / "BAD.DAT").c_str(), 0600), 0);
         writer = open((d / "BAD.DAT").c_str(), O_RDWR | O_NONBLOCK);
         ASSERT_GE(*writer, 0);
         ASSERT_EQ(write(*writer, "1\r\n", 3), 3);
       }},
      {"a link to a FIFO", [](const testbench::TemporaryDrive&, const fs::path& d) {
         ASSERT_EQ(mkfifo((d / "PIPE").c_str(), 0600), 0);
         fs::create_symlink("PIPE", d / "BAD.DAT");
       }},
      {"a link to a device of endless zeros", [](const testbench::TemporaryDrive&, const fs::path& d) { fs::create_symlink("/dev/zero", d / "BAD.DAT"); }},
      {"a link to the terminal", [](const testbench::TemporaryDrive&, const fs::path& d) { fs::create_symlink("/dev/tty", d / "BAD.DAT"); }},
      {"a directory that may not be searched", [](const testbench::TemporaryDrive&, const fs::path& d) {
         fs::create_directory(d / "BAD.DAT");
         fs::permissions(d / "BAD.DAT", fs::perms::none);
       }},
  };
  for (const Unopenable& c : cases) {
    testbench::ProgramBench bench(Answers({"BAD.DAT", "", "bad.dat", "", "GOOD.DAT"}));
    SetWindow(bench.console, 1, 1, 60, 10);
    bench.drive.Write("GOOD.DAT", CrLfLines({"5"}));
    c.make(bench.drive, bench.drive.DataDirectory());
    InAChildHeldToPermissions([&] {
      real value = 0;
      EXPECT_EQ(bench.Run([&](ProgramSession& session) {
        DataSource file = OpenDataFile(session, session.settings.drive, "Name: ", kVariant);
        value = ReadDataValue(file);
      }), 0) << c.what << ": " << bench.report;
      EXPECT_EQ(value, 5) << c.what;
      // Each failure cleared the window before its message and after its Enter.
      EXPECT_EQ(bench.keys.bells, 2) << c.what;
      EXPECT_EQ(bench.WrittenRows(), std::vector<std::string>{"Name: GOOD.DAT"}) << c.what;
    });
    if (writer) close(*std::exchange(writer, std::nullopt));
    AllowEverything(bench.drive.DataDirectory() / "BAD.DAT");
  }
}

// The data directory itself unsearchable: no name in it opens, and none is created.
TEST(FaultTest, ADataDirectoryThatMayNotBeSearchedOpensNothing) {
  testbench::ProgramBench bench;
  bench.drive.Write("GOOD.DAT", CrLfLines({"5"}));
  fs::permissions(bench.drive.DataDirectory(), fs::perms::owner_read | fs::perms::owner_write);
  InAChildHeldToPermissions([&] {
    EXPECT_EQ(bench.Run([](ProgramSession& session) { OpenDataFile(session, session.settings.drive, "Name: ", kVariant); }, Answers({"GOOD.DAT"})),
              testbench::kStillWaiting);
    EXPECT_EQ(bench.keys.bells, 1);
    EXPECT_EQ(bench.Run([](ProgramSession& session) { CreateDataFile(session, session.settings.drive, {"New: ", "Overwrite? "}); }, Answers({"NEW.DAT"})),
              ExitCodeOf(Failure::FileOperation));
    EXPECT_NE(bench.report.find("creating NEW.DAT: Permission denied"), std::string::npos) << bench.report;
  });
  fs::permissions(bench.drive.DataDirectory(), fs::perms::owner_all);
  EXPECT_EQ(bench.drive.Names(), std::vector<std::string>{"GOOD.DAT"});
  EXPECT_EQ(bench.drive.Read("GOOD.DAT"), CrLfLines({"5"}));
}

// A FIFO under a new file's name is no file to write: refused before anything opens it, so
// that no writer blocks on it and no reader of it gets the data.
TEST(FaultTest, ANewFileNamedLikeAFifoIsRefused) {
  testbench::ProgramBench bench(Answers({"PIPE", "NEW.DAT"}));
  SetWindow(bench.console, 1, 1, 60, 10);
  ASSERT_EQ(mkfifo((bench.drive.DataDirectory() / "PIPE").c_str(), 0600), 0);
  InAChildHeldToPermissions([&] {
    EXPECT_EQ(bench.Run([](ProgramSession& session) { CreateDataFile(session, session.settings.drive, {"New: ", "Overwrite? "}); }), 0);
    EXPECT_EQ(bench.WrittenRows(), (std::vector<std::string>{"New: PIPE", "Not a valid file name", "New: NEW.DAT"}));
  });
  EXPECT_TRUE(fs::is_fifo(bench.drive.DataDirectory() / "PIPE"));
}

// An existing file that may not be written, named as the new file and agreed to be
// overwritten: the creation fails, which ends the program, and the file keeps its data.
TEST(FaultTest, ANewFileThatMayNotBeWrittenEndsTheProgramWithTheFileAsItWas) {
  testbench::ProgramBench bench(Answers({"OLD.DAT", "y"}));
  bench.drive.Write("OLD.DAT", CrLfLines({"1", "1", "2", "7", "8"}));
  fs::permissions(bench.drive.DataDirectory() / "OLD.DAT", fs::perms::owner_read);
  InAChildHeldToPermissions([&] {
    EXPECT_EQ(bench.Run([](ProgramSession& session) { CreateDataFile(session, session.settings.drive, {"New: ", "Overwrite? "}); }),
              ExitCodeOf(Failure::FileOperation));
    EXPECT_NE(bench.report.find("creating OLD.DAT: Permission denied"), std::string::npos) << bench.report;
  });
  EXPECT_EQ(bench.drive.Read("OLD.DAT"), CrLfLines({"1", "1", "2", "7", "8"}));
}

// A disk that fails the flush of a new file, as a full or failing one may only at that
// point: the run ends with exit 4 and the file of that name keeps its data.
int FlushFails(int) { return EIO; }

TEST(FaultTest, ANewFileTheDiskFailsToFlushEndsTheProgramWithTheFileAsItWas) {
  testbench::ProgramBench bench(Answers({"OLD.DAT", "y"}));
  bench.drive.Write("OLD.DAT", CrLfLines({"1", "1", "2", "7", "8"}));
  const ReplacedFlush failing(FlushFails);
  EXPECT_EQ(bench.Run([](ProgramSession& session) {
              NewDataFile file = CreateDataFile(session, session.settings.drive, {"New: ", "Overwrite? "});
              WriteDataValue(file, 3);
              CloseDataFile(file);
            }),
            ExitCodeOf(Failure::FileOperation));
  EXPECT_EQ(bench.report, ReportOf(Failure::FileOperation, "writing OLD.DAT: Input/output error"));
  EXPECT_EQ(bench.drive.Names(), std::vector<std::string>{"OLD.DAT"});
  EXPECT_EQ(bench.drive.Read("OLD.DAT"), CrLfLines({"1", "1", "2", "7", "8"}));
}

}  // namespace
}  // namespace korvo
