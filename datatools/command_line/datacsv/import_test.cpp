/*
 * Runs the import command from its argument list and compares the data file, the summary, the
 * refusals and the exit codes with what is expected. The table tests loop over cases: the options
 * go between "import" and the last two arguments, the input and the name of the data file. Where a
 * loop reuses one file name, it makes a new drive for each case, because import does not replace a
 * file without --force. Some tests pass the file on to export, the t test or the analysis of
 * variance, so the layout is also checked by what reads it.
 */
#include "datatools/command_line/datacsv/import.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/testing/program_bench.h"
#include "anova/anova/anova.h"
#include "datatools/command_line/datacsv/datacsv.h"
#include "tests/ttest/ttest.h"

#include "datatools/command_line/datacsv/datacsv_bench.h"

namespace korvo::datacsv {
namespace {

using namespace testbench;

// The numbers in DataLines follow the file: kind code, number of columns, the count of items of
// each column, then the values column after column. For the rows 1,2 then 3, then 5 under x,y that
// is 3, 2, the counts 3 and 1, the values 1, 3, 5 of x and the value 2 of y.
TEST_F(DatacsvTest, ImportWritesEachCsvColumnAsAColumnOfTheDataFile) {
  struct Case {
    const char* what;
    std::string csv;
    Arguments options;
    std::string data;  // the file written
  };
  // A column without values still counts when a label or a later column shows that it is there:
  // "a,b,c" above "1,2" gives the counts 1, 1, 0, and "1,,3" keeps an empty second column with
  // count 0.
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
      {"a DOS end-of-file mark at the end", "x;y\r\n1;2\r\n\x1A", {}, DataLines({3, 2, 1, 1, 1, 2})},
  };
  for (const Case& c : cases) {
    // A new drive for each case lets all of them write NEW.DAT without --force, and lets the
    // listing below show only what this case wrote.
    TemporaryDrive fresh;
    Datacsv run(fresh.root());
    Arguments arguments = {"import"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    // "-" makes import read standard input, which is the text passed as the second argument of
    // Run.
    arguments.insert(arguments.end(), {"-", "NEW.DAT"});
    EXPECT_EQ(run.Run(arguments, c.csv), 0) << c.what << ": " << run.errors;
    EXPECT_EQ(fresh.Names(), Names{"NEW.DAT"}) << c.what;
    // The listing above already reports a missing file; this test only keeps the case from reading
    // one that is not there.
    if (fresh.Exists("NEW.DAT")) {
      EXPECT_EQ(fresh.Read("NEW.DAT"), c.data) << c.what;
    }
  }
}

TEST_F(DatacsvTest, ImportSaysWhatItWrote) {
  // The empty cell after 3 ends column y, so the four cells under the labels make three values: 1
  // and 3 in x, 2 in y. The summary then has both "2 items" and "1 item".
  EXPECT_EQ(Run({"import", Csv("x,y\r\n1,2\r\n3,\r\n"), "XY.DAT"}), 0);
  EXPECT_EQ(datacsv.out, "XY.DAT: 2 columns, 3 values; line 1 taken as labels\n"
                         "  column 1: \"x\", 2 items\n  column 2: \"y\", 1 item\n");
  EXPECT_EQ(datacsv.errors, "");
  // With --pairs the summary counts pairs instead of columns and values, and with no labels found
  // no list of columns follows.
  EXPECT_EQ(Run({"import", "--pairs", Csv("1,2\r\n3,4\r\n"), "P.DAT"}), 0);
  EXPECT_EQ(datacsv.out, "P.DAT: 2 pairs; no labels: line 1 read as values\n");
}

// As a spreadsheet writes it: a byte-order mark, quoted labels holding a comma and quotes,
// a quoted number, a separator at the end of every line, CR LF, and empty cells where the
// shorter columns end.
TEST_F(DatacsvTest, ImportsACsvFileAsASpreadsheetWritesIt) {
  EXPECT_EQ(Run({"import", Fixture("spreadsheet.csv"), "WEIGHTS.DAT"}), 0) << datacsv.errors;
  // Three columns with 3, 2 and 2 items: 12.5, 13, 11.75, then 14, 15.25, then 9.75, 10. The
  // separator at the end of the lines has not made a fourth column.
  EXPECT_EQ(drive.Read("WEIGHTS.DAT"), DataLines({4, 3, 3, 2, 2, 12.5, 13, 11.75, 14, 15.25, 9.75, 10}));
  // The data file holds numbers only, so the labels of the CSV file are gone and export writes
  // column1 to column3. It fills the last row with empty cells where the two shorter columns have
  // ended.
  EXPECT_EQ(Run({"export", "WEIGHTS.DAT"}), 0);
  EXPECT_EQ(datacsv.out, "column1,column2,column3\r\n12.5,14,9.75\r\n13,15.25,10\r\n11.75,,\r\n");
}

// The same from a spreadsheet whose numbers have decimal commas, separated by semicolons.
TEST_F(DatacsvTest, DecimalCommasAreReadOnlyWhenAskedFor) {
  const std::string fixture = Fixture("spreadsheet-semicolons.csv");
  // Exit code 7 stands for an input that cannot be converted. The message must give the place, the
  // cell as written and the option that would read it.
  EXPECT_EQ(Run({"import", fixture, "BA.DAT"}), 7);
  EXPECT_EQ(datacsv.errors, "datacsv: " + fixture +
                                ", line 2, column 1: \"5,3\" has a decimal comma: give --decimal-comma to read it as "
                                "5.3\ndatacsv: BA.DAT was not written\n");
  // The refused run has left no file, and so the next one can use the name BA.DAT without --force.
  EXPECT_EQ(drive.Names(), Names{});

  EXPECT_EQ(Run({"import", "--decimal-comma", fixture, "BA.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(drive.Read("BA.DAT"), DataLines({3, 2, 3, 3, 5.3, 7.25, 6, 4.1, 4, 5.5}));
  // Export with --decimal-comma separates by semicolons when no separator is given, since a comma
  // would be read as part of the numbers.
  EXPECT_EQ(Run({"export", "--decimal-comma", "BA.DAT"}), 0);
  EXPECT_EQ(datacsv.out, "column1;column2\r\n5,3;4,1\r\n7,25;4\r\n6;5,5\r\n");
}

TEST_F(DatacsvTest, PairsImportedAreReadByTheTTestOfCorrelatedSamples) {
  // The bench and datacsv share one drive, so the t test opens the very file that import wrote.
  ProgramBench bench;
  Datacsv run(bench.drive.root());
  const std::string csv = Csv("before,after\r\n5,3\r\n7,4\r\n6,5\r\n9,6\r\n8,7\r\n", "pairs.csv");
  ASSERT_EQ(run.Run({"import", "--pairs", csv, "PAIRS.DAT"}), 0) << run.errors;
  // In kind code 2 the second number is the count of pairs, here 5, and no column counts follow.
  // The values alternate between the two sides: 5, 3, then 7, 4, and so on.
  EXPECT_EQ(bench.drive.Read("PAIRS.DAT"), DataLines({2, 5, 5, 3, 7, 4, 6, 5, 9, 6, 8, 7}));

  // d = 2, 3, 1, 3, 1: t = 10 / sqrt(5) = 4.472136 with 4 degrees of freedom.
  EXPECT_EQ(bench.Run(RunTtest, Answers({"y", "3", "y", "PAIRS.DAT"})), kStillWaiting);
  // The means are 35 / 5 = 7 and 25 / 5 = 5. Had import stored the columns one after the other,
  // the program would pair the wrong numbers and these figures would change.
  EXPECT_NE(bench.printer.paper.find("MEAN SAMPLE 1 =    7.00000\r\nMEAN SAMPLE 2 =    5.00000\r\n"
                                     "T-VALUE =    4.47214\r\nDEGREES OF FREEDOM =    4\r\n"
                                     "SIGNIFICANCE = 0.006141\r\n"),
            std::string::npos)
      << bench.printer.paper;

  // Export needs --pairs too, and labels the columns x and y, because before and after were not
  // stored.
  ASSERT_EQ(run.Run({"export", "--pairs", "PAIRS.DAT"}), 0) << run.errors;
  EXPECT_EQ(run.out, "x,y\r\n5,3\r\n7,4\r\n6,5\r\n9,6\r\n8,7\r\n");
}

// --- The road from R, pandas and spreadsheets ------------------------------------------------

// The analysis of variance of R's PlantGrowth: three groups of ten, F = 4.846088 (the
// figure R's anova(lm(weight ~ group, PlantGrowth)) gives).
std::string AnovaPrintout(testbench::ProgramBench& bench, const std::string& name) {
  // A check with EXPECT, since the ASSERT macros can only be used in a function that returns void.
  // The result 0 means the program ended on these answers instead of waiting for another.
  EXPECT_EQ(bench.Run(RunAnova, Answers({"y", "y", name, ""})), 0);
  return bench.printer.paper;
}

// The four files differ in layout, separator and quoting but hold the same data, so they must lead
// to the same summary and the same F.
TEST(DatacsvRoad, EachToolsDefaultFileOfPlantGrowthGivesTheAnalysisOfThreeGroups) {
  struct Case {
    const char* fixture;
    Arguments options;
    std::string summary;
  };
  // The labels come from the group names in the long files, in order of first appearance, and from
  // the first line in the wide one. Both ways must give this same list.
  const std::string groups = "  column 1: \"ctrl\", 10 items\n  column 2: \"trt1\", 10 items\n"
                             "  column 3: \"trt2\", 10 items\n";
  const std::string rowNames = "; line 1 taken as labels; the row names of column 1 left out\n";
  // The write.table case names its columns by number. Column 1 is the row names, which count
  // although they are left out, so 2,3 means weight and group.
  const std::vector<Case> cases = {
      {"r-write-csv-long.csv", {"--long", "weight,group"}, "PG.DAT: 3 columns, 30 values" + rowNames + groups},
      {"pandas-to-csv-long.csv", {"--long", "weight,group"}, "PG.DAT: 3 columns, 30 values" + rowNames + groups},
      {"r-write-table-long.txt", {"--separator", "space", "--long", "2,3"},
       "PG.DAT: 3 columns, 30 values" + rowNames + groups},
      {"r-write-csv-wide.csv", {}, "PG.DAT: 3 columns, 30 values" + rowNames + groups},
  };
  for (const Case& c : cases) {
    testbench::ProgramBench bench;
    Datacsv run(bench.drive.root());
    Arguments arguments = {"import"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.insert(arguments.end(), {Fixture(c.fixture), "PG.DAT"});
    // ASSERT ends the whole test at the first import that fails, as the analysis below would have
    // no file to read.
    ASSERT_EQ(run.Run(arguments), 0) << c.fixture << ": " << run.errors;
    EXPECT_EQ(run.out, c.summary) << c.fixture;
    const std::string paper = AnovaPrintout(bench, "PG.DAT");
    EXPECT_NE(paper.find("F = 4.846088\r\nSIGNIFICANCE = 0.015636\r\n"), std::string::npos) << c.fixture << "\n" << paper;
  }
}

TEST_F(DatacsvTest, MissingValuesEndAColumnAndAreLeftOutInsideOneOnlyWhenAsked) {
  EXPECT_EQ(Run({"import", Fixture("r-write-csv-padded.csv"), "PAD.DAT"}), 0) << datacsv.errors;
  // The missing cell stands at the end of the second column, so it ends that column without any
  // option: counts 3 and 2, values 1, 2, 3 and 4, 5.
  EXPECT_EQ(drive.Read("PAD.DAT"), DataLines({3, 2, 3, 2, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Run({"import", Fixture("pandas-to-csv-missing.csv"), "GAP.DAT"}), 7);
  // The position is counted over the file as it stands: column 3 is the one labelled b, because
  // the row names take column 1.
  EXPECT_EQ(FirstLine(datacsv.errors), "datacsv: " + Fixture("pandas-to-csv-missing.csv") +
                                           ", line 3, column 3: a missing value (NA or an empty cell) inside column "
                                           "3; the only such cell: give --drop-missing to leave it out");
  EXPECT_EQ(Run({"import", "--drop-missing", Fixture("pandas-to-csv-missing.csv"), "GAP.DAT"}), 0);
  // Two columns of three rows make six cells, and one is missing, which leaves 5 values.
  EXPECT_EQ(datacsv.out, "GAP.DAT: 2 columns, 5 values; line 1 taken as labels; the row names of column 1 left "
                         "out; 1 missing value left out\n  column 1: \"a\", 3 items\n  column 2: \"b\", 2 items\n");
  // Only the missing cell goes, not its row: column a keeps all of 1.5, 2, 3 while b shrinks to 4,
  // 6. The two columns no longer line up by row, unlike the pairs below.
  EXPECT_EQ(drive.Read("GAP.DAT"), DataLines({3, 2, 3, 2, 1.5, 2, 3, 4, 6}));
  // A pair missing a side is left out whole; NaN and Inf are no missing values.
  EXPECT_EQ(Run({"import", "--pairs", "--drop-missing", Csv("1,2\nNA,3\n4,5\n6,\n"), "P.DAT"}), 0);
  // Of the four pairs, NA,3 and 6 with an empty cell lack a side, so 1,2 and 4,5 remain.
  EXPECT_EQ(datacsv.out, "P.DAT: 2 pairs; no labels: line 1 read as values; 2 pairs with a missing value left out\n");
  EXPECT_EQ(drive.Read("P.DAT"), DataLines({2, 2, 1, 2, 4, 5}));
  // NaN and Inf are results that went wrong and not absent cells, so --drop-missing must not hide
  // them: both are refused.
  EXPECT_EQ(Run({"import", "--drop-missing", Csv("1\nNaN\n"), "N.DAT"}), 7);
  EXPECT_EQ(Run({"import", "--drop-missing", Csv("1\nInf\n"), "N.DAT"}), 7);
}

// R quotes the labels and writes the numbers bare: a first line all in quotes above bare
// numbers is labels, even of numbers (R's numeric column names); a file quoting everything
// and a first line given as values are read as values.
TEST_F(DatacsvTest, TheFirstLineIsWhatTheUserSaysOrWhatItsQuotesShow) {
  const std::string crossTable = "\"95\",\"175\",\"250\"\n1,2,3\n4,5,6\n";
  const std::string labelled = "; line 1 taken as labels\n  column 1: \"95\", 2 items\n  column 2: \"175\", 2 items\n"
                               "  column 3: \"250\", 2 items\n";
  EXPECT_EQ(Run({"import", Csv(crossTable), "FOUND.DAT"}), 0);
  EXPECT_EQ(datacsv.out, "FOUND.DAT: 3 columns, 6 values" + labelled);
  EXPECT_EQ(drive.Read("FOUND.DAT"), DataLines({4, 3, 2, 2, 2, 1, 4, 2, 5, 3, 6}));
  EXPECT_EQ(Run({"import", "--header", Csv(crossTable), "LABELS.DAT"}), 0);
  EXPECT_EQ(datacsv.out, "LABELS.DAT: 3 columns, 6 values" + labelled);
  // Giving --header must lead to the same bytes as the reading found from the quotes.
  EXPECT_EQ(drive.Read("LABELS.DAT"), drive.Read("FOUND.DAT"));
  EXPECT_EQ(Run({"import", "--no-header", Csv(crossTable), "NUMBERS.DAT"}), 0);
  EXPECT_EQ(datacsv.out, "NUMBERS.DAT: 3 columns, 9 values; no labels: line 1 read as values\n");
  EXPECT_EQ(Run({"import", Csv("\"1\",\"2\"\n\"3\",\"4\"\n"), "QUOTED.DAT"}), 0);
  EXPECT_EQ(drive.Read("QUOTED.DAT"), DataLines({3, 2, 2, 2, 1, 3, 2, 4}));
  EXPECT_EQ(Run({"import", "--no-header", Csv("x\n1\n"), "VALUES.DAT"}), 7);
  EXPECT_EQ(FirstLine(datacsv.errors), "datacsv: " + (drive.root() / "in.csv").string() +
                                           ", line 1, column 1: \"x\" is not a number");
}

TEST_F(DatacsvTest, TheLongLayoutBySubjectIsWhatAnovarepReads) {
  EXPECT_EQ(Run({"import", "--long", "score,condition", "--subject", "subject", Fixture("r-write-csv-repeated.csv"),
                 "REP.DAT"}),
            0)
      << datacsv.errors;
  EXPECT_EQ(datacsv.out, "REP.DAT: 3 columns, 12 values, ordered by 4 subjects; line 1 taken as labels\n"
                         "  column 1: \"before\", 4 items\n  column 2: \"during\", 4 items\n"
                         "  column 3: \"after\", 4 items\n");
  // The same place in each group belongs to the same subject: the first subject has 5, 7 and 9,
  // the second 4, 6 and 9. A reader of repeated measures depends on this order, as the file has no
  // subject names.
  EXPECT_EQ(drive.Read("REP.DAT"), DataLines({4, 3, 4, 4, 4, 5, 4, 6, 5, 7, 6, 8, 6, 9, 9, 10, 8}));
  const std::string csv = "s,g,v\na,x,1\nb,x,2\na,y,3\n";
  EXPECT_EQ(Run({"import", "--long", "v,g", "--subject", "s", Csv(csv), "R.DAT"}), 7);
  // The message gives no line, since a value that is absent stands on none.
  EXPECT_EQ(FirstLine(datacsv.errors), "datacsv: " + (drive.root() / "in.csv").string() +
                                           ": subject \"b\" has no value in group \"y\"; each subject needs one "
                                           "value in each group");
  EXPECT_EQ(Run({"import", "--long", "v,g", "--subject", "s", Csv(csv + "a,x,4\n"), "R.DAT"}), 7);
  EXPECT_EQ(FirstLine(datacsv.errors), "datacsv: " + (drive.root() / "in.csv").string() +
                                           ", line 5, column 1: subject \"a\" has a second value in group \"x\" "
                                           "(the first on line 2)");
  // A subject without a value in one group leaves every group with --drop-missing.
  const std::string gap = "s,g,v\na,x,1\na,y,2\nb,x,3\nb,y,NA\nc,y,6\nc,x,5\n";
  // The NA of b in group y also takes out b's 3 in group x. Subject c lists y before x, and its
  // values must still land in the right groups: x holds 1, 5 and y holds 2, 6.
  EXPECT_EQ(Run({"import", "--long", "v,g", "--subject", "s", "--drop-missing", Csv(gap), "GAP.DAT"}), 0)
      << datacsv.errors;
  // One row has the missing value, yet two of the six rows are gone, so the summary mentions the
  // subjects as well.
  EXPECT_EQ(datacsv.out, "GAP.DAT: 2 columns, 4 values, ordered by 2 subjects; line 1 taken as labels; 1 row with a "
                         "missing value left out, and their subjects\n  column 1: \"x\", 2 items\n"
                         "  column 2: \"y\", 2 items\n");
  EXPECT_EQ(drive.Read("GAP.DAT"), DataLines({3, 2, 2, 2, 1, 5, 2, 6}));
  EXPECT_EQ(Run({"import", "--long", "value,g", Csv(csv), "R.DAT"}), 7);
  EXPECT_EQ(FirstLine(datacsv.errors), "datacsv: --long names \"value\", which is neither a column number nor a "
                                       "label of line 1 (s, g, v)");
  // The refused imports to R.DAT have left nothing behind.
  EXPECT_EQ(drive.Names(), (Names{"GAP.DAT", "REP.DAT"}));
}

// An endless input is refused at a bound, in bounded memory and time, whatever it holds:
// values, lines without values, or one line of empty cells without an end.
TEST_F(DatacsvTest, AnEndlessInputIsRefusedAtABound) {
  // mostBytes is the limit on what import may take from the input before it gives up.
  struct Case {
    std::string repeated;
    Arguments options;
    std::string message;
    std::size_t mostBytes;
  };
  // The first three inputs are at most two bytes a line, so 32768 lines are only 65536 bytes. The
  // last has no line end: after 1048577 commas, one byte past the limit, the next cell is column
  // 1048578. As that one line takes over 1 MiB, its case allows 2 MiB.
  const std::vector<Case> cases = {
      {"1\n", {}, "standard input, line 32768, column 1: more than 32767 items in column 1", 1024 * 1024},
      {",\n", {}, "standard input, line 32768, column 1: more than 32767 lines without values in a row", 1024 * 1024},
      {",\n", {"--long", "1,2"}, "standard input, line 32768, column 1: more than 32767 lines without values in a row",
       1024 * 1024},
      {",", {}, "standard input, line 1, column 1048578: a line of more than 1048576 bytes", 2 * 1024 * 1024},
  };
  for (const Case& c : cases) {
    TemporaryDrive fresh;
    const auto endless = MemoryBytes::Repeated(c.repeated);
    std::ostringstream out;
    std::ostringstream errors;
    Arguments arguments = {"import"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.insert(arguments.end(), {"-", "X.DAT"});
    // RunDatacsv is called directly because the input must be the endless source itself, which no
    // finite text can stand for. Without a bound in import this call would not return.
    EXPECT_EQ(RunDatacsv(arguments, fresh.root(), *endless, out, errors), 7) << c.message;
    EXPECT_EQ(FirstLine(errors.str()), "datacsv: " + c.message);
    // The count of bytes given shows that reading stopped near the bound, which the message alone
    // does not prove.
    EXPECT_LT(endless->bytesGiven, c.mostBytes) << c.message;
    EXPECT_EQ(fresh.Names(), Names{}) << c.message;
  }
}

// The advice of every refusal that names an option, followed: the right file, or a refusal
// that says why not. Where the commas can be separators or decimal commas, each reading is
// the one its option names.
TEST(DatacsvAdvice, EveryRefusalThatAdvisesAnOptionLeadsWhereItSays) {
  // Each case runs twice: first with options, where the refusal must hold advice, then with
  // followed added, where exitCode and result say how it ends.
  struct Case {
    const char* what;
    std::string csv;
    Arguments options;
    std::string advice;     // found in the refusal
    Arguments followed;     // the options added
    int exitCode;           // of the run with them
    std::string result;     // the file written, or the first line of the refusal
  };
  // R's write.csv2(row.names = FALSE) and pandas' to_csv(sep=";", decimal=",", index=False)
  // of one column: the comma of each value is a decimal comma.
  const std::string oneColumn = "\"Gewicht\"\r\n12,5\r\n13,25\r\n11,75\r\n";
  // The first two cases read one text both ways. As decimals 12,5 is the value 12.5; as separated
  // cells 12 is a row name under a one-cell label line, and 5 is the value. Likewise 1,200 becomes
  // 1.2 with --decimal-comma, not 1200.
  const std::vector<Case> cases = {
      {"one column of decimal commas, read as decimals", oneColumn, {}, "give --decimal-comma", {"--decimal-comma"}, 0,
       DataLines({1, 1, 3, 12.5, 13.25, 11.75})},
      {"one column of decimal commas, read as separated", oneColumn, {}, "give --separator ,", {"--separator", ","}, 0,
       DataLines({1, 1, 3, 5, 25, 75})},
      {"a decimal comma in a semicolon file", "1;2\n5,3;4\n", {}, "give --decimal-comma", {"--decimal-comma"}, 0,
       DataLines({3, 2, 2, 2, 1, 5.3, 2, 4})},
      {"a comma that may group thousands", "x;y\n1,200;5\n", {}, "give --decimal-comma if the commas are decimal",
       {"--decimal-comma"}, 0, DataLines({3, 2, 1, 1, 1.2, 5})},
      {"decimal commas asked for in a comma-separated file", "a,b\n1,2\n", {"--decimal-comma"},
       "give --separator , with --decimal-comma", {"--separator", ","}, 0, DataLines({3, 2, 1, 1, 1, 2})},
      {"a missing value inside a column", "1,2\n,3\n4,5\n", {}, "give --drop-missing", {"--drop-missing"}, 0,
       DataLines({3, 2, 2, 3, 1, 4, 2, 3, 5})},
      {"a pair with a missing value", "1,2\nNA,3\n4,5\n", {"--pairs"}, "give --drop-missing", {"--drop-missing"}, 0,
       DataLines({2, 2, 1, 2, 4, 5})},
      {"a row of the long layout with a missing value", "v,g\n1,a\nNA,a\n2,b\n", {"--long", "v,g"},
       "give --drop-missing", {"--drop-missing"}, 0, DataLines({3, 2, 1, 1, 1, 2})},
      {"a number and a word: blanks may separate", "1\n5 kg\n", {}, "give --separator space", {"--separator", "space"},
       7, "datacsv: @, line 2, column 2: \"kg\" is not a number"},
      {"blanks between quoted cells", "\"x\" \"y\"\n1 2\n", {}, "give --separator space", {"--separator", "space"}, 0,
       DataLines({3, 2, 1, 1, 1, 2})},
  };
  for (const Case& c : cases) {
    TemporaryDrive fresh;
    Datacsv run(fresh.root());
    const std::string csv = (fresh.root() / "in.csv").string();
    // The stream is a temporary, closed at the end of this statement, so the whole text is in the
    // file before import opens it. Binary mode keeps the line ends as the case gives them.
    std::ofstream(csv, std::ios::binary) << c.csv;
    Arguments arguments = {"import"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.insert(arguments.end(), {csv, "NEW.DAT"});
    // This run has to fail for the second to be able to write the same NEW.DAT without --force.
    EXPECT_EQ(run.Run(arguments), 7) << c.what;
    EXPECT_NE(FirstLine(run.errors).find(c.advice), std::string::npos) << c.what << ": " << run.errors;
    // The added options go right after "import", ahead of the case's own options and the two
    // names, which must stay last.
    arguments.insert(arguments.begin() + 1, c.followed.begin(), c.followed.end());
    EXPECT_EQ(run.Run(arguments), c.exitCode) << c.what << ": " << run.errors;
    if (c.exitCode == 0) {
      EXPECT_EQ(fresh.Read("NEW.DAT"), c.result) << c.what;
    } else {
      // "@" in an expected refusal stands for the path, known only at run time. A refusal in the
      // table needs one: without it find returns npos and replace throws.
      std::string refusal = c.result;
      refusal.replace(refusal.find('@'), 1, csv);
      EXPECT_EQ(FirstLine(run.errors), refusal) << c.what;
    }
  }
}

TEST_F(DatacsvTest, TheCommasReadTwoWaysAreRefusedNamingBothReadings) {
  const std::string csv = Csv("\"Gewicht\"\r\n12,5\r\n13,25\r\n11,75\r\n");
  EXPECT_EQ(Run({"import", csv, "W.DAT"}), 7);
  EXPECT_EQ(FirstLine(datacsv.errors),
            "datacsv: " + csv + ": the commas read two ways, and datacsv guesses neither: as separators, line 2 holds "
            "the row name 12 and the value 5 (give --separator ,); as decimal commas, one column with 12.5 on line 2 "
            "(give --decimal-comma)");
  // Row names and a comma-separated column that is no decimal: one reading only.
  EXPECT_EQ(Run({"import", Csv("w\n1,5\n2,x\n"), "W.DAT"}), 7);
  EXPECT_EQ(FirstLine(datacsv.errors), "datacsv: " + csv + ", line 3, column 2: \"x\" is not a number");
  // Here the row names are letters, so a,5 cannot be a decimal and no option is needed.
  EXPECT_EQ(Run({"import", Csv("w\na,5\nb,25\n"), "W.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(drive.Read("W.DAT"), DataLines({1, 1, 2, 5, 25}));
}

// pandas writes its index as an ordinary first column (named, or with numeric column names
// after an empty cell), and pivot() a second line naming the index.
TEST_F(DatacsvTest, RowNamesArePandasIndexWhenAskedOrShownByItsHeader) {
  // Later calls of Csv write over this same file, so both runs on it have to come first.
  const std::string named = Csv("id,a,b\n1,10,20\n2,11,21\n");
  // A named index looks like any column of numbers. Without --row-names id is kept as data, and
  // only the summary shows it.
  EXPECT_EQ(Run({"import", named, "KEPT.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(datacsv.out, "KEPT.DAT: 3 columns, 6 values; line 1 taken as labels\n  column 1: \"id\", 2 items\n"
                         "  column 2: \"a\", 2 items\n  column 3: \"b\", 2 items\n");
  EXPECT_EQ(Run({"import", "--row-names", named, "LEFT.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(datacsv.out, "LEFT.DAT: 2 columns, 4 values; line 1 taken as labels; the row names of column 1 left out\n"
                         "  column 1: \"a\", 2 items\n  column 2: \"b\", 2 items\n");
  EXPECT_EQ(drive.Read("LEFT.DAT"), DataLines({3, 2, 2, 2, 10, 11, 20, 21}));
  EXPECT_EQ(Run({"import", "--row-names", Csv("s1,10,20\ns2,11,21\n"), "BARE.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(drive.Read("BARE.DAT"), drive.Read("LEFT.DAT"));
  // The first line is one cell short, which marks row names by itself. Together with the option it
  // must still take out one column, not two.
  EXPECT_EQ(Run({"import", "--row-names", Csv("a,b\ns1,10,20\ns2,11,21\n"), "SHORT.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(drive.Read("SHORT.DAT"), drive.Read("LEFT.DAT"));

  // R's write.csv of a matrix with numeric column names, pandas' of a frame of an array.
  EXPECT_EQ(Run({"import", Csv("\"\",\"0\",\"1\"\n\"1\",1.5,2.5\n\"2\",3.5,4.5\n"), "R.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(drive.Read("R.DAT"), DataLines({3, 2, 2, 2, 1.5, 3.5, 2.5, 4.5}));
  // Nothing is quoted here, so the empty first cell is the only sign that 0 and 1 are labels. Read
  // as values, they would head the two columns.
  EXPECT_EQ(Run({"import", Csv(",0,1\n0,1.5,2.5\n1,3.5,4.5\n"), "NUMS.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(datacsv.out, "NUMS.DAT: 2 columns, 4 values; line 1 taken as labels; the row names of column 1 left out\n"
                         "  column 1: \"0\", 2 items\n  column 2: \"1\", 2 items\n");
  EXPECT_EQ(drive.Read("NUMS.DAT"), DataLines({3, 2, 2, 2, 1.5, 3.5, 2.5, 4.5}));

  EXPECT_EQ(Run({"import", Csv("cond,a,b\nsubject,,\ns1,1,2\ns2,3,4\n"), "PIVOT.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(datacsv.out, "PIVOT.DAT: 2 columns, 4 values; line 1 taken as labels; line 2 naming the row names left "
                         "out; the row names of column 1 left out\n  column 1: \"a\", 2 items\n"
                         "  column 2: \"b\", 2 items\n");
  EXPECT_EQ(drive.Read("PIVOT.DAT"), DataLines({3, 2, 2, 2, 1, 3, 2, 4}));
}

// Columns are counted over every column of the file, row names and all, as --help says.
TEST_F(DatacsvTest, OptionsThatDoNotFitTheFileAreRefused) {
  const std::string rLong = "\"\",\"weight\",\"group\"\n\"1\",4.17,\"ctrl\"\n\"2\",5.58,\"trt1\"\n";
  // The options are taken by value, so the lambda can add to its own copy. "@" stands for the path
  // of the CSV file, in the arguments as in the messages.
  const auto import = [](Arguments options) {
    options.insert(options.begin(), "import");
    options.insert(options.end(), {"@", "NEW.DAT"});
    return options;
  };
  ExpectRefusals({
      {"--long naming one column twice", import({"--long", "weight,weight"}), rLong, 2,
       "--long names \"weight\" twice: the values and the group names are two columns"},
      {"--long naming one column by label and number", import({"--long", "2,weight"}), rLong, 7,
       "the two columns of --long name column 2 twice: each of their columns must be another column of @"},
      {"--subject naming a column of --long", import({"--long", "weight,group", "--subject", "group"}), rLong, 2,
       "--subject names \"group\", a column --long names already"},
      {"--subject naming the values by number", import({"--long", "weight,group", "--subject", "2"}), rLong, 7,
       "--long and --subject name column 2 twice: each of their columns must be another column of @"},
      {"--long naming the row names left out", import({"--long", "1,3"}), rLong, 7,
       "--long names column 1, which holds the row names of @, left out"},
      {"--long naming a column past the last", import({"--long", "2,4"}), rLong, 7,
       "--long names column 4, and @ has 3 columns"},
      {"--subject naming a column past the last", import({"--long", "2,3", "--subject", "9"}), rLong, 7,
       "--subject names column 9, and @ has 3 columns"},
      {"--long naming a label that is not there", import({"--long", "weight,dose"}), rLong, 7,
       "--long names \"dose\", which is neither a column number nor a label of line 1 (weight, group)"},
  });
}

// What a SIGKILL left, in the directory datacsv writes to: the old and unlocked goes, a
// temporary file that may still be written stays.
TEST_F(DatacsvTest, LeftoversOfAKilledRunGoWhereDatacsvWrites) {
  namespace fs = std::filesystem;
  const auto leave = [](const fs::path& directory) {
    const fs::path old = directory / ".korvo-new-0123456789abcdef";
    const fs::path young = directory / ".korvo-new-fedcba9876543210";
    std::ofstream(old) << "killed";
    std::ofstream(young) << "being written";
    // The time is set after the writing, which would itself make the file new. Two minutes is past
    // the one minute after which the manual says a leftover is removed; the young file keeps its
    // current time.
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::minutes(2));
    return std::pair{old, young};
  };
  const auto [oldData, youngData] = leave(drive.DataDirectory());
  ASSERT_EQ(Run({"import", Csv("1\n"), "NEW.DAT"}), 0) << datacsv.errors;
  EXPECT_FALSE(fs::exists(oldData));
  EXPECT_TRUE(fs::exists(youngData));

  // Export writes out.csv into the root of the drive, not into the data directory, so this time
  // the leftovers are put there.
  const auto [oldBeside, youngBeside] = leave(drive.root());
  ASSERT_EQ(Run({"export", "NEW.DAT", (drive.root() / "out.csv").string()}), 0) << datacsv.errors;
  EXPECT_FALSE(fs::exists(oldBeside));
  EXPECT_TRUE(fs::exists(youngBeside));
}

TEST_F(DatacsvTest, ACsvFileThatDoesNotOpenIsAFailedFileOperation) {
  // The text is written to "@", while the command names "@.missing", which does not exist. The
  // result is 4, a failed file operation, and not 7, since no input was read that could be judged.
  ExpectRefusals({
      {"a CSV file that does not open", {"import", "@.missing", "NEW.DAT"}, "1\n", 4,
       "missing: reading @.missing: No such file or directory"},
  });
}

}  // namespace
}  // namespace korvo::datacsv
