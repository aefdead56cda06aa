/*
 * Runs imports and exports against a temporary drive to check how names, existing files and a
 * missing data directory are treated. The refusals are one table of cases run on a prepared
 * directory. The flushing tests put their own function in place of the real flush, one that notes
 * directories in the shared list flushed, which has to be cleared first, or one that fails.
 */
#include "datatools/command_line/datacsv/data_directory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/system/writing.h"

#include "datatools/command_line/datacsv/datacsv_bench.h"

namespace korvo::datacsv {
namespace {

using namespace testbench;

TEST_F(DatacsvTest, ImportRefusesNamesAndExistingFilesAndWritesNothing) {
  // "@" stands where import takes FILE.csv; in the expected messages "%" stands where the data
  // directory is named.
  const auto import = [](const std::string& name) { return Arguments{"import", "@", name}; };
  const std::string notTypable = " holds a character that no prompt of the programs can type: a name is printable ASCII";
  const std::string notAName =
      " is not a valid data file name: a name stays inside the data directory (no \"/\" or \"\\\", not \".\" or "
      "\"..\") and never names a directory or a link there";
  // Code 8 is a refused name, 9 a file that exists. "..", the empty name and names with slashes
  // pass the prompt's rule and are refused by the lookup in the directory. Six times U+00C4 makes
  // twelve bytes, so a limit of 12 bytes alone would let it through; "THIRTEEN.DATA" has 13
  // printable characters and fails by length alone.
  ExpectRefusals(
      {
          {"a name with a slash", import("../OUT.DAT"), "1\n", 8, "\"../OUT.DAT\"" + notAName},
          {"a name with a backslash", import("A\\B"), "1\n", 8, "\"A\\B\"" + notAName},
          {"..", import(".."), "1\n", 8, "\"..\"" + notAName},
          {"the empty name", import(""), "1\n", 8, "\"\"" + notAName},
          {"a directory", import("SUB"), "1\n", 8, "\"SUB\"" + notAName},
          {"a link", import("LINK.DAT"), "1\n", 8, "\"LINK.DAT\"" + notAName},
          {"a line end in the name", import("A\nB.DAT"), "1\n", 8,
           "\"A?B.DAT\"" + notTypable},
          {"a carriage return in the name", import("A\rB.DAT"), "1\n", 8,
           "\"A?B.DAT\"" + notTypable},
          {"a letter beyond ASCII", import("\u00C4PFEL.DAT"), "1\n", 8, "\"\u00C4PFEL.DAT\"" + notTypable},
          {"a control character of UTF-8 (U+0085)", import("A\u0085B.DAT"), "1\n", 8, "\"A?B.DAT\"" + notTypable},
          {"six letters beyond ASCII: twelve bytes", import("\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4"), "1\n", 8,
           "\"\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4\"" + notTypable},
          {"a name longer than a prompt takes", import("THIRTEEN.DATA"), "1\n", 8,
           "\"THIRTEEN.DATA\" is longer than the 12 characters of a name typed at the programs' prompts"},
          {"an existing file", import("OLD.DAT"), "1\n", 9,
           "OLD.DAT already exists in %: give --force to replace it"},
          {"an existing file in other case", import("other.dat"), "1\n", 9,
           "other.dat already exists in % as OTHER.DAT: give --force to replace it"},
      },
      [](TemporaryDrive& fresh) {
        fresh.Write("OLD.DAT", "1\r\n");
        fresh.Write("OTHER.DAT", "2\r\n");
        std::filesystem::create_directories(fresh.DataDirectory() / "SUB");
        // The link leads to a regular file that exists, so it is refused for being a link and not
        // for a missing target.
        std::filesystem::create_symlink("OLD.DAT", fresh.DataDirectory() / "LINK.DAT");
      });
}

TEST_F(DatacsvTest, ImportMakesAMissingDataDirectoryOnceItsInputConverts) {
  std::filesystem::remove_all(drive.root() / "KORVO");
  // The text "x" does not convert, and the check below shows that a failed conversion leaves no
  // directory behind.
  EXPECT_EQ(Run({"import", Csv("x\n"), "NEW.DAT"}), 7);
  EXPECT_FALSE(std::filesystem::exists(drive.root() / "KORVO"));
  EXPECT_EQ(Run({"import", Csv("1\n"), "NEW.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(datacsv.out, "made the data directory " + drive.DataDirectory().string() +
                             "\nNEW.DAT: 1 column, 1 value; no labels: line 1 read as values\n");
  EXPECT_EQ(drive.Names(), Names{"NEW.DAT"});
  drive.RemoveDataDirectory();
  // Export does not make the directory: it ends in ExistingDataDirectory with the file failure
  // code.
  EXPECT_EQ(Run({"export", "NEW.DAT"}), 4);
  EXPECT_EQ(FirstLine(datacsv.errors), "datacsv: missing: reading the data directory " + drive.DataDirectory().string() +
                                           ": No such file or directory");
}

// The directories flushed to the disk, by their device and inode.
std::vector<std::pair<dev_t, ino_t>> flushed;

int NoteFlush(int descriptor) {
  struct stat status {};
  // The flush receives just a descriptor, so a directory is known by device and inode, which
  // IdentityOf finds again from a path. Descriptors of regular files are passed over.
  if (fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) flushed.emplace_back(status.st_dev, status.st_ino);
  return 0;
}

// The error number itself is the result, and it comes out as "Input/output error" in the message.
int FailFlush(int) { return EIO; }

std::pair<dev_t, ino_t> IdentityOf(const std::filesystem::path& path) {
  struct stat status {};
  // ASSERT_EQ would not compile here, as it returns without a value; EXPECT_EQ notes the failure
  // and goes on.
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return {status.st_dev, status.st_ino};
}

// A directory made reaches the disk with the one that holds it, as a renamed file does.
TEST_F(DatacsvTest, EachDirectoryImportMakesIsFlushedIntoItsParent) {
  std::filesystem::remove_all(drive.root() / "KORVO");
  flushed.clear();
  {
    // The inner block ends the life of this replacement before the failing one is set up below.
    const ReplacedFlush noted(NoteFlush);
    ASSERT_EQ(Run({"import", Csv("1\n"), "NEW.DAT"}), 0) << datacsv.errors;
  }
  // With KORVO gone, import makes it and the data directory beneath it; the drive's root holds the
  // first name and KORVO the next.
  for (const std::filesystem::path& parent : {drive.root(), drive.root() / "KORVO"}) {
    EXPECT_NE(std::find(flushed.begin(), flushed.end(), IdentityOf(parent)), flushed.end()) << parent;
  }
  // Removed again, because MakeDataDirectory returns early for a directory that exists and would
  // flush nothing.
  std::filesystem::remove_all(drive.root() / "KORVO");
  const ReplacedFlush failing(FailFlush);
  EXPECT_EQ(Run({"import", Csv("1\n"), "NEW.DAT"}), 4);
  EXPECT_EQ(datacsv.errors, "datacsv: file operation failed: making the data directory " +
                                drive.DataDirectory().string() + ": Input/output error\ndatacsv: NEW.DAT was not written\n");
}

TEST_F(DatacsvTest, ForceReplacesTheFileTheNameFinds) {
  drive.Write("old.dat", "1\r\n");
  EXPECT_EQ(Run({"import", "--force", Csv("5\n6\n"), "OLD.DAT"}), 0) << datacsv.errors;
  // The drive still holds one file under its old spelling: the typed "OLD.DAT" found "old.dat",
  // and no second file was made beside it.
  EXPECT_EQ(drive.Names(), Names{"old.dat"});
  EXPECT_EQ(drive.Read("old.dat"), DataLines({1, 1, 2, 5, 6}));
}

}  // namespace
}  // namespace korvo::datacsv
