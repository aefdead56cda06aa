#include "datatools/command_line/datacsv/import.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/testing/program_bench.h"
#include "anova/anova/anova.h"
#include "datatools/command_line/datacsv/datacsv.h"
#include "tests/ttest/ttest.h"

#include "datatools/command_line/datacsv/datacsv_bench.h"

namespace korvo::datacsv {
namespace {

using namespace testbench;

TEST_F(DatacsvTest, ImportWritesEachCsvColumnAsAColumnOfTheDataFile) {
  struct Case {
    const char* what;
    std::string csv;
    Arguments options;
    std::string data;  // the file written
  };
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
    TemporaryDrive fresh;
    Datacsv run(fresh.root());
    Arguments arguments = {"import"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.insert(arguments.end(), {"-", "NEW.DAT"});
    EXPECT_EQ(run.Run(arguments, c.csv), 0) << c.what << ": " << run.errors;
    EXPECT_EQ(fresh.Names(), Names{"NEW.DAT"}) << c.what;
    if (fresh.Exists("NEW.DAT")) {
      EXPECT_EQ(fresh.Read("NEW.DAT"), c.data) << c.what;
    }
  }
}

TEST_F(DatacsvTest, ImportSaysWhatItWrote) {
  EXPECT_EQ(Run({"import", Csv("x,y\r\n1,2\r\n3,\r\n"), "XY.DAT"}), 0);
  EXPECT_EQ(datacsv.out, "XY.DAT: 2 columns, 3 values; line 1 taken as labels\n");
  EXPECT_EQ(datacsv.errors, "");
  EXPECT_EQ(Run({"import", "--pairs", Csv("1,2\r\n3,4\r\n"), "P.DAT"}), 0);
  EXPECT_EQ(datacsv.out, "P.DAT: 2 pairs; no labels: line 1 read as values\n");
}

// As a spreadsheet writes it: a byte-order mark, quoted labels holding a comma and quotes,
// a quoted number, a separator at the end of every line, CR LF, and empty cells where the
// shorter columns end.
TEST_F(DatacsvTest, ImportsACsvFileAsASpreadsheetWritesIt) {
  EXPECT_EQ(Run({"import", Fixture("spreadsheet.csv"), "WEIGHTS.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(drive.Read("WEIGHTS.DAT"), DataLines({4, 3, 3, 2, 2, 12.5, 13, 11.75, 14, 15.25, 9.75, 10}));
  EXPECT_EQ(Run({"export", "WEIGHTS.DAT"}), 0);
  EXPECT_EQ(datacsv.out, "column1,column2,column3\r\n12.5,14,9.75\r\n13,15.25,10\r\n11.75,,\r\n");
}

// The same from a spreadsheet whose numbers have decimal commas, separated by semicolons.
TEST_F(DatacsvTest, DecimalCommasAreReadOnlyWhenAskedFor) {
  const std::string fixture = Fixture("spreadsheet-semicolons.csv");
  EXPECT_EQ(Run({"import", fixture, "BA.DAT"}), 7);
  EXPECT_EQ(datacsv.errors, "datacsv: " + fixture +
                                ", line 2, column 1: \"5,3\" has a decimal comma: give --decimal-comma to read it as "
                                "5.3\ndatacsv: BA.DAT was not written\n");
  EXPECT_EQ(drive.Names(), Names{});

  EXPECT_EQ(Run({"import", "--decimal-comma", fixture, "BA.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(drive.Read("BA.DAT"), DataLines({3, 2, 3, 3, 5.3, 7.25, 6, 4.1, 4, 5.5}));
  EXPECT_EQ(Run({"export", "--decimal-comma", "BA.DAT"}), 0);
  EXPECT_EQ(datacsv.out, "column1;column2\r\n5,3;4,1\r\n7,25;4\r\n6;5,5\r\n");
}

TEST_F(DatacsvTest, PairsImportedAreReadByTheTTestOfCorrelatedSamples) {
  ProgramBench bench;
  Datacsv run(bench.drive.root());
  const std::string csv = Csv("before,after\r\n5,3\r\n7,4\r\n6,5\r\n9,6\r\n8,7\r\n", "pairs.csv");
  ASSERT_EQ(run.Run({"import", "--pairs", csv, "PAIRS.DAT"}), 0) << run.errors;
  EXPECT_EQ(bench.drive.Read("PAIRS.DAT"), DataLines({2, 5, 5, 3, 7, 4, 6, 5, 9, 6, 8, 7}));

  // d = 2, 3, 1, 3, 1: t = 10 / sqrt(5) = 4.472136 with 4 degrees of freedom.
  EXPECT_EQ(bench.Run(RunTtest, Answers({"y", "3", "y", "PAIRS.DAT"})), kStillWaiting);
  EXPECT_NE(bench.printer.paper.find("MEAN SAMPLE 1 =    7.00000\r\nMEAN SAMPLE 2 =    5.00000\r\n"
                                     "T-VALUE =    4.47214\r\nDEGREES OF FREEDOM =    4\r\n"
                                     "SIGNIFICANCE = 0.006141\r\n"),
            std::string::npos)
      << bench.printer.paper;

  ASSERT_EQ(run.Run({"export", "--pairs", "PAIRS.DAT"}), 0) << run.errors;
  EXPECT_EQ(run.out, "x,y\r\n5,3\r\n7,4\r\n6,5\r\n9,6\r\n8,7\r\n");
}

// --- The road from R, pandas and spreadsheets ------------------------------------------------

// The analysis of variance of R's PlantGrowth: three groups of ten, F = 4.846088 (the
// figure R's anova(lm(weight ~ group, PlantGrowth)) gives).
std::string AnovaPrintout(testbench::ProgramBench& bench, const std::string& name) {
  EXPECT_EQ(bench.Run(RunAnova, Answers({"y", "y", name, ""})), 0);
  return bench.printer.paper;
}

TEST(DatacsvRoad, EachToolsDefaultFileOfPlantGrowthGivesTheAnalysisOfThreeGroups) {
  struct Case {
    const char* fixture;
    Arguments options;
    std::string summary;
  };
  const std::string groups = "  column 1: \"ctrl\", 10 items\n  column 2: \"trt1\", 10 items\n"
                             "  column 3: \"trt2\", 10 items\n";
  const std::string rowNames = "; line 1 taken as labels; the row names of column 1 left out\n";
  const std::vector<Case> cases = {
      {"r-write-csv-long.csv", {"--long", "weight,group"}, "PG.DAT: 3 columns, 30 values" + rowNames + groups},
      {"pandas-to-csv-long.csv", {"--long", "weight,group"}, "PG.DAT: 3 columns, 30 values" + rowNames + groups},
      {"r-write-table-long.txt", {"--separator", "space", "--long", "2,3"},
       "PG.DAT: 3 columns, 30 values" + rowNames + groups},
      {"r-write-csv-wide.csv", {}, "PG.DAT: 3 columns, 30 values" + rowNames},
  };
  for (const Case& c : cases) {
    testbench::ProgramBench bench;
    Datacsv run(bench.drive.root());
    Arguments arguments = {"import"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.insert(arguments.end(), {Fixture(c.fixture), "PG.DAT"});
    ASSERT_EQ(run.Run(arguments), 0) << c.fixture << ": " << run.errors;
    EXPECT_EQ(run.out, c.summary) << c.fixture;
    const std::string paper = AnovaPrintout(bench, "PG.DAT");
    EXPECT_NE(paper.find("F = 4.846088\r\nSIGNIFICANCE = 0.015636\r\n"), std::string::npos) << c.fixture << "\n" << paper;
  }
}

TEST_F(DatacsvTest, MissingValuesEndAColumnAndAreLeftOutInsideOneOnlyWhenAsked) {
  EXPECT_EQ(Run({"import", Fixture("r-write-csv-padded.csv"), "PAD.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(drive.Read("PAD.DAT"), DataLines({3, 2, 3, 2, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Run({"import", Fixture("pandas-to-csv-missing.csv"), "GAP.DAT"}), 7);
  EXPECT_EQ(FirstLine(datacsv.errors), "datacsv: " + Fixture("pandas-to-csv-missing.csv") +
                                           ", line 3, column 3: a missing value (NA or an empty cell) inside column "
                                           "3; the only such cell: give --drop-missing to leave it out");
  EXPECT_EQ(Run({"import", "--drop-missing", Fixture("pandas-to-csv-missing.csv"), "GAP.DAT"}), 0);
  EXPECT_EQ(datacsv.out, "GAP.DAT: 2 columns, 5 values; line 1 taken as labels; the row names of column 1 left "
                         "out; 1 missing value left out\n");
  EXPECT_EQ(drive.Read("GAP.DAT"), DataLines({3, 2, 3, 2, 1.5, 2, 3, 4, 6}));
  // A pair missing a side is left out whole; NaN and Inf are no missing values.
  EXPECT_EQ(Run({"import", "--pairs", "--drop-missing", Csv("1,2\nNA,3\n4,5\n6,\n"), "P.DAT"}), 0);
  EXPECT_EQ(datacsv.out, "P.DAT: 2 pairs; no labels: line 1 read as values; 2 pairs with a missing value left out\n");
  EXPECT_EQ(drive.Read("P.DAT"), DataLines({2, 2, 1, 2, 4, 5}));
  EXPECT_EQ(Run({"import", "--drop-missing", Csv("1\nNaN\n"), "N.DAT"}), 7);
  EXPECT_EQ(Run({"import", "--drop-missing", Csv("1\nInf\n"), "N.DAT"}), 7);
}

TEST_F(DatacsvTest, TheFirstLineIsWhatTheUserSays) {
  const std::string crossTable = "\"95\",\"175\",\"250\"\n1,2,3\n4,5,6\n";
  EXPECT_EQ(Run({"import", Csv(crossTable), "FOUND.DAT"}), 0);
  EXPECT_EQ(datacsv.out, "FOUND.DAT: 3 columns, 9 values; no labels: line 1 read as values\n");
  EXPECT_EQ(Run({"import", "--header", Csv(crossTable), "LABELS.DAT"}), 0);
  EXPECT_EQ(datacsv.out, "LABELS.DAT: 3 columns, 6 values; line 1 taken as labels\n");
  EXPECT_EQ(drive.Read("LABELS.DAT"), DataLines({4, 3, 2, 2, 2, 1, 4, 2, 5, 3, 6}));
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
  EXPECT_EQ(drive.Read("REP.DAT"), DataLines({4, 3, 4, 4, 4, 5, 4, 6, 5, 7, 6, 8, 6, 9, 9, 10, 8}));
  const std::string csv = "s,g,v\na,x,1\nb,x,2\na,y,3\n";
  EXPECT_EQ(Run({"import", "--long", "v,g", "--subject", "s", Csv(csv), "R.DAT"}), 7);
  EXPECT_EQ(FirstLine(datacsv.errors), "datacsv: " + (drive.root() / "in.csv").string() +
                                           ": subject \"b\" has no value in group \"y\"; each subject needs one "
                                           "value in each group");
  EXPECT_EQ(Run({"import", "--long", "v,g", "--subject", "s", Csv(csv + "a,x,4\n"), "R.DAT"}), 7);
  EXPECT_EQ(FirstLine(datacsv.errors), "datacsv: " + (drive.root() / "in.csv").string() +
                                           ", line 5, column 1: subject \"a\" has a second value in group \"x\" "
                                           "(the first on line 2)");
  EXPECT_EQ(Run({"import", "--long", "value,g", Csv(csv), "R.DAT"}), 7);
  EXPECT_EQ(FirstLine(datacsv.errors), "datacsv: --long names \"value\", which is neither a column number nor a "
                                       "label of line 1 (s, g, v)");
  EXPECT_EQ(drive.Names(), Names{"REP.DAT"});
}

// An endless input is refused at the first row past the bound, in bounded memory.
TEST_F(DatacsvTest, AnEndlessInputIsRefusedAtTheFirstRowPastTheBound) {
  const auto endless = MemoryBytes::Repeated("1\n");
  std::ostringstream out;
  std::ostringstream errors;
  EXPECT_EQ(RunDatacsv({"import", "-", "X.DAT"}, drive.root(), *endless, out, errors), 7);
  EXPECT_EQ(FirstLine(errors.str()), "datacsv: standard input, line 32768, column 1: more than 32767 items in column 1");
  EXPECT_LT(endless->bytesGiven, std::size_t{1024 * 1024});
  EXPECT_EQ(drive.Names(), Names{});
}

TEST_F(DatacsvTest, ACsvFileThatDoesNotOpenIsAFailedFileOperation) {
  ExpectRefusals({
      {"a CSV file that does not open", {"import", "@.missing", "NEW.DAT"}, "1\n", 4,
       "Input/output error: file operation failed: reading @.missing: No such file or directory"},
  });
}

}  // namespace
}  // namespace korvo::datacsv
