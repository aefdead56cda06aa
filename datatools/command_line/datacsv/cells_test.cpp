/*
 * Tests the reading of cells at two levels. Classify is called directly for the kind and value of
 * single cells, and the import command is run on small files to see that each kind of refusal
 * reaches the user with its place and its full wording.
 */
#include "datatools/command_line/datacsv/cells.h"

#include <gtest/gtest.h>

#include <vector>

#include "datatools/command_line/datacsv/datacsv_bench.h"

namespace korvo::datacsv {
namespace {

using namespace testbench;

TEST(Classify, TellsANumberFromTextAndFromWhatWouldBeAGuess) {
  struct Case {
    const char* cell;
    bool decimalComma;
    CellKind kind;
    real value;
  };
  // Some cells differ by one feature only. "1,200" is ambiguous without decimal commas and 1.2
  // with them, and "1,2345" cannot be grouped because four digits follow the comma. "1e-40" is too
  // small but stays a number with the value 0, whereas "1.8e38" is too large and is refused. Kinds
  // other than Number carry the value 0.
  const std::vector<Case> cases = {
      {"", false, CellKind::Empty, 0},
      {"+1.5e3", false, CellKind::Number, 1500},
      {"-.25", false, CellKind::Number, -0.25},
      {"1e-40", false, CellKind::Number, 0},
      {"5,3", false, CellKind::DecimalComma, 0},
      {"1,200", false, CellKind::GroupedOrDecimal, 0},
      {"-12,345", false, CellKind::GroupedOrDecimal, 0},
      {"0,125", false, CellKind::DecimalComma, 0},   // no grouping starts with a lone 0
      {"1,2345", false, CellKind::DecimalComma, 0},
      {"1,200", true, CellKind::Number, 1.2},
      {"5,3", true, CellKind::Number, 5.3},
      {"2.5", true, CellKind::DecimalPoint, 0},
      {"1.8e38", false, CellKind::BeyondRange, 0},
      {"1e999", false, CellKind::BeyondRange, 0},
      {"a,b", false, CellKind::Text, 0},
      {"5 kg", false, CellKind::Text, 0},
      {"ctrl", false, CellKind::Text, 0},
  };
  for (const Case& c : cases) {
    const CellValue value = Classify(c.cell, c.decimalComma);
    EXPECT_EQ(value.kind, c.kind) << c.cell;
    EXPECT_EQ(value.value, c.value) << c.cell;
  }
}

TEST_F(DatacsvTest, ACellThatIsNoNumberIsRefusedSayingWhy) {
  // Shared by the cases that run without options; the one about decimal points brings its own
  // arguments.
  const Arguments import = {"import", "@", "NEW.DAT"};
  ExpectRefusals({
      {"a cell that is not a number", import, "a,b\n1,2\n3,x\n", 7, "@, line 3, column 2: \"x\" is not a number"},
      {"a number glued to text", import, "1\n5 kg\n", 7, "@, line 2, column 1: \"5 kg\" is not a number: if blanks separate the cells, give --separator space"},
      {"a decimal comma not asked for", import, "1;2\n5,3;4\n", 7,
       "@, line 2, column 1: \"5,3\" has a decimal comma: give --decimal-comma to read it as 5.3"},
      {"a comma that may group thousands", import, "1;2\n1,200;4\n", 7,
       "@, line 2, column 1: \"1,200\" is 1200 with its thousands grouped or 1.200 with a decimal comma, and datacsv "
       "guesses neither: write numbers without grouping, or give --decimal-comma if the commas are decimal"},
      {"a decimal point among decimal commas",
       {"import", "--decimal-comma", "@", "NEW.DAT"},
       "1,5;2.5\n",
       7,
       "@, line 1, column 2: \"2.5\" has a decimal point, and --decimal-comma reads decimal commas only"},
      {"a value beyond the range", import, "1\n-1.8e38\n", 7,
       "@, line 2, column 1: \"-1.8e38\" is beyond the range of a data file (magnitudes up to 1.7E38)"},
      {"a value far beyond the range", import, "1e999\n", 7,
       "@, line 1, column 1: \"1e999\" is beyond the range of a data file (magnitudes up to 1.7E38)"},
  });
}

}  // namespace
}  // namespace korvo::datacsv
