/*
 * Checks the new file on a real directory: what stands there before, after and without a commit,
 * and what a failure at each stage leaves behind. The failures are real ones, brought about by a
 * file size limit, a directory under the target's name and a missing directory. EndProgram shows
 * up here as a ProgramEnded exception, whose text names the step that failed.
 */
#include "datatools/command_line/datacsv/whole_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/ending/ending.h"
#include "common/testing/temporary_drive.h"

namespace korvo {
namespace {

using Names = std::vector<std::string>;

struct WholeFileTest : ::testing::Test {
  testbench::TemporaryDrive drive;
  std::filesystem::path Target() const { return drive.DataDirectory() / "NEW.DAT"; }
};

TEST_F(WholeFileTest, AppearsUnderItsNameOnlyWhenCommitted) {
  WholeFile file;
  StartWholeFile(file, Target(), "NEW.DAT");
  AppendToWholeFile(file, "1\r\n");
  // With the 3 bytes before it this makes 102403, past the 65536 of a hand-over, so bytes reach
  // the temporary file before the commit.
  AppendToWholeFile(file, std::string(100 * 1024, ' '));  // beyond one hand-over
  // Meanwhile only a hidden file stands there, of a name longer than a prompt takes.
  const Names during = drive.Names();
  ASSERT_EQ(during.size(), 1u);
  EXPECT_EQ(during[0].front(), '.');
  EXPECT_GT(during[0].size(), 16u);
  CommitWholeFile(file);
  EXPECT_EQ(drive.Names(), Names{"NEW.DAT"});
  EXPECT_EQ(drive.Read("NEW.DAT"), "1\r\n" + std::string(100 * 1024, ' '));
}

TEST_F(WholeFileTest, LeftUncommittedItLeavesNothing) {
  drive.Write("NEW.DAT", "old\r\n");
  {
    // The end of this scope runs the destructor without a commit.
    WholeFile file;
    StartWholeFile(file, Target(), "NEW.DAT");
    AppendToWholeFile(file, "new\r\n");
  }
  EXPECT_EQ(drive.Names(), Names{"NEW.DAT"});
  EXPECT_EQ(drive.Read("NEW.DAT"), "old\r\n");
}

TEST_F(WholeFileTest, ReplacesAFileAndKeepsItsPermissions) {
  drive.Write("NEW.DAT", "old\r\n");
  // 0600 differs from the 0644 asked for a new file, so finding it afterwards shows that the old
  // mode was taken over.
  ASSERT_EQ(chmod(Target().c_str(), 0600), 0);
  WholeFile file;
  StartWholeFile(file, Target(), "NEW.DAT");
  AppendToWholeFile(file, "new\r\n");
  CommitWholeFile(file);
  EXPECT_EQ(drive.Read("NEW.DAT"), "new\r\n");
  struct stat status {};
  ASSERT_EQ(stat(Target().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
}

// A disk that fills up after a few bytes, by the file size limit of the process.
TEST_F(WholeFileTest, AFailedWriteRemovesTheTemporaryFileAndKeepsTheOldOne) {
  drive.Write("NEW.DAT", "old\r\n");
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // A write past the limit raises SIGXFSZ, which would kill the test process; ignored, it lets the
  // write fail with an error instead.
  const auto savedHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 10;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string report;
  try {
    // Declared inside the try block, so that its destructor has run before the directory is looked
    // at below.
    WholeFile file;
    StartWholeFile(file, Target(), "NEW.DAT");
    // These 20 bytes wait in `pending` until the commit; there one write takes the 10 that the
    // limit allows and the next one fails.
    AppendToWholeFile(file, std::string(20, 'x'));
    CommitWholeFile(file);
  } catch (const ProgramEnded& ended) {
    report = ended.what();
  }
  // The limit and the signal's handling belong to the whole process, so they are put back for the
  // tests that follow.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, savedHandler);
  EXPECT_NE(report.find("file operation failed: writing NEW.DAT"), std::string::npos) << report;
  EXPECT_EQ(drive.Names(), Names{"NEW.DAT"});
  EXPECT_EQ(drive.Read("NEW.DAT"), "old\r\n");
}

TEST_F(WholeFileTest, AFailedRenameRemovesTheTemporaryFile) {
  // A file cannot be renamed over a directory, so every step before the rename succeeds and that
  // one fails.
  std::filesystem::create_directories(Target() / "inside");
  try {
    WholeFile file;
    StartWholeFile(file, Target(), "NEW.DAT");
    AppendToWholeFile(file, "1\r\n");
    CommitWholeFile(file);
    ADD_FAILURE() << "renamed over a directory";
  } catch (const ProgramEnded& ended) {
    EXPECT_NE(std::string(ended.what()).find("replacing NEW.DAT"), std::string::npos) << ended.what();
  }
  EXPECT_EQ(drive.Names(), Names{"NEW.DAT"});
  EXPECT_TRUE(std::filesystem::is_directory(Target() / "inside"));
}

TEST_F(WholeFileTest, AMissingDirectoryIsAFailedCreation) {
  // open then fails with an error other than EEXIST, so StartWholeFile gives up at the first name.
  drive.RemoveDataDirectory();
  WholeFile file;
  try {
    StartWholeFile(file, Target(), "NEW.DAT");
    ADD_FAILURE() << "created in a missing directory";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, ExitCodeOf(Failure::FileOperation));
    EXPECT_NE(std::string(ended.what()).find("creating NEW.DAT"), std::string::npos) << ended.what();
  }
}

}  // namespace
}  // namespace korvo
