/*
 * Runs the datacsv command in-process against throwaway drives and checks its exit code, its two
 * output streams and the exact bytes of the files it leaves. A test puts a CSV file at the drive's
 * root or a data file in its data directory, calls Run, then compares what was written with the
 * lines DataLines builds. Imports and exports are chained to show that numbers survive the round
 * trip, and one import is handed to the t-test program to show that it can read the paired layout.
 * Refusals go through a table: ExpectRefusals builds a new drive per entry and compares the
 * directory listings before and after the run.
 */
#include "datatools/datacsv/datacsv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/datafile/datafile.h"
#include "common/process/command_line.h"
#include "common/testing/program_bench.h"
#include "common/testing/temporary_drive.h"
#include "tests/ttest/ttest.h"

namespace korvo {
namespace {

using testbench::Answers;
using testbench::CrLfLines;
using Arguments = std::vector<std::string>;
using Names = std::vector<std::string>;

// The lines of a data file holding these values in the data form.
std::string DataLines(std::initializer_list<real> values) {
  // Tests list plain numbers and DataForm spells them, so a comparison covers the order of the
  // values and the line ends. Each value gets its own CR LF line, the last one too: {1, 1, 2, 5,
  // 6} becomes five lines.
  std::string lines;
  for (real value : values) lines += DataForm(value) + "\r\n";
  return lines;
}

std::string Fixture(const std::string& name) { return std::string(KORVO_DATACSV_FIXTURES) + "/" + name; }

// Binary mode keeps CR LF as it is on disk, which the byte comparisons need. A file that does not
// open gives an empty string, so it shows up as a failed comparison.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// datacsv on a drive of its own, its standard output and error kept.
struct Datacsv {
  explicit Datacsv(const std::filesystem::path& drive) : drive(drive) {}

  // The streams are new for each call, so out and errors hold the text of the latest run alone;
  // read them before running again. The input is what a "-" argument makes import read.
  int Run(const Arguments& arguments, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream output;
    std::ostringstream messages;
    const int exitCode = RunDatacsv(arguments, drive, in, output, messages);
    out = output.str();
    errors = messages.str();
    return exitCode;
  }

  // The root of the drive, above the data directory; RunDatacsv finds the data directory from it.
  std::filesystem::path drive;
  std::string out;
  std::string errors;
};

// The drive must be declared before datacsv, because members are built in that order and datacsv
// takes its path from drive.root(). GoogleTest builds a new fixture for each test, so files do not
// carry over from one test to the next.
struct DatacsvTest : ::testing::Test {
  testbench::TemporaryDrive drive;
  Datacsv datacsv{drive.root()};

  int Run(const Arguments& arguments, const std::string& input = "") { return datacsv.Run(arguments, input); }

  // A CSV file beside the data directory; its path, as the messages name it.
  std::string Csv(std::string_view bytes, const std::string& name = "in.csv") const {
    // The stream is a temporary that closes at the end of its statement, so the bytes are on disk
    // before the caller's Run opens the file. A second call with the same name replaces the
    // earlier file.
    const std::filesystem::path path = drive.root() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
};

// --- Import ----------------------------------------------------------------------------

TEST_F(DatacsvTest, ImportWritesEachCsvColumnAsAColumnOfTheDataFile) {
  struct Case {
    const char* what;
    std::string csv;
    Arguments options;
    std::string data;  // the file written
  };
  // The expected data reads: kind code, number of columns, the length of each column, then the
  // values column after column. For "1,2", "3,", "5" that is 3, 2, lengths 3 and 1, then 1 3 5 and
  // 2. A column without values stays as a length of 0. With --decimal-comma and no separator
  // given, "5,3" is one number and not two cells; a comma as separator then has to be given, and
  // the numbers quoted.
  const std::vector<Case> cases = {
      {"one column: kind code 1", "1\n2\n3\n", {}, DataLines({1, 1, 3, 1, 2, 3})},
      {"two columns of different lengths under labels: kind code 3", "x,y\r\n1,2\r\n3,\r\n5\r\n", {},
       DataLines({3, 2, 3, 1, 1, 3, 5, 2})},
      {"three tab-separated columns: kind code 4", "a\tb\tc\n1\t2\t3\n4\t5\t6\n", {},
       DataLines({4, 3, 2, 2, 2, 1, 4, 2, 5, 3, 6})},
      {"a labelled column without values", "a,b,c\n1,2\n", {}, DataLines({4, 3, 1, 1, 0, 1, 2})},
      {"an empty column between two", "1,,3\n4,,6\n", {}, DataLines({4, 3, 2, 0, 2, 1, 4, 3, 6})},
      {"the numbers of the programs' entries; a tiny one is 0", "+1.5e3\n-.25\n 7 \n1e-40\n", {},
       DataLines({1, 1, 4, 1500, -0.25, 7, 0})},
      {"quoted numbers", "\"12\",\"-3\"\r\n", {}, DataLines({3, 2, 1, 1, 12, -3})},
      {"a separator given", "1,5;2\n", {"--separator", ";", "--decimal-comma"}, DataLines({3, 2, 1, 1, 1.5, 2})},
      {"decimal commas in a semicolon file", "5,3;1\n6,25;2\n", {"--decimal-comma"},
       DataLines({3, 2, 2, 2, 5.3, 6.25, 1, 2})},
      {"decimal commas in one column", "5,3\n-0,5\n", {"--decimal-comma"}, DataLines({1, 1, 2, 5.3, -0.5})},
      {"decimal commas quoted in a comma file", "\"5,3\",1\n", {"--decimal-comma", "--separator=,"},
       DataLines({3, 2, 1, 1, 5.3, 1})},
      {"the largest magnitude", "1.7E38\n-1.7e+38\n", {}, DataLines({1, 1, 2, 1.7e38, -1.7e38})},
  };
  for (const Case& c : cases) {
    // A drive per case lets the listing be compared with exactly one name, and keeps the NEW.DAT
    // of the case before from being refused as an existing file.
    testbench::TemporaryDrive fresh;
    Datacsv run(fresh.root());
    Arguments arguments = {"import"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    // The "-" takes the CSV text from standard input, which Run fills with c.csv, so no CSV file
    // is needed.
    arguments.insert(arguments.end(), {"-", "NEW.DAT"});
    EXPECT_EQ(run.Run(arguments, c.csv), 0) << c.what << ": " << run.errors;
    EXPECT_EQ(fresh.Names(), Names{"NEW.DAT"}) << c.what;
    // A case that wrote nothing has already failed on the listing above; skipping the read lets
    // the loop go on to the other cases.
    if (fresh.Exists("NEW.DAT")) {
      EXPECT_EQ(fresh.Read("NEW.DAT"), c.data) << c.what;
    }
  }
}

// The summary counts filled cells, not rows times columns: "1,2" and "3," make 3 values, and the
// label line is not among them. With --pairs it counts rows instead.
TEST_F(DatacsvTest, ImportSaysWhatItWrote) {
  EXPECT_EQ(Run({"import", Csv("x,y\r\n1,2\r\n3,\r\n"), "XY.DAT"}), 0);
  EXPECT_EQ(datacsv.out, "XY.DAT: 2 columns, 3 values; the labels on line 1 left out\n");
  EXPECT_EQ(datacsv.errors, "");
  EXPECT_EQ(Run({"import", "--pairs", Csv("1,2\r\n3,4\r\n"), "P.DAT"}), 0);
  EXPECT_EQ(datacsv.out, "P.DAT: 2 pairs\n");
}

// As a spreadsheet writes it: a byte-order mark, quoted labels holding a comma and quotes,
// a quoted number, a separator at the end of every line, CR LF, and empty cells where the
// shorter columns end.
TEST_F(DatacsvTest, ImportsACsvFileAsASpreadsheetWritesIt) {
  EXPECT_EQ(Run({"import", Fixture("spreadsheet.csv"), "WEIGHTS.DAT"}), 0) << datacsv.errors;
  // Three columns of lengths 3, 2 and 2, then their seven values. The separator that ends each
  // line adds no fourth column.
  EXPECT_EQ(drive.Read("WEIGHTS.DAT"), DataLines({4, 3, 3, 2, 2, 12.5, 13, 11.75, 14, 15.25, 9.75, 10}));
  EXPECT_EQ(Run({"export", "WEIGHTS.DAT"}), 0);
  // Labels are not kept in the data file, so the export starts with numbers. The two shorter
  // columns leave empty cells in the last row, with the separators still written.
  EXPECT_EQ(datacsv.out, "12.5,14,9.75\r\n13,15.25,10\r\n11.75,,\r\n");
}

// The same from a spreadsheet whose numbers have decimal commas, separated by semicolons.
TEST_F(DatacsvTest, DecimalCommasAreReadOnlyWhenAskedFor) {
  const std::string fixture = Fixture("spreadsheet-semicolons.csv");
  // The refused import must leave no BA.DAT behind, or the second import of the same name below
  // would need --force.
  EXPECT_EQ(Run({"import", fixture, "BA.DAT"}), 7);
  EXPECT_EQ(datacsv.errors, "datacsv: " + fixture +
                                ", line 2, column 1: \"5,3\" has a decimal comma: give --decimal-comma to read it as "
                                "5.3\ndatacsv: BA.DAT was not written\n");
  EXPECT_EQ(drive.Names(), Names{});

  EXPECT_EQ(Run({"import", "--decimal-comma", fixture, "BA.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(drive.Read("BA.DAT"), DataLines({3, 2, 3, 3, 5.3, 7.25, 6, 4.1, 4, 5.5}));
  EXPECT_EQ(Run({"export", "--decimal-comma", "BA.DAT"}), 0);
  // Without a --separator the export changes to semicolons along with the decimal commas; with
  // commas for both, "5,3" could not be told from two cells.
  EXPECT_EQ(datacsv.out, "5,3;4,1\r\n7,25;4\r\n6;5,5\r\n");
}

// --- Round trip ------------------------------------------------------------------------

std::vector<std::vector<double>> NumbersOf(const std::string& csv, char separator) {
  // Takes plain CSV alone: no labels, no quotes, no leading "+", which from_chars does not accept.
  // An empty cell between separators counts as 0, and an empty cell at the end of a line is
  // dropped by getline.
  std::vector<std::vector<double>> rows;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<double> row;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, separator);) {
      double value = 0;
      // The end pointer must reach the end of the cell, so a number followed by other text fails
      // here and is not cut short unnoticed.
      EXPECT_EQ(std::from_chars(cell.data(), cell.data() + cell.size(), value).ptr, cell.data() + cell.size())
          << cell;
      row.push_back(value);
    }
    rows.push_back(row);
  }
  return rows;
}

TEST_F(DatacsvTest, AnImportedFileExportsTheSameNumbersAndImportsAgainToTheSameFile) {
  // Values of up to 11 significant digits, as many as the data form keeps, over the range.
  const std::string csv =
      "0.1,-2.5,1234.5\r\n"
      "1e-05,1.7e+38,-3.3333333333\r\n"
      "12345678901,2.9e-39,0\r\n"
      "-0.000123456789,98765.4321,7\r\n";
  // The CSV text is spelled the way export spells numbers, such as 1e-05 and 1.7e+38, because the
  // output is compared byte for byte. The same value written 0.00001 would import equally well and
  // fail that comparison.
  EXPECT_EQ(Run({"import", Csv(csv), "R.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(Run({"export", "R.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(datacsv.out, csv);
  EXPECT_EQ(NumbersOf(datacsv.out, ','), NumbersOf(csv, ','));

  EXPECT_EQ(Run({"import", Csv(datacsv.out, "again.csv"), "AGAIN.DAT"}), 0) << datacsv.errors;
  // A second name is used so that both data files exist together and can be compared; the one made
  // from the export has to match the first in each byte.
  EXPECT_EQ(drive.Read("AGAIN.DAT"), drive.Read("R.DAT"));

  // With decimal commas each way.
  EXPECT_EQ(Run({"export", "--decimal-comma", "R.DAT", (drive.root() / "comma.csv").string()}), 0);
  const std::string commas = ReadFile(drive.root() / "comma.csv");
  // The 21 characters are the first row, 15 and its CR LF, and the four that begin the second.
  // They show semicolons between cells and commas within numbers.
  EXPECT_EQ(commas.substr(0, 21), "0,1;-2,5;1234,5\r\n1e-0");
  EXPECT_EQ(Run({"import", "--decimal-comma", (drive.root() / "comma.csv").string(), "COMMA.DAT"}), 0);
  EXPECT_EQ(drive.Read("COMMA.DAT"), drive.Read("R.DAT"));
}

TEST_F(DatacsvTest, AValueOfMoreDigitsThanTheDataFormComesBackToElevenDigits) {
  // The input has 15 significant digits. Kept to 11, 3.1415926535 8979 rounds up in its last place
  // to 3.1415926536.
  EXPECT_EQ(Run({"import", Csv("3.14159265358979\n"), "PI.DAT"}), 0);
  EXPECT_EQ(Run({"export", "PI.DAT"}), 0);
  EXPECT_EQ(datacsv.out, "3.1415926536\r\n");
}

// --- Pairs -----------------------------------------------------------------------------

TEST_F(DatacsvTest, PairsImportedAreReadByTheTTestOfCorrelatedSamples) {
  testbench::ProgramBench bench;
  // This runner works on the bench's drive, not the fixture's, so that the t-test program finds
  // PAIRS.DAT in its own data directory. The CSV file can stay on the fixture's drive, since it is
  // given by its full path.
  Datacsv run(bench.drive.root());
  const std::string csv = Csv("before,after\r\n5,3\r\n7,4\r\n6,5\r\n9,6\r\n8,7\r\n", "pairs.csv");
  // An ASSERT, because the steps that follow have nothing to read if this import fails.
  ASSERT_EQ(run.Run({"import", "--pairs", csv, "PAIRS.DAT"}), 0) << run.errors;
  // The paired layout is kind code 2, the number of pairs, then the two values of each pair
  // together: 5 3, 7 4 and so on. The column layouts would list 5 7 6 9 8 first.
  EXPECT_EQ(bench.drive.Read("PAIRS.DAT"), DataLines({2, 5, 5, 3, 7, 4, 6, 5, 9, 6, 8, 7}));

  // d = 2, 3, 1, 3, 1: t = 10 / sqrt(5) = 4.472136 with 4 degrees of freedom.
  EXPECT_EQ(bench.Run(RunTtest, Answers({"y", "3", "y", "PAIRS.DAT"})), testbench::kStillWaiting);
  // The means are 35 / 5 and 25 / 5. The differences have mean 2 and variance 4 / 4 = 1, so the
  // standard error is 1 / sqrt(5) and t is 2 * sqrt(5). Searching the paper for this block leaves
  // the rest of the printout open.
  EXPECT_NE(bench.printer.paper.find("MEAN SAMPLE 1 =    7.00000\r\nMEAN SAMPLE 2 =    5.00000\r\n"
                                     "T-VALUE =    4.47214\r\nDEGREES OF FREEDOM =    4\r\n"
                                     "SIGNIFICANCE = 0.006141\r\n"),
            std::string::npos)
      << bench.printer.paper;

  ASSERT_EQ(run.Run({"export", "--pairs", "PAIRS.DAT"}), 0) << run.errors;
  EXPECT_EQ(run.out, "5,3\r\n7,4\r\n6,5\r\n9,6\r\n8,7\r\n");
}

// --- Refusals --------------------------------------------------------------------------

// In the arguments and the message "@" stands for the CSV file's path and "%" for the data
// directory's.
struct Refusal {
  const char* what;
  Arguments arguments;
  // Written to in.csv before the run, for exports too: there it can play the part of a CSV file
  // that already exists.
  std::string csv;
  // In these tables 7 goes with contents that cannot be converted, 8 with a name that is refused
  // or not found, 9 with a file already there, 4 with a file that does not open and 3 with an
  // invalid number in a data file.
  int exitCode;
  std::string message;  // the first line on standard error, after "datacsv: "
};

// Works on its own copy of the text. After each replacement the search goes on behind the inserted
// path, so a mark within that path cannot set off an endless replacement. "@.missing" becomes the
// path of in.csv with ".missing" added.
std::string WithPaths(std::string text, const testbench::TemporaryDrive& drive) {
  for (const auto& [mark, path] : {std::pair{'@', (drive.root() / "in.csv").string()},
                                   std::pair{'%', drive.DataDirectory().string()}}) {
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + path.size())) {
      text.replace(at, 1, path);
    }
  }
  return text;
}

// Lists the root itself without going into its directories, so it catches files added beside the
// data directory. The names are sorted because directory_iterator gives them in no set order.
Names NamesOnTheDrive(const testbench::TemporaryDrive& drive) {
  Names names;
  for (const auto& entry : std::filesystem::directory_iterator(drive.root())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Without a line break find returns npos, and the whole text comes back.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Each refusal writes nothing: the data directory stays as it was (no file, no temporary
// file), nothing is added beside it, and nothing goes to standard output.
void ExpectRefusals(const std::vector<Refusal>& refusals,
                    const std::function<void(testbench::TemporaryDrive&)>& setUp) {
  for (const Refusal& r : refusals) {
    testbench::TemporaryDrive fresh;
    // Setting up comes before the listing is taken, so the files it makes count as already there
    // and not as something the run wrote.
    setUp(fresh);
    const std::filesystem::path csv = fresh.root() / "in.csv";
    std::ofstream(csv, std::ios::binary) << r.csv;
    const Names before = fresh.Names();
    Arguments arguments;
    // The marks can be filled in no earlier, because the paths exist only once this entry's drive
    // does.
    for (const std::string& argument : r.arguments) arguments.push_back(WithPaths(argument, fresh));
    Datacsv run(fresh.root());
    // No input is passed, so standard input is empty here even when the entry has CSV text; that
    // is how the "-" entry comes to hold no values.
    EXPECT_EQ(run.Run(arguments), r.exitCode) << r.what << ": " << run.errors;
    // Later lines, such as the one saying that the file was not written, are left out of the
    // comparison.
    EXPECT_EQ(FirstLine(run.errors), "datacsv: " + WithPaths(r.message, fresh)) << r.what;
    EXPECT_EQ(run.out, "") << r.what;
    EXPECT_EQ(fresh.Names(), before) << r.what;
    EXPECT_EQ(NamesOnTheDrive(fresh), (Names{"KORVO", "in.csv"})) << r.what;
    // The CSV file must keep its bytes as well, which matters most when an export names it as its
    // target.
    EXPECT_EQ(ReadFile(csv), r.csv) << r.what;
  }
}

// The first cell is written outside the loop so that no separator leads the row: Row(3, "1") gives
// "1,1,1" and a line break. A count below 1 still gives one cell.
std::string Row(int cells, const std::string& cell) {
  std::string row = cell;
  for (int i = 1; i < cells; ++i) row += "," + cell;
  return row + "\n";
}

// The row has to bring its own line break, as those from Row do; a count of 0 gives an empty text.
std::string Rows(int rows, const std::string& row) {
  std::string text;
  for (int i = 0; i < rows; ++i) text += row;
  return text;
}

TEST_F(DatacsvTest, ImportRefusesBadInputNamingItsLineAndColumnAndWritesNothing) {
  const Arguments import = {"import", "@", "NEW.DAT"};
  const Arguments pairs = {"import", "--pairs", "@", "NEW.DAT"};
  ExpectRefusals(
      {
          {"a cell that is not a number", import, "a,b\n1,2\n3,x\n", 7, "@, line 3, column 2: \"x\" is not a number"},
          {"a number glued to text", import, "1\n5 kg\n", 7, "@, line 2, column 1: \"5 kg\" is not a number"},
          {"a first line of labels and numbers", import, "x,2010\n1,2\n", 7,
           "@, line 1, column 1: \"x\" is not a number"},
          {"a decimal comma not asked for", import, "1;2\n5,3;4\n", 7,
           "@, line 2, column 1: \"5,3\" has a decimal comma: give --decimal-comma to read it as 5.3"},
          {"a decimal point among decimal commas", {"import", "--decimal-comma", "@", "NEW.DAT"}, "1,5;2.5\n", 7,
           "@, line 1, column 2: \"2.5\" has a decimal point, and --decimal-comma reads decimal commas only"},
          {"a value beyond the range", import, "1\n-1.8e38\n", 7,
           "@, line 2, column 1: \"-1.8e38\" is beyond the range of a data file (magnitudes up to 1.7E38)"},
          {"a value far beyond the range", import, "1e999\n", 7,
           "@, line 1, column 1: \"1e999\" is beyond the range of a data file (magnitudes up to 1.7E38)"},
          {"more than 500 columns", import, Row(500, "1") + Row(501, "2"), 7,
           "@, line 2, column 501: more than 500 columns"},
          {"more than 32767 items", import, "n\n" + Rows(32768, "1\n"), 7,
           "@, line 32769, column 1: more than 32767 items in column 1"},
          {"an empty cell in the middle of a column", import, "1,2\n,3\n4,5\n", 7,
           "@, line 3, column 1: a value below the end of column 1 (its empty cell on line 2)"},
          {"a short line in the middle", import, "1,2\n3\n4,5\n", 7,
           "@, line 3, column 2: a value below the end of column 2 (its empty cell on line 2)"},
          {"a column that starts below the first values", import, "a\n1\n2,3\n", 7,
           "@, line 3, column 2: a value below the end of column 2 (its empty cell on line 2)"},
          {"a quote never closed", import, "1\n\"2\n3\n", 7, "@, line 2, column 1: a quote that is never closed"},
          {"text after a closing quote", import, "\"1\"2\n", 7,
           "@, line 1, column 1: text after the closing quote of a cell"},
          {"labels alone", import, "a,b\r\n", 7, "@ holds no values"},
          {"an empty file", import, "", 7, "@ holds no values"},
          {"nothing on standard input", {"import", "-", "NEW.DAT"}, "1\n", 7, "standard input holds no values"},
          {"three columns as pairs", pairs, "x,y,z\n1,2,3\n", 7,
           "@, line 1, column 3: a third column, and --pairs takes two"},
          {"one column as pairs", pairs, "1\n2\n", 7, "@ has one column, and --pairs takes two"},
          {"pairs of unequal columns", pairs, "1,2\n3,4\n5\n", 7,
           "@, line 3, column 2: column 2 ends here and column 1 goes on; --pairs takes two columns of equal "
           "length"},
          {"a CSV file that does not open", {"import", "@.missing", "NEW.DAT"}, "1\n", 4,
           "Input/output error: file operation failed: reading @.missing: No such file or directory"},
      },
      [](testbench::TemporaryDrive&) {});
}

// The other side of the refusals at 501 columns and 32768 items. The item limit holds for each
// column and not for the file: two columns of 32767 make 65534 values and pass.
TEST_F(DatacsvTest, TheLimitsThemselvesAreAllowed) {
  EXPECT_EQ(Run({"import", Csv(Row(500, "1") + Row(500, "2")), "WIDE.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(datacsv.out, "WIDE.DAT: 500 columns, 1000 values\n");
  EXPECT_EQ(Run({"import", Csv(Rows(32767, "1,2\n")), "LONG.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(datacsv.out, "LONG.DAT: 2 columns, 65534 values\n");
}

TEST_F(DatacsvTest, ImportRefusesNamesAndExistingFilesAndWritesNothing) {
  const auto import = [](const std::string& name) { return Arguments{"import", "@", name}; };
  // The ending shared by the messages for names that are not allowed; each entry puts the quoted
  // name in front.
  const std::string notAName =
      " is not a valid data file name: a name stays inside the data directory (no \"/\" or \"\\\", not \".\" or "
      "\"..\") and never names a directory or a link there";
  // SUB and LINK.DAT both exist, yet they give 8 and not 9: being a directory or a link is
  // reported ahead of the offer of --force. THIRTEEN.DATA has 8 + 1 + 4 = 13 characters, one more
  // than a prompt takes. Names are matched without regard to case, so other.dat meets OTHER.DAT.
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
      [](testbench::TemporaryDrive& fresh) {
        fresh.Write("OLD.DAT", "1\r\n");
        fresh.Write("OTHER.DAT", "2\r\n");
        std::filesystem::create_directories(fresh.DataDirectory() / "SUB");
        // The target is relative to the link's own directory, so the link leads to the OLD.DAT
        // written above. It is refused for being a link, not for leading nowhere.
        std::filesystem::create_symlink("OLD.DAT", fresh.DataDirectory() / "LINK.DAT");
      });
}

TEST_F(DatacsvTest, AMissingDataDirectoryIsAFailedFileOperation) {
  drive.RemoveDataDirectory();
  EXPECT_EQ(Run({"import", Csv("1\n"), "NEW.DAT"}), 4);
  EXPECT_EQ(FirstLine(datacsv.errors), "datacsv: Input/output error: file operation failed: the data directory " +
                                           (drive.root() / "KORVO" / "DATA1").string() + " does not exist");
  // The import must not create the missing directory on its own.
  EXPECT_FALSE(std::filesystem::exists(drive.root() / "KORVO" / "DATA1"));
}

// The name is matched without regard to case, and the replaced file keeps the spelling it has on
// disk: OLD.DAT is asked for, old.dat is rewritten, and no second file appears.
TEST_F(DatacsvTest, ForceReplacesTheFileTheNameFinds) {
  drive.Write("old.dat", "1\r\n");
  EXPECT_EQ(Run({"import", "--force", Csv("5\n6\n"), "OLD.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(drive.Names(), Names{"old.dat"});
  EXPECT_EQ(drive.Read("old.dat"), DataLines({1, 1, 2, 5, 6}));
}

// --- Export ----------------------------------------------------------------------------

TEST_F(DatacsvTest, ExportWritesTheColumnsSideBySide) {
  // Two columns of 5 and 4 values: 2 4 6 8 10, then 1 2 3 4. The fifth row has nothing for the
  // second column and so ends in a separator.
  drive.Write("TWOCOL.DAT", CrLfLines({"3", "2", "5", "4", "2", "4", "6", "8", "10", "1", "2", "3", "4"}));
  const std::string csv = "2,1\r\n4,2\r\n6,3\r\n8,4\r\n10,\r\n";
  EXPECT_EQ(Run({"export", "TWOCOL.DAT"}), 0);
  EXPECT_EQ(datacsv.out, csv);
  // Options may follow the name, and the name again matches in either case.
  EXPECT_EQ(Run({"export", "twocol.dat", "--separator", "tab"}), 0);
  EXPECT_EQ(datacsv.out, "2\t1\r\n4\t2\r\n6\t3\r\n8\t4\r\n10\t\r\n");
  const std::string file = (drive.root() / "out.csv").string();
  EXPECT_EQ(Run({"export", "TWOCOL.DAT", file}), 0);
  EXPECT_EQ(datacsv.out, "");
  EXPECT_EQ(ReadFile(file), csv);
  // The file was written by the export before this one, so --force is needed now. The separator is
  // given in the form with "=", where the tab above was a word of its own.
  EXPECT_EQ(Run({"export", "--force", "TWOCOL.DAT", file, "--separator=;"}), 0);
  EXPECT_EQ(ReadFile(file), "2;1\r\n4;2\r\n6;3\r\n8;4\r\n10;\r\n");
}

// By the reader's rules: missing values are 0, a negative count is no items.
TEST_F(DatacsvTest, ExportReadsAsTheProgramsRead) {
  // The lengths are 2 and -1, and one value follows. The first column is 1.5 and a 0 for the value
  // that is missing; the second is empty, yet keeps its place in each row.
  drive.Write("SHORT.DAT", CrLfLines({"3", "2", "2", "-1", "1.5"}));
  EXPECT_EQ(Run({"export", "SHORT.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(datacsv.out, "1.5,\r\n0,\r\n");
}

TEST_F(DatacsvTest, ExportRefusesAndWritesNothing) {
  // A target beside in.csv: if a refused export left a part of it, the listing of the drive's root
  // would show one name too many.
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
          {"an existing CSV file", {"export", "GOOD.DAT", "@"}, "old\n", 9,
           "@ already exists: give --force to replace it"},
      },
      [](testbench::TemporaryDrive& fresh) {
        fresh.Write("BAD.DAT", CrLfLines({"1", "1", "2", "1", "5,3"}));
        fresh.Write("PAIRS.DAT", CrLfLines({"2", "1", "5", "3"}));
        // The kind code and the column count are enough here: 501 columns are refused although no
        // lengths or values follow.
        fresh.Write("WIDE.DAT", CrLfLines({"4", "501"}));
        fresh.Write("GOOD.DAT", CrLfLines({"1", "1", "1", "5"}));
      });
}

// --- The command line ------------------------------------------------------------------

TEST_F(DatacsvTest, HelpIsAManualOfEightyColumns) {
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_TRUE(datacsv.out.starts_with("NAME\n    datacsv - data files to and from CSV\n")) << datacsv.out;
  EXPECT_NE(datacsv.out.find("\nEXIT STATUS\n      0  converted\n      2  the command line is wrong\n"),
            std::string::npos);
  EXPECT_NE(datacsv.out.find("\n      9  the file to write exists and --force was not given\n"), std::string::npos);
  std::istringstream lines(datacsv.out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  // Help is given wherever its option stands, even behind a command whose data file does not
  // exist.
  EXPECT_EQ(Run({"export", "X.DAT", "-h"}), 0);
  EXPECT_EQ(datacsv.out.substr(0, 4), "NAME");
}

TEST_F(DatacsvTest, VersionIsTheSuitesAsEveryProgramShowsIt) {
  EXPECT_EQ(Run({"--version"}), 0);
  // Compared with VersionLine and not with a fixed text, so a new version number needs no change
  // here.
  EXPECT_EQ(datacsv.out, VersionLine("datacsv") + "\n");
  EXPECT_EQ(datacsv.errors, "");
  EXPECT_EQ(drive.Names(), Names{});
}

TEST_F(DatacsvTest, AWrongCommandLineShowsTheUsage) {
  const std::vector<std::pair<Arguments, std::string>> cases = {
      {{}, "no command: import or export"},
      {{"convert", "a.csv"}, "unknown command \"convert\": import or export"},
      {{"import", "a.csv"}, "import takes FILE.csv and NAME"},
      {{"import", "a.csv", "A.DAT", "B.DAT"}, "import takes FILE.csv and NAME"},
      {{"export"}, "export takes NAME and at most FILE.csv"},
      {{"import", "--pair", "a.csv", "A.DAT"}, "unknown option --pair"},
      {{"import", "a.csv", "A.DAT", "--separator"}, "--separator needs a value: \",\", \";\" or tab"},
      {{"import", "--separator", "|", "a.csv", "A.DAT"}, "unknown separator \"|\": give \",\", \";\" or tab"},
  };
  // None of the files named in the cases exist; exit code 2 shows that the command line is judged
  // before a file is opened. "--pair" is refused, so options cannot be shortened.
  for (const auto& [arguments, message] : cases) {
    EXPECT_EQ(Run(arguments), 2) << message;
    EXPECT_EQ(datacsv.errors, "datacsv: " + message +
                                  "\nusage: datacsv import [OPTION]... FILE.csv NAME\n"
                                  "       datacsv export [OPTION]... NAME [FILE.csv]\n"
                                  "Try 'datacsv --help' for more.\n");
    EXPECT_EQ(datacsv.out, "");
  }
  EXPECT_EQ(drive.Names(), Names{});
}

TEST_F(DatacsvTest, DoubleDashEndsTheOptions) {
  // The path from Csv starts with the drive's root, so it is the name -X.DAT that would be taken
  // for an option without the "--".
  EXPECT_EQ(Run({"import", "--", Csv("1\n", "-x.csv"), "-X.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(drive.Names(), Names{"-X.DAT"});
}

}  // namespace
}  // namespace korvo
