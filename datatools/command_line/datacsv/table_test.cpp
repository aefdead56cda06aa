/*
 * Runs datacsv's import on short CSV texts and checks what it reports: a refusal with its line and
 * column, or the summary line of a file that was taken. The limits are tried from both sides, so
 * one column or item too many is refused and the limit itself goes through. With --pairs the same
 * import is held to two columns that are both full.
 */
#include "datatools/command_line/datacsv/table.h"

#include <gtest/gtest.h>

#include "datatools/command_line/datacsv/datacsv_bench.h"

namespace korvo::datacsv {
namespace {

using namespace testbench;

TEST_F(DatacsvTest, ImportRefusesALayoutItCannotTakeNamingItsLineAndColumn) {
  const Arguments import = {"import", "@", "NEW.DAT"};
  ExpectRefusals({
      {"a first line of labels and numbers", import, "x,2010\n1,2\n", 7, "@, line 1, column 1: \"x\" is not a number"},
      {"more than 500 columns", import, Row(500, "1") + Row(501, "2"), 7,
       "@, line 2, column 501: more than 500 columns"},
      {"more than 32767 items", import, "n\n" + Rows(32768, "1\n"), 7,
       "@, line 32769, column 1: more than 32767 items in column 1"},
      {"an empty cell in the middle of a column", import, "1,2\n,3\n4,5\n", 7,
       "@, line 2, column 1: a missing value (NA or an empty cell) inside column 1; the only such cell: give "
           "--drop-missing to leave it out"},
      {"a short line in the middle", import, "1,2\n3\n4,5\n", 7,
       "@, line 2, column 2: a missing value (NA or an empty cell) inside column 2; the only such cell: give "
           "--drop-missing to leave it out"},
      {"a column that starts below the first values", import, "a\n1\n2,3\n", 7,
       "@, line 2, column 2: a missing value (NA or an empty cell) inside column 2; the only such cell: give "
           "--drop-missing to leave it out"},
      {"a quote never closed", import, "1\n\"2\n3\n", 7, "@, line 2, column 1: a quote that is never closed"},
      {"text after a closing quote", import, "\"1\"2\n", 7,
       "@, line 1, column 1: text after the closing quote of a cell"},
      {"labels alone", import, "a,b\r\n", 7, "@ holds no values"},
      {"an empty file", import, "", 7, "@ holds no values"},
      {"nothing on standard input", {"import", "-", "NEW.DAT"}, "1\n", 7, "standard input holds no values"},
  });
}

TEST_F(DatacsvTest, TheLimitsThemselvesAreAllowed) {
  // Two rows of 500 cells make the 1000 values of the summary.
  EXPECT_EQ(Run({"import", Csv(Row(500, "1") + Row(500, "2")), "WIDE.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(datacsv.out, "WIDE.DAT: 500 columns, 1000 values; no labels: line 1 read as values\n");
  // The limit holds for one column, not for the 65534 values of both together.
  EXPECT_EQ(Run({"import", Csv(Rows(32767, "1,2\n")), "LONG.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(datacsv.out, "LONG.DAT: 2 columns, 65534 values; no labels: line 1 read as values\n");
}

TEST_F(DatacsvTest, PairsAreTwoColumnsOfEqualLength) {
  const Arguments pairs = {"import", "--pairs", "@", "NEW.DAT"};
  ExpectRefusals({
      {"three columns as pairs", pairs, "x,y,z\n1,2,3\n", 7,
       "@, line 1, column 3: a third column, and --pairs takes two"},
      {"one column as pairs", pairs, "1\n2\n", 7, "@ has one column, and --pairs takes two"},
      {"pairs of unequal columns", pairs, "1,2\n3,4\n5\n", 7,
       "@, line 3, column 2: a pair with a missing value (NA or an empty cell); the only such pair: give "
       "--drop-missing to leave it out"},
  });
}

}  // namespace
}  // namespace korvo::datacsv
