/*
 * Tests export from the command line down, by writing small data files to a temporary drive,
 * running datacsv on them and comparing the CSV byte for byte. The data files are given as their
 * lines: the kind code, the number of columns or pairs, the count of each column where there are
 * columns, then the values. Refusals go through the shared table, which also checks that nothing
 * was written, and the round trips use import to show that both directions agree.
 */
#include "datatools/command_line/datacsv/export.h"

#include <gtest/gtest.h>

#include <charconv>
#include <sstream>
#include <string>
#include <vector>

#include "datatools/command_line/datacsv/datacsv_bench.h"

namespace korvo::datacsv {
namespace {

using namespace testbench;

// Reads CSV without labels back into numbers, row by row. Each cell must be used up to its last
// character by from_chars, which takes a decimal point whatever the locale; the carriage return is
// cut off first, or the last cell of each row would fail.
std::vector<std::vector<double>> NumbersOf(const std::string& csv, char separator) {
  std::vector<std::vector<double>> rows;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<double> row;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, separator);) {
      double value = 0;
      EXPECT_EQ(std::from_chars(cell.data(), cell.data() + cell.size(), value).ptr, cell.data() + cell.size())
          << cell;
      row.push_back(value);
    }
    rows.push_back(row);
  }
  return rows;
}

TEST_F(DatacsvTest, ExportWritesTheColumnsSideBySide) {
  // Kind 3, two columns of 5 and 4 items, then the five values of the first and the four of the
  // second. The fifth row therefore ends in an empty cell.
  drive.Write("TWOCOL.DAT", CrLfLines({"3", "2", "5", "4", "2", "4", "6", "8", "10", "1", "2", "3", "4"}));
  const std::string csv = "column1,column2\r\n2,1\r\n4,2\r\n6,3\r\n8,4\r\n10,\r\n";
  EXPECT_EQ(Run({"export", "TWOCOL.DAT"}), 0);
  EXPECT_EQ(datacsv.out, csv);
  // The name in small letters must find the same file.
  EXPECT_EQ(Run({"export", "twocol.dat", "--separator", "tab"}), 0);
  EXPECT_EQ(datacsv.out, "column1\tcolumn2\r\n2\t1\r\n4\t2\r\n6\t3\r\n8\t4\r\n10\t\r\n");
  const std::string file = (drive.root() / "out.csv").string();
  EXPECT_EQ(Run({"export", "TWOCOL.DAT", file}), 0);
  EXPECT_EQ(datacsv.out, "");
  EXPECT_EQ(ReadFile(file), csv);
  // The file exists from the run before, so this one needs --force.
  EXPECT_EQ(Run({"export", "--force", "TWOCOL.DAT", file, "--separator=;"}), 0);
  EXPECT_EQ(ReadFile(file), "column1;column2\r\n2;1\r\n4;2\r\n6;3\r\n8;4\r\n10;\r\n");
}

// By the reader's rules: missing values are 0, a negative count is no items.
TEST_F(DatacsvTest, ExportReadsAsTheProgramsRead) {
  // The first column has two items but only 1.5 is there, so its second is read as 0. The second
  // column, of -1 items, has an empty cell in both rows.
  drive.Write("SHORT.DAT", CrLfLines({"3", "2", "2", "-1", "1.5"}));
  EXPECT_EQ(Run({"export", "SHORT.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(datacsv.out, "column1,column2\r\n1.5,\r\n0,\r\n");
}

TEST_F(DatacsvTest, ExportRefusesAndWritesNothing) {
  // Becomes the path of in.csv with .out added, on the drive root, where a CSV file left behind by
  // the refused export would show as an extra name.
  const std::string out = "@.out";
  ExpectRefusals(
      {
          {"no such data file", {"export", "NONE.DAT"}, "", 8, "no data file \"NONE.DAT\" in %"},
          {"a name outside the directory", {"export", "../in.csv"}, "", 8,
           "no data file \"../in.csv\" in %"},
          {"an invalid number in the data file", {"export", "BAD.DAT", out}, "", 3,
           "Input/output error: invalid numeric format: \"5,3\" in file BAD.DAT"},
          {"the paired layout read as columns", {"export", "PAIRS.DAT"}, "", 7,
           "PAIRS.DAT has the kind code 2 of the paired layout: give --pairs"},
          {"more than 500 columns", {"export", "WIDE.DAT"}, "", 7, "WIDE.DAT has 501 columns, more than 500"},
          {"the column layout read as pairs", {"export", "--pairs", "GOOD.DAT"}, "", 7,
           "GOOD.DAT has the kind code 1 of the column layout, not the 2 of pairs: leave out --pairs"},
          {"a name no prompt can type", {"export", "\u00C4PFEL.DAT"}, "", 8,
           "\"\u00C4PFEL.DAT\" holds a character that no prompt of the programs can type: a name is printable ASCII"},
          {"an existing CSV file", {"export", "GOOD.DAT", "@"}, "old\n", 9,
           "@ already exists: give --force to replace it"},
      },
      [](TemporaryDrive& fresh) {
        // The invalid number is the second value of its column, so the reading fails after it has
        // already taken a value.
        fresh.Write("BAD.DAT", CrLfLines({"1", "1", "2", "1", "5,3"}));
        fresh.Write("PAIRS.DAT", CrLfLines({"2", "1", "5", "3"}));
        // No counts follow the 501: the refusal has to come from the number of columns alone.
        fresh.Write("WIDE.DAT", CrLfLines({"4", "501"}));
        fresh.Write("GOOD.DAT", CrLfLines({"1", "1", "1", "5"}));
        // The file exists under this name, so the refusal is about the name and not about a file
        // that was not found.
        fresh.Write("\u00C4PFEL.DAT", CrLfLines({"1", "1", "1", "5"}));
      });
}

// The advice of the refusals of export, followed.
TEST_F(DatacsvTest, ExportWritesTheLayoutItsRefusalNames) {
  // The same four-line form in both layouts: one pair of 5 and 3, and one column with the single
  // value 5. Each is refused under the wrong option and then exported under the other.
  drive.Write("PAIRS.DAT", CrLfLines({"2", "1", "5", "3"}));
  drive.Write("COLS.DAT", CrLfLines({"1", "1", "1", "5"}));
  EXPECT_EQ(Run({"export", "PAIRS.DAT"}), 7);
  EXPECT_EQ(Run({"export", "--pairs", "PAIRS.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(datacsv.out, "x,y\r\n5,3\r\n");
  EXPECT_EQ(Run({"export", "--pairs", "COLS.DAT"}), 7);
  EXPECT_EQ(Run({"export", "COLS.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(datacsv.out, "column1\r\n5\r\n");
}

// The cause first, then what was being done, then the system's words.
TEST_F(DatacsvTest, AFailedFileOperationSaysItsCauseFirst) {
  drive.Write("GOOD.DAT", CrLfLines({"1", "1", "1", "5"}));
  // The missing directory makes the CSV file look like a new one at first, so the failure comes
  // only when it is created, and the message says creating.
  const std::string nowhere = (drive.root() / "none" / "out.csv").string();
  EXPECT_EQ(Run({"export", "GOOD.DAT", nowhere}), 4);
  EXPECT_EQ(datacsv.errors, "datacsv: missing: creating " + nowhere + ": No such file or directory\ndatacsv: " +
                                nowhere + " was not written\n");
  // Linux's /dev/full opens normally and fails each write with ENOSPC. As a character device it
  // takes the path for streams; systems without it skip this part.
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_EQ(Run({"export", "GOOD.DAT", "/dev/full"}), 4);
    EXPECT_EQ(FirstLine(datacsv.errors), "datacsv: disk full: writing /dev/full: No space left on device");
  }
}

TEST_F(DatacsvTest, AnImportedFileExportsTheSameNumbersAndImportsAgainToTheSameFile) {
  // Values of up to 11 significant digits, as many as the data form keeps, over the range.
  const std::string csv =
      "0.1,-2.5,1234.5\r\n"
      "1e-05,1.7e+38,-3.3333333333\r\n"
      "12345678901,2.9e-39,0\r\n"
      "-0.000123456789,98765.4321,7\r\n";
  // The numbers are already in the shortest form that export writes, so the text itself can be
  // compared and not just the values. There is no label line, and export adds its own.
  EXPECT_EQ(Run({"import", Csv(csv), "R.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(Run({"export", "R.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(datacsv.out, "column1,column2,column3\r\n" + csv);
  EXPECT_EQ(Run({"export", "--no-header", "R.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(datacsv.out, csv);
  EXPECT_EQ(NumbersOf(datacsv.out, ','), NumbersOf(csv, ','));

  // The argument is made from the output of the last export before Run replaces that output.
  EXPECT_EQ(Run({"import", Csv(datacsv.out, "again.csv"), "AGAIN.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(drive.Read("AGAIN.DAT"), drive.Read("R.DAT"));

  // With decimal commas each way.
  EXPECT_EQ(Run({"export", "--decimal-comma", "R.DAT", (drive.root() / "comma.csv").string()}), 0);
  // The separator was not given and turns into a semicolon by itself. The import that follows must
  // take the first line as labels to arrive at the same data file.
  const std::string commas = ReadFile(drive.root() / "comma.csv");
  EXPECT_TRUE(commas.starts_with("column1;column2;column3\r\n0,1;-2,5;1234,5\r\n1e-0")) << commas;
  EXPECT_EQ(Run({"import", "--decimal-comma", (drive.root() / "comma.csv").string(), "COMMA.DAT"}), 0);
  EXPECT_EQ(drive.Read("COMMA.DAT"), drive.Read("R.DAT"));
}

TEST_F(DatacsvTest, AValueOfMoreDigitsThanTheDataFormComesBackToElevenDigits) {
  EXPECT_EQ(Run({"import", Csv("3.14159265358979\n"), "PI.DAT"}), 0);
  EXPECT_EQ(Run({"export", "PI.DAT"}), 0);
  // Eleven significant digits of 3.14159265358979 end in 5358979, cut and rounded up to 536.
  EXPECT_EQ(datacsv.out, "column1\r\n3.1415926536\r\n");
}

}  // namespace
}  // namespace korvo::datacsv
