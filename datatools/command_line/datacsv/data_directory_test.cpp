#include "datatools/command_line/datacsv/data_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "datatools/command_line/datacsv/datacsv_bench.h"

namespace korvo::datacsv {
namespace {

using namespace testbench;

TEST_F(DatacsvTest, ImportRefusesNamesAndExistingFilesAndWritesNothing) {
  const auto import = [](const std::string& name) { return Arguments{"import", "@", name}; };
  const std::string notAName =
      " is not a valid data file name: a name stays inside the data directory (no \"/\" or \"\\\", not \".\" or "
      "\"..\") and never names a directory or a link there";
  ExpectRefusals(
      {
          {"a name with a slash", import("../OUT.DAT"), "1\n", 8, "\"../OUT.DAT\"" + notAName},
          {"a name with a backslash", import("A\\B"), "1\n", 8, "\"A\\B\"" + notAName},
          {"..", import(".."), "1\n", 8, "\"..\"" + notAName},
          {"the empty name", import(""), "1\n", 8, "\"\"" + notAName},
          {"a directory", import("SUB"), "1\n", 8, "\"SUB\"" + notAName},
          {"a link", import("LINK.DAT"), "1\n", 8, "\"LINK.DAT\"" + notAName},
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
        std::filesystem::create_symlink("OLD.DAT", fresh.DataDirectory() / "LINK.DAT");
      });
}

TEST_F(DatacsvTest, AMissingDataDirectoryIsAFailedFileOperation) {
  drive.RemoveDataDirectory();
  EXPECT_EQ(Run({"import", Csv("1\n"), "NEW.DAT"}), 4);
  EXPECT_EQ(FirstLine(datacsv.errors), "datacsv: Input/output error: file operation failed: the data directory " +
                                           (drive.root() / "KORVO" / "DATA1").string() + " does not exist");
  EXPECT_FALSE(std::filesystem::exists(drive.root() / "KORVO" / "DATA1"));
}

TEST_F(DatacsvTest, ForceReplacesTheFileTheNameFinds) {
  drive.Write("old.dat", "1\r\n");
  EXPECT_EQ(Run({"import", "--force", Csv("5\n6\n"), "OLD.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(drive.Names(), Names{"old.dat"});
  EXPECT_EQ(drive.Read("old.dat"), DataLines({1, 1, 2, 5, 6}));
}

}  // namespace
}  // namespace korvo::datacsv
