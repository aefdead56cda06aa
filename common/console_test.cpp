/*
 * Runs the console's writing, scrolling, clearing, cursor and line input on a scripted terminal
 * and checks the screen model they leave. Keys typed into the terminal come out through ReadLine,
 * which echoes them to the same window. Positions given to console.screen count from the corner of
 * the screen, those given to MoveCursor from the corner of the window. A break reaches the tests
 * as a ProgramEnded exception.
 */
#include "common/console.h"

#include <gtest/gtest.h>

#include "common/ending.h"
#include "common/testing/scripted_terminal.h"

namespace korvo {
namespace {

using testbench::RowsOf;
using testbench::RowText;
using testbench::ScriptedTerminal;
using testbench::WindowRows;

struct ConsoleTest : ::testing::Test {
  ScriptedTerminal keys;
  // Built from keys, so it must stay declared after it: members are constructed in the order of
  // their declaration.
  Console console{keys};

  // A marked screen with a small window, as a program leaves it after its title screen.
  void MarkScreenAndSetWindow() {
    SetTextBackground(console, 1);
    SetTextColor(console, 7);
    ClearWindow(console);
    for (int row = 1; row <= kScreenRows; ++row) {
      MoveCursor(console, 1, row);
      // 79 characters and not 80: filling the last column moves the cursor on at once, and on row
      // 25 that would scroll the marks away.
      WriteText(console, std::string(79, '#'));
    }
    // Columns 5 to 10 and rows 5 to 7, so six columns by three rows; the tests below count on that
    // size.
    SetWindow(console, 5, 5, 10, 7);
    SetTextColor(console, 15);
    ClearWindow(console);
  }
};

TEST_F(ConsoleTest, StartsInTheTerminalsOwnColoursUntilAColourIsSet) {
  EXPECT_EQ(console.screen.At(1, 1), (Cell{U' ', kTerminalColour, kTerminalColour}));
  EXPECT_EQ(console.screen.At(80, 25), (Cell{U' ', kTerminalColour, kTerminalColour}));
  WriteText(console, "a");
  SetTextColor(console, 14);
  WriteText(console, "b");
  SetTextBackground(console, 1);
  WriteText(console, "c");
  SetTextColor(console, kTerminalColour);
  WriteText(console, "d");
  // PC colours beyond the range wrap as before: text modulo 16, background modulo 8.
  SetTextColor(console, 17);
  SetTextBackground(console, 9);
  WriteText(console, "e");
  EXPECT_EQ(console.screen.At(1, 1), (Cell{U'a', kTerminalColour, kTerminalColour}));
  EXPECT_EQ(console.screen.At(2, 1), (Cell{U'b', 14, kTerminalColour}));
  EXPECT_EQ(console.screen.At(3, 1), (Cell{U'c', 14, 1}));
  EXPECT_EQ(console.screen.At(4, 1), (Cell{U'd', kTerminalColour, 1}));
  // 17 - 16 = 1 for the text and 9 - 8 = 1 for the background.
  EXPECT_EQ(console.screen.At(5, 1), (Cell{U'e', 1, 1}));
  SetTextBackground(console, kTerminalColour);
  ClearWindow(console);
  EXPECT_EQ(console.screen.At(3, 1), (Cell{U' ', 1, kTerminalColour}));
}

TEST_F(ConsoleTest, TextWrapsFromTheWindowsLastColumnToTheNextRow) {
  MarkScreenAndSetWindow();
  // Six letters fill the first row and two go on to the second, which leaves the cursor in column
  // 3.
  WriteText(console, "abcdefgh");
  EXPECT_EQ(WindowRows(console), (std::vector<std::string>{"abcdef", "gh", ""}));
  EXPECT_EQ(WindowColumn(console), 3);
  EXPECT_EQ(WindowRow(console), 2);
  // Writing the last column moves the cursor on at once.
  WriteText(console, "ijkl");
  EXPECT_EQ(WindowColumn(console), 1);
  EXPECT_EQ(WindowRow(console), 3);
}

TEST_F(ConsoleTest, ScrollingMovesOnlyTheWindowsRowsAndBlanksItsLastRow) {
  MarkScreenAndSetWindow();
  // Three lines for three rows: the cursor ends on the last row, so the next line end has to
  // scroll.
  WriteText(console, "one\r\ntwo\r\nthree");
  SetTextBackground(console, 4);
  WriteText(console, "\r\nfour");
  EXPECT_EQ(WindowRows(console), (std::vector<std::string>{"two", "three", "four"}));
  EXPECT_EQ(RowText(console.screen, 5), std::string(4, '#') + "two   " + std::string(69, '#'));
  EXPECT_EQ(RowText(console.screen, 4), std::string(79, '#'));
  EXPECT_EQ(RowText(console.screen, 8), std::string(79, '#'));
  // The new last row was blanked in the background in force at the scroll.
  EXPECT_EQ(console.screen.At(10, 7).background, 4);
  EXPECT_EQ(console.screen.At(5, 6).background, 1);
}

TEST_F(ConsoleTest, ClearingFillsOnlyTheWindowInTheCurrentColours) {
  MarkScreenAndSetWindow();
  WriteText(console, "xyz");
  SetTextBackground(console, 3);
  SetTextColor(console, 14);
  ClearWindow(console);
  EXPECT_EQ(console.screen.At(5, 5), (Cell{U' ', 14, 3}));
  EXPECT_EQ(console.screen.At(10, 7), (Cell{U' ', 14, 3}));
  EXPECT_EQ(console.screen.At(4, 5), (Cell{U'#', 7, 1}));
  EXPECT_EQ(console.screen.At(11, 7), (Cell{U'#', 7, 1}));
  EXPECT_EQ(WindowColumn(console), 1);
  EXPECT_EQ(WindowRow(console), 1);
}

TEST_F(ConsoleTest, CursorMovesAreWindowRelativeAndOutsideOnesIgnored) {
  MarkScreenAndSetWindow();
  MoveCursor(console, 2, 3);
  // Each pair lies one step past an edge of the six by three window, so the cursor stays at 5 + 2
  // - 1 = 6 and 5 + 3 - 1 = 7.
  for (auto [column, row] : {std::pair{7, 1}, {1, 4}, {0, 1}, {1, 0}}) {
    MoveCursor(console, column, row);
    EXPECT_EQ(console.screen.cursorColumn, 6) << column << "," << row;
    EXPECT_EQ(console.screen.cursorRow, 7) << column << "," << row;
  }
}

TEST_F(ConsoleTest, BellSoundsAndMovesNothing) {
  WriteText(console, "a\ab");
  EXPECT_EQ(keys.bells, 1);
  EXPECT_EQ(RowText(console.screen, 1), "ab");
}

TEST_F(ConsoleTest, BoxCharactersAreOneCellEach) {
  WriteText(console, " ╔═╗│");
  EXPECT_EQ(console.screen.At(2, 1).character, U'╔');
  EXPECT_EQ(console.screen.At(5, 1).character, U'│');
  EXPECT_EQ(console.screen.cursorColumn, 6);
}

TEST_F(ConsoleTest, ReadLineEchoesAndEditsTheLine) {
  keys.Type("12x\b3\r");
  EXPECT_EQ(ReadLine(console), "123");
  // Escape drops the whole line typed so far, where a backspace takes one character.
  keys.Type("wrong\x1bright\r");
  EXPECT_EQ(ReadLine(console), "right");
  EXPECT_EQ(WindowRows(console)[0], "123");
  EXPECT_EQ(WindowRows(console)[1], "right");
  EXPECT_EQ(WindowRow(console), 3);
}

TEST_F(ConsoleTest, ReadLineTakesAtMost126Characters) {
  keys.Type(std::string(130, '7') + "\r");
  EXPECT_EQ(ReadLine(console), std::string(126, '7'));
}

TEST_F(ConsoleTest, BackspaceErasesAcrossAWrappedRow) {
  SetWindow(console, 1, 1, 4, 3);
  // The e stands alone on the second row; the second backspace has to go back over the row's edge
  // to erase the d.
  keys.Type("abcde\b\b\r");
  EXPECT_EQ(ReadLine(console), "abc");
  EXPECT_EQ(RowsOf(console.screen, console.window), (std::vector<std::string>{"abc", "", ""}));
}

TEST_F(ConsoleTest, CtrlBreakEchoesCaretCAndEndsWithCode255) {
  WriteText(console, "Enter X ");
  // The literal is in two pieces because a hex escape takes in the hex digits that follow it, and
  // 3 and 4 are such digits.
  keys.Type("12\x03" "34\r");
  try {
    ReadLine(console);
    FAIL() << "the line was read";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, 255);
  }
  EXPECT_EQ(WindowRows(console)[0], "Enter X 12^C");
  EXPECT_EQ(WindowRow(console), 2);
}

TEST_F(ConsoleTest, ABreakFromOutsideEndsTheProgramAtTheNextWrite) {
  keys.breakPending = true;
  EXPECT_THROW(WriteText(console, "text"), ProgramEnded);
  EXPECT_EQ(RowText(console.screen, 1), "^C");
}

}  // namespace
}  // namespace korvo
