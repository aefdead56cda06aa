/*
 * Checks against real files that a new file replaces its target whole or leaves it alone. Tests
 * drive the start, append, write and put-in-place calls on a temporary data directory, then
 * compare the names and bytes left there. Failures are provoked by noted signals, a missing
 * directory, a directory under the target's name, a file-size limit and a replaced flush, and
 * mostly surface as exceptions whose unwinding destroys the NewFile and so removes its temporary
 * file. The last tests cover the temporary names and the cleanup of leftovers.
 */
#include "common/format/new_file.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/system/ending.h"
#include "common/system/signal_notes.h"
#include "common/system/writing.h"
#include "common/testing/temporary_drive.h"

namespace korvo {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Signal notes outlive the NewFile that met them, so they are taken after every test: one left
// behind would end the next test at its first hand-over of bytes.
struct NewFileTest : ::testing::Test {
  void TearDown() override {
    TakeBreakNote();
    TakeFatalSignalNote();
  }
  fs::path Target(const std::string& name) const { return drive.DataDirectory() / name; }
  // The one temporary file in the data directory.
  std::string Temporary() const {
    for (const std::string& name : drive.Names()) {
      if (IsNewFileTemporaryName(name)) return name;
    }
    return "";
  }
  testbench::TemporaryDrive drive;
};

TEST_F(NewFileTest, TheOldFileStaysUntilTheNewOneIsPutInPlace) {
  drive.Write("OLD.DAT", "old bytes\r\n");
  // 0600 differs from the 0644 a temporary file is created with, so the mode check at the end
  // passes only if the old file's mode was carried over.
  chmod(Target("OLD.DAT").c_str(), 0600);
  NewFile file = StartNewFile(Target("OLD.DAT"), "OLD.DAT");
  // 100000 bytes exceed the 65536 that trigger a hand-over, so they go to the temporary file at
  // once. "b" is written directly and "c" stays pending until the file is put in place, which
  // makes the final "bc" a check of the order across all three paths.
  AppendToNewFile(file, std::string(100000, 'a'));  // more than is gathered
  WriteToNewFile(file, "b");
  AppendToNewFile(file, "c");
  EXPECT_EQ(drive.Read("OLD.DAT"), "old bytes\r\n");
  EXPECT_EQ(drive.Names().size(), 2u);
  EXPECT_NE(Temporary(), "");

  EXPECT_TRUE(PutNewFileInPlace(file));
  EXPECT_EQ(drive.Read("OLD.DAT"), std::string(100000, 'a') + "bc");
  EXPECT_EQ(drive.Names(), Names{"OLD.DAT"});
  struct stat status {};
  ASSERT_EQ(stat(Target("OLD.DAT").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u) << "the replaced file's permissions";
}

TEST_F(NewFileTest, AnEarlyEndLeavesTheNameAsItWas) {
  drive.Write("OLD.DAT", "old bytes\r\n");
  // A failure unwinding through the owner, a discard, and a Ctrl+C noted before the rename.
  EXPECT_THROW(
      {
        NewFile file = StartNewFile(Target("OLD.DAT"), "OLD.DAT");
        AppendToNewFile(file, "new");
        EndProgram(Failure::InvalidNumber);
      },
      ProgramEnded);
  {
    NewFile file = StartNewFile(Target("NEW.DAT"), "NEW.DAT");
    WriteToNewFile(file, "new");
    EXPECT_TRUE(DiscardNewFile(file));
    EXPECT_EQ(drive.Names(), Names{"OLD.DAT"});
  }
  // Three bytes stay pending, so the note is first seen inside PutNewFileInPlace, before the
  // rename.
  EXPECT_THROW(
      {
        NewFile file = StartNewFile(Target("OLD.DAT"), "OLD.DAT");
        AppendToNewFile(file, "new");
        NoteBreakSignal(SIGINT);
        PutNewFileInPlace(file);
      },
      BreakNoted);
  // WriteToNewFile looks at the notes before it writes, so the signal ends it with the temporary
  // file still empty.
  EXPECT_THROW(
      {
        NewFile file = StartNewFile(Target("NEW.DAT"), "NEW.DAT");
        NoteFatalSignal(SIGTERM);
        WriteToNewFile(file, "new");
      },
      FatalSignal);
  EXPECT_EQ(drive.Names(), Names{"OLD.DAT"});
  EXPECT_EQ(drive.Read("OLD.DAT"), "old bytes\r\n");
}

TEST_F(NewFileTest, WithoutReplacingAFileOfTheNameIsKept) {
  drive.Write("OLD.DAT", "old");
  NewFile kept = StartNewFile(Target("OLD.DAT"), "OLD.DAT");
  AppendToNewFile(kept, "new");
  EXPECT_FALSE(PutNewFileInPlace(kept, Replacing::Never));
  NewFile made = StartNewFile(Target("NEW.DAT"), "NEW.DAT");
  AppendToNewFile(made, "new");
  EXPECT_TRUE(PutNewFileInPlace(made, Replacing::Never));
  // The extra parentheses keep the macro from splitting its argument at the comma inside the
  // braces.
  EXPECT_EQ(drive.Names(), (Names{"NEW.DAT", "OLD.DAT"}));
  EXPECT_EQ(drive.Read("OLD.DAT"), "old");
  EXPECT_EQ(drive.Read("NEW.DAT"), "new");
}

TEST_F(NewFileTest, AFileThatCannotBeMadeOrWrittenEndsTheProgram) {
  drive.RemoveDataDirectory();
  try {
    StartNewFile(Target("NEW.DAT"), "NEW.DAT");
    ADD_FAILURE() << "created in a missing directory";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, ExitCodeOf(Failure::FileOperation));
    EXPECT_EQ(std::string(ended.what()), ReportOf(Failure::FileOperation, "creating NEW.DAT: No such file or directory"));
  }
}

TEST_F(NewFileTest, AFailedRenameRemovesTheTemporaryFile) {
  // A directory is no regular file, so StartNewFile skips the permission check and succeeds; the
  // failure comes only at the rename, when the temporary file is already complete and closed.
  fs::create_directories(Target("NEW.DAT") / "inside");
  try {
    NewFile file = StartNewFile(Target("NEW.DAT"), "NEW.DAT");
    AppendToNewFile(file, "1\r\n");
    PutNewFileInPlace(file);
    ADD_FAILURE() << "renamed over a directory";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, ExitCodeOf(Failure::FileOperation));
  }
  EXPECT_EQ(drive.Names(), Names{"NEW.DAT"});
  EXPECT_TRUE(fs::is_directory(Target("NEW.DAT") / "inside"));
}

// The file-size limit of the process is reached in a child, with SIGXFSZ ignored as the
// runner has it: the write fails, and the old file is kept.
[[noreturn]] void ReplacePastAFileSizeLimit(const fs::path& target) {
  std::signal(SIGXFSZ, SIG_IGN);
  // 10000 bytes pass the limit of 4096 but not the gathering size, so the write fails in
  // PutNewFileInPlace, not in the append.
  const rlimit limit{4096, 4096};
  setrlimit(RLIMIT_FSIZE, &limit);
  try {
    NewFile file = StartNewFile(target, "OLD.DAT");
    AppendToNewFile(file, std::string(10000, 'x'));
    PutNewFileInPlace(file);
  } catch (const ProgramEnded& ended) {
    // The unwinding has already destroyed the NewFile here; std::exit alone would not run the
    // destructor of a local.
    std::exit(ended.exitCode);
  }
  std::exit(0);
}

TEST_F(NewFileTest, AWritePastTheFileSizeLimitIsAFailedWrite) {
  drive.Write("OLD.DAT", "old");
  // The child process keeps the lowered limit and the ignored signal away from the other tests.
  EXPECT_EXIT(ReplacePastAFileSizeLimit(Target("OLD.DAT")),
              ::testing::ExitedWithCode(ExitCodeOf(Failure::FileOperation)), "");
  EXPECT_EQ(drive.Names(), Names{"OLD.DAT"});
  EXPECT_EQ(drive.Read("OLD.DAT"), "old");
}

// A disk that fails only once the data reach it, at the flush of the file or of the
// directory that holds its new name.
int FileFlushFails(int descriptor) {
  struct stat status {};
  return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) ? EIO : 0;
}
int DirectoryFlushFails(int descriptor) {
  struct stat status {};
  return fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode) ? EIO : 0;
}

TEST_F(NewFileTest, AFailedFlushToTheDiskEndsTheProgram) {
  struct Case {
    ReplacedFlush::Flush flush;
    const char* report;
    const char* left;  // in OLD.DAT afterwards
  };
  const Case cases[] = {
      // Nothing unflushed is put in place.
      {FileFlushFails, "writing OLD.DAT: Input/output error", "old"},
      // The rename was made, but whether it lasts is not known.
      {DirectoryFlushFails, "replacing OLD.DAT: Input/output error", "new"},
  };
  for (const Case& c : cases) {
    // Written anew for each case, since the directory case leaves "new" in it.
    drive.Write("OLD.DAT", "old");
    const ReplacedFlush failing(c.flush);
    try {
      NewFile file = StartNewFile(Target("OLD.DAT"), "OLD.DAT");
      AppendToNewFile(file, "new");
      PutNewFileInPlace(file);
      ADD_FAILURE() << c.report << ": the failed flush was not seen";
    } catch (const ProgramEnded& ended) {
      EXPECT_EQ(ended.exitCode, ExitCodeOf(Failure::FileOperation));
      EXPECT_EQ(std::string(ended.what()), ReportOf(Failure::FileOperation, c.report));
    }
    EXPECT_EQ(drive.Names(), Names{"OLD.DAT"}) << c.report;
    EXPECT_EQ(drive.Read("OLD.DAT"), c.left) << c.report;
  }
}

// A name needs the 11 characters of the prefix and exactly 16 hexadecimal digits; the refused ones
// include a "g" as last digit, a 17th digit and a missing dot.
TEST(NewFileName, IsNoNameAPromptTakesOrTheNameRulesShow) {
  EXPECT_TRUE(IsNewFileTemporaryName(".korvo-new-0123456789abcdef"));
  EXPECT_TRUE(IsNewFileTemporaryName(".KORVO-NEW-0123456789ABCDEF")) << "names are found case-blind";
  for (const char* name : {".korvo-new-", ".korvo-new-0", ".korvo-new-0123456789abcdeg",
                           ".korvo-new-0123456789abcdef0", "korvo-new-0123456789abcdef", "DATA1"}) {
    EXPECT_FALSE(IsNewFileTemporaryName(name)) << name;
  }
}

void MakeOld(const fs::path& path) {
  // The access time is left alone; a modification time 120 seconds back is past the one-minute age
  // the cleanup asks for.
  const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 120, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Each survivor is spared for one reason: justMade is unlocked but too young, OLD.DAT is old but
// has another kind of name, and the held file is old and rightly named but locked. The lock works
// within one process because flock belongs to the open file, and the cleanup opens the path anew.
TEST_F(NewFileTest, OnlyLeftoversNoProgramHoldsAreRemoved) {
  const std::string killed = ".korvo-new-00000000000000aa";
  const std::string justMade = ".korvo-new-00000000000000bb";
  drive.Write(killed, "half");
  drive.Write(justMade, "half");
  drive.Write("OLD.DAT", "old");
  MakeOld(Target(killed));
  MakeOld(Target("OLD.DAT"));
  NewFile held = StartNewFile(Target("HELD.DAT"), "HELD.DAT");
  MakeOld(held.temporary);

  RemoveLeftoverNewFiles(drive.DataDirectory());
  Names expected{held.temporary.filename().string(), justMade, "OLD.DAT"};
  // The held file's digits are random, so its place among the names is not known beforehand.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(drive.Names(), expected);
  WriteToNewFile(held, "held");
  EXPECT_TRUE(PutNewFileInPlace(held));
  EXPECT_EQ(drive.Read("HELD.DAT"), "held");
}

}  // namespace
}  // namespace korvo
