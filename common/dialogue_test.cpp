/*
 * Checks the way from typed text to a value and from a value back to text, together with the
 * dialogue around it and the common title frame. The parsers and formatters are tested as tables
 * of plain calls, while the entry tests feed key strings to a scripted terminal and look at
 * results, bells and window rows. Keys are queued before the call that reads them, with \r as the
 * Enter key that closes a line.
 */
#include "common/dialogue.h"

#include <gtest/gtest.h>

#include "common/testing/scripted_terminal.h"

namespace korvo {
namespace {

using testing::ScriptedTerminal;
using testing::WindowRows;

// One typed text and its expected value; nullopt means that the text must be refused.
struct RealCase {
  std::string typed;
  std::optional<real> value;
};

TEST(EntrySyntaxTest, RealNumbers) {
  // Leading blanks are accepted and trailing ones refused. A lone point counts as 0, but an
  // exponent needs a mantissa before it and digits after it. Too large a value is refused, with
  // the limit between 1.7E38 and 1.8E38, while one too small, such as 1E-40, becomes 0.
  const std::vector<RealCase> cases = {
      {"3.5", 3.5},       {" 3.5", 3.5},      {"3.5 ", std::nullopt}, {"", std::nullopt},
      {"-", std::nullopt}, {"1E", std::nullopt}, {"abc", std::nullopt}, {".5", 0.5},
      {"5.", 5},          {".", 0},           {"-.25E+1", -2.5},      {"+12e-1", 1.2},
      {"1e38", 1e38},     {"1.7E38", 1.7e38}, {"1.8E38", std::nullopt}, {"-2E38", std::nullopt},
      {"1E999999", std::nullopt}, {"1E-40", 0}, {"0.1E-99999", 0}, {"5,3", std::nullopt},
      {"1e+", std::nullopt}, {"e5", std::nullopt}, {"--1", std::nullopt}, {".e1", 0},
  };
  for (const RealCase& c : cases) {
    // The quotes in the failure message make leading and trailing blanks visible.
    EXPECT_EQ(ParseReal(c.typed), c.value) << '"' << c.typed << '"';
  }
}

TEST(EntrySyntaxTest, Integers) {
  // A number must fit 32 signed bits, and then only its low 16 bits are kept: 40000 gives 40000 -
  // 65536 = -25536, and 2147483647, whose low bits are all ones, gives -1. 3000000000 and
  // $80000000 exceed the 32-bit range and are refused. The dollar sign introduces hexadecimal
  // digits in either case.
  const std::vector<std::pair<std::string, std::optional<std::int16_t>>> cases = {
      {"7", 7},          {"$1F", 31},     {"$1f", 31},          {"+12", 12},
      {" -3", -3},       {"7.0", std::nullopt}, {"40000", -25536}, {"3000000000", std::nullopt},
      {"2147483647", -1}, {"$FFFF", -1},  {"$", std::nullopt},   {"", std::nullopt},
      {"12 ", std::nullopt}, {"1G", std::nullopt}, {"$80000000", std::nullopt}, {"-40000", 25536},
  };
  for (const auto& [typed, value] : cases) {
    EXPECT_EQ(ParseInteger(typed), value) << '"' << typed << '"';
  }
}

struct EntryTest : ::testing::Test {
  ScriptedTerminal keys;
  // Built from the terminal above it, so the order of the two members matters.
  Console console{keys};
};

TEST_F(EntryTest, OnlyTheFirstTwelveCharactersAreConverted) {
  keys.Type("1234567890123\r");
  EXPECT_EQ(ReadRealEntry(console, {"X ", "bad", false}), 123456789012.0);
  keys.Type("1234567890123456789\r");
  // With the buffer of 16, the last three of the nineteen digits are dropped.
  EXPECT_EQ(ReadRealEntry(console, {"X ", "bad", false, kLongEntryBuffer}), 1234567890123456.0);
}

TEST_F(EntryTest, AnInvalidEntryBringsTheBellTheErrorAndThePromptAgain) {
  SetWindow(console, 1, 1, 40, 9);
  keys.Type("abc\r1e\r2.5\r");
  // abc and 1e each ring the bell and repeat the prompt; 2.5 ends the loop.
  EXPECT_EQ(ReadRealEntry(console, {"Enter X ", "That was not valid", true}), 2.5);
  EXPECT_EQ(keys.bells, 2);
  EXPECT_EQ(WindowRows(console),
            (std::vector<std::string>{"", "Enter X abc", "That was not valid", "", "Enter X 1e",
                                      "That was not valid", "", "Enter X 2.5", ""}));
}

TEST_F(EntryTest, IntegerEntryWithoutEmptyLines) {
  SetWindow(console, 1, 1, 40, 4);
  keys.Type("4.0\r4\r");
  // A decimal point makes 4.0 invalid here even though its value is whole.
  EXPECT_EQ(ReadIntegerEntry(console, {"n = ", "not an integer", false}), 4);
  EXPECT_EQ(WindowRows(console),
            (std::vector<std::string>{"n = 4.0", "not an integer", "n = 4", ""}));
}

TEST_F(EntryTest, AnEntryOutsideItsRangeIsRefusedWithItsOwnText) {
  SetWindow(console, 1, 1, 40, 6);
  keys.Type("x\r4\r3\r");
  // Two kinds of refusal in one call: x fails to convert, and 4 lies above the inclusive upper
  // bound 3.
  EXPECT_EQ(ReadIntegerEntry(console, {"k = ", "not an integer"}, {0, 3, "k must be 0 to 3"}), 3);
  EXPECT_EQ(WindowRows(console), (std::vector<std::string>{"k = x", "not an integer", "k = 4",
                                                           "k must be 0 to 3", "k = 3", ""}));
  EXPECT_EQ(keys.bells, 2);
  keys.Type("1.5\r-0\r");
  // 1.5 is refused as above 1, then -0 is accepted because it equals the lower bound.
  EXPECT_EQ(ReadRealEntry(console, {"p = ", "bad"}, {0, 1, "p must be 0 to 1"}), 0);
}

TEST_F(EntryTest, YesNoAnswersCountByTheirFirstCharacter) {
  // Leading blanks are not skipped, so " y" answers with a blank, which IsYes does not take for a
  // yes.
  for (const auto& [typed, answer] : std::vector<std::pair<std::string, char>>{
           {"Yes please\r", 'Y'}, {"n\r", 'n'}, {" y\r", ' '}, {"\r", '\r'}}) {
    keys.Type(typed);
    EXPECT_EQ(AskYesNo(console, "? "), answer) << typed;
  }
  EXPECT_TRUE(IsYes('y'));
  EXPECT_FALSE(IsYes(' '));
}

TEST_F(EntryTest, AnotherRunRepeatsItsPromptUntilYOrN) {
  SetWindow(console, 1, 1, 40, 5);
  WriteText(console, "old text");
  EndLine(console);
  keys.Type("x\r\rN\r");
  // The first answer, x, is wiped with the old text; the empty line and N then answer the two
  // repeats that remain on the window.
  EXPECT_FALSE(AskAnotherRun(console, {"Another? ", "Y OR N: ", true}));
  // Cleared after the first answer: the repeats stand at the window's top.
  EXPECT_EQ(WindowRows(console), (std::vector<std::string>{"Y OR N:", "Y OR N: N", "", "", ""}));
  // The m of maybe is neither answer, so the second line decides with its y.
  keys.Type("maybe\ryes\r");
  EXPECT_TRUE(AskAnotherRun(console, {"Another? ", "Y OR N: ", false}));
}

TEST_F(EntryTest, WaitForEnterDiscardsTheLine) {
  keys.Type("anything\r");
  WaitForEnter(console, "Press enter");
  EXPECT_EQ(WindowRows(console)[0], "Press enteranything");
  // Enter has moved the cursor to the row below the prompt.
  EXPECT_EQ(WindowRow(console), 2);
}

TEST(FormatTest, FixedPointRoundsHalvesAwayFromZero) {
  struct Case {
    real value;
    int width, decimals;
    std::string text;
  };
  // The width is only a minimum: 999.9996 rounds up to 1000.000, eight characters in a width of 7.
  // Halves move away from zero, so 2.5 gives 3 and -2.5 gives -3, and -0.0001 at three decimals
  // prints as zero without a minus sign.
  for (const Case& c : {Case{12.1, 8, 3, "  12.100"}, Case{0.0562, 7, 6, "0.056200"},
                        Case{-1.5873, 8, 3, "  -1.587"}, Case{2.5, 5, 0, "    3"},
                        Case{-2.5, 1, 0, "-3"}, Case{0.125, 4, 2, "0.13"},
                        Case{-0.0001, 7, 3, "  0.000"}, Case{0, 10, 5, "   0.00000"},
                        Case{999.9996, 7, 3, "1000.000"}, Case{1e20, 1, 1, "100000000000000000000.0"},
                        Case{0.05, 6, 4, "0.0500"}, Case{1, 7, 2, "   1.00"}}) {
    EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text) << c.value;
  }
}

TEST(FormatTest, Integers) {
  EXPECT_EQ(FormatInteger(8, 4), "   8");
  EXPECT_EQ(FormatInteger(-25, 0), "-25");
  // Five digits do not fit the width of 3 and are printed whole rather than cut.
  EXPECT_EQ(FormatInteger(12345, 3), "12345");
}

TEST(TitleScreenTest, CommonFrameSpansColumnsTwoTo79) {
  ScriptedTerminal keys;
  Console console{keys};
  const TitleScreen frame = CommonFrame(2, 24);
  StartProgramScreen(console, frame, {5, 5, 38, 20});
  EXPECT_EQ(testing::RowText(console.screen, 2), " ╔" + Repeat("═", 76) + "╗");
  EXPECT_EQ(testing::RowText(console.screen, 13), " ║" + std::string(76, ' ') + "║");
  EXPECT_EQ(testing::RowText(console.screen, 24), " ╚" + Repeat("═", 76) + "╝");
  EXPECT_EQ(testing::RowText(console.screen, 25), "");
  // The bottom right cell lies outside the frame, so its colours come from clearing the screen.
  EXPECT_EQ(console.screen.At(80, 25), (Cell{U' ', 7, 1}));
  EXPECT_EQ(console.screen.At(2, 2), (Cell{U'╔', 7, 1}));
  EXPECT_EQ(console.textColor, 15);
  EXPECT_EQ(console.window.left, 5);
  EXPECT_EQ(console.window.bottom, 20);
}

}  // namespace
}  // namespace korvo
