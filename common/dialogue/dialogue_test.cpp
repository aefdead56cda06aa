/*
 * Runs the dialogue functions against a scripted terminal: the tests queue typed lines, call a
 * function, and check the value it returns, the bells rung or the rows left in the window.
 * Googletest builds a new fixture for each test, so bells and window contents do not carry over.
 * Lines are queued before the call that reads them.
 */
#include "common/dialogue/dialogue.h"

#include <gtest/gtest.h>

#include "common/testing/scripted_terminal.h"

namespace korvo {
namespace {

using testbench::WindowRow;
using testbench::Answers;
using testbench::ScriptedTerminal;
using testbench::WindowRows;

struct EntryTest : ::testing::Test {
  // Declared before the console, since members are built in declaration order and the console is
  // constructed from the terminal.
  ScriptedTerminal keys;
  Console console{keys};
};

TEST_F(EntryTest, OnlyTheFirstTwelveCharactersAreConverted) {
  keys.Type(Answers({"1234567890123"}));
  // The default buffer is 12, so the thirteenth digit, the last 3, plays no part in the value.
  EXPECT_EQ(ReadRealEntry(console, {"X ", "bad", false}), 123456789012.0);
  keys.Type(Answers({"1234567890123456789"}));
  EXPECT_EQ(ReadRealEntry(console, {"X ", "bad", false, kLongEntryBuffer}), 1234567890123456.0);
}

TEST_F(EntryTest, AnInvalidEntryBringsTheBellTheErrorAndThePromptAgain) {
  SetWindow(console, 1, 1, 40, 9);
  keys.Type(Answers({"abc", "1e", "2.5"}));
  EXPECT_EQ(ReadRealEntry(console, {"Enter X ", "That was not valid", true}), 2.5);
  EXPECT_EQ(keys.bells, 2);
  // Two refused attempts take three rows each and the accepted one two: eight of the nine rows, so
  // nothing scrolls away.
  EXPECT_EQ(WindowRows(console),
            (std::vector<std::string>{"", "Enter X abc", "That was not valid", "", "Enter X 1e",
                                      "That was not valid", "", "Enter X 2.5", ""}));
}

TEST_F(EntryTest, IntegerEntryWithoutEmptyLines) {
  SetWindow(console, 1, 1, 40, 4);
  keys.Type(Answers({"4.0", "4"}));
  EXPECT_EQ(ReadIntegerEntry(console, {"n = ", "not an integer", false}), 4);
  EXPECT_EQ(WindowRows(console),
            (std::vector<std::string>{"n = 4.0", "not an integer", "n = 4", ""}));
}

TEST_F(EntryTest, AnEntryOutsideItsRangeIsRefusedWithItsOwnText) {
  SetWindow(console, 1, 1, 40, 6);
  keys.Type(Answers({"x", "4", "3"}));
  // x does not convert and brings the general error; 4 converts but exceeds 3 and brings the
  // range's own refusal.
  EXPECT_EQ(ReadIntegerEntry(console, {"k = ", "not an integer"}, {0, 3, "k must be 0 to 3"}), 3);
  EXPECT_EQ(WindowRows(console), (std::vector<std::string>{"k = x", "not an integer", "k = 4",
                                                           "k must be 0 to 3", "k = 3", ""}));
  EXPECT_EQ(keys.bells, 2);
  keys.Type(Answers({"1.5", "-0"}));
  // Negative zero compares equal to 0, so it meets the lower bound.
  EXPECT_EQ(ReadRealEntry(console, {"p = ", "bad"}, {0, 1, "p must be 0 to 1"}), 0);
}

TEST_F(EntryTest, YesNoAnswersCountByTheirFirstCharacter) {
  // An empty line answers with the Enter key itself.
  for (const auto& [typed, answer] : std::vector<std::pair<std::string_view, char>>{
           {"Yes please", 'Y'}, {"n", 'n'}, {" y", ' '}, {"", '\r'}}) {
    keys.Type(Answers({typed}));
    EXPECT_EQ(AskYesNo(console, "? "), answer) << typed;
  }
  EXPECT_TRUE(IsYes('y'));
  EXPECT_FALSE(IsYes(' '));
}

TEST_F(EntryTest, AnotherRunRepeatsItsPromptUntilYOrN) {
  SetWindow(console, 1, 1, 40, 5);
  WriteText(console, "old text");
  EndLine(console);
  keys.Type(Answers({"x", "", "N"}));
  // x answers the first prompt, the empty line the first repeat, and N the second.
  EXPECT_FALSE(AskAnotherRun(console, {"Another? ", "Y OR N: ", true}));
  // Cleared after the first answer: the repeats stand at the window's top.
  EXPECT_EQ(WindowRows(console), (std::vector<std::string>{"Y OR N:", "Y OR N: N", "", "", ""}));
  keys.Type(Answers({"maybe", "yes"}));
  EXPECT_TRUE(AskAnotherRun(console, {"Another? ", "Y OR N: ", false}));
}

TEST_F(EntryTest, WaitForEnterDiscardsTheLine) {
  keys.Type(Answers({"anything"}));
  WaitForEnter(console, "Press enter");
  EXPECT_EQ(WindowRows(console)[0], "Press enteranything");
  EXPECT_EQ(WindowRow(console), 2);
}

}  // namespace
}  // namespace korvo
