#include "common/console/console.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/system/ending.h"
#include "common/testing/scripted_terminal.h"

namespace korvo {
namespace {

using testbench::RowsOf;
using testbench::RowText;
using testbench::ScriptedTerminal;
using testbench::WindowRows;

struct ConsoleTest : ::testing::Test {
  ScriptedTerminal keys;
  Console console{keys};

  // A marked screen with a small window, as a program leaves it after its title screen.
  void MarkScreenAndSetWindow() {
    SetTextBackground(console, 1);
    SetTextColor(console, 7);
    ClearWindow(console);
    for (int row = 1; row <= kScreenRows; ++row) {
      MoveCursor(console, 1, row);
      WriteText(console, std::string(79, '#'));
    }
    SetWindow(console, 5, 5, 10, 7);
    SetTextColor(console, 15);
    ClearWindow(console);
  }
};

TEST_F(ConsoleTest, StartsInTheTerminalsOwnColorsUntilAColorIsSet) {
  EXPECT_EQ(ScreenOf(console).At(1, 1), (Cell{U' ', kTerminalColor, kTerminalColor}));
  EXPECT_EQ(ScreenOf(console).At(80, 25), (Cell{U' ', kTerminalColor, kTerminalColor}));
  WriteText(console, "a");
  SetTextColor(console, 14);
  WriteText(console, "b");
  SetTextBackground(console, 1);
  WriteText(console, "c");
  SetTextColor(console, kTerminalColor);
  WriteText(console, "d");
  // PC colours beyond the range wrap as before: text modulo 16, background modulo 8.
  SetTextColor(console, 17);
  SetTextBackground(console, 9);
  WriteText(console, "e");
  EXPECT_EQ(ScreenOf(console).At(1, 1), (Cell{U'a', kTerminalColor, kTerminalColor}));
  EXPECT_EQ(ScreenOf(console).At(2, 1), (Cell{U'b', 14, kTerminalColor}));
  EXPECT_EQ(ScreenOf(console).At(3, 1), (Cell{U'c', 14, 1}));
  EXPECT_EQ(ScreenOf(console).At(4, 1), (Cell{U'd', kTerminalColor, 1}));
  EXPECT_EQ(ScreenOf(console).At(5, 1), (Cell{U'e', 1, 1}));
  SetTextBackground(console, kTerminalColor);
  ClearWindow(console);
  EXPECT_EQ(ScreenOf(console).At(3, 1), (Cell{U' ', 1, kTerminalColor}));
}

TEST_F(ConsoleTest, TextWrapsFromTheWindowsLastColumnToTheNextRow) {
  MarkScreenAndSetWindow();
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
  WriteText(console, "one\r\ntwo\r\nthree");
  SetTextBackground(console, 4);
  WriteText(console, "\r\nfour");
  EXPECT_EQ(WindowRows(console), (std::vector<std::string>{"two", "three", "four"}));
  EXPECT_EQ(RowText(ScreenOf(console), 5), std::string(4, '#') + "two   " + std::string(69, '#'));
  EXPECT_EQ(RowText(ScreenOf(console), 4), std::string(79, '#'));
  EXPECT_EQ(RowText(ScreenOf(console), 8), std::string(79, '#'));
  // The new last row was blanked in the background in force at the scroll.
  EXPECT_EQ(ScreenOf(console).At(10, 7).background, 4);
  EXPECT_EQ(ScreenOf(console).At(5, 6).background, 1);
}

// Many more scrolls than the window has rows, then a window elsewhere that scrolls, then
// the whole screen scrolling: every row where it belongs, and nothing outside a window
// touched by its scrolls.
TEST_F(ConsoleTest, RowsStayInOrderThroughManyScrollsAndAChangeOfWindow) {
  MarkScreenAndSetWindow();
  for (int line = 1; line <= 100; ++line) WriteText(console, "\r\nl" + std::to_string(line));
  EXPECT_EQ(WindowRows(console), (std::vector<std::string>{"l98", "l99", "l100"}));
  EXPECT_EQ(RowText(ScreenOf(console), 4), std::string(79, '#'));
  EXPECT_EQ(RowText(ScreenOf(console), 6), std::string(4, '#') + "l99   " + std::string(69, '#'));
  SetWindow(console, 8, 6, 20, 9);
  ClearWindow(console);
  WriteText(console, "a\r\nb\r\nc\r\nd\r\ne");
  EXPECT_EQ(WindowRows(console), (std::vector<std::string>{"b", "c", "d", "e"}));
  // The old window's rows, as its last scroll left them, around the new window.
  EXPECT_EQ(RowText(ScreenOf(console), 5, 1, 20), std::string(4, '#') + "l98   " + std::string(10, '#'));
  EXPECT_EQ(RowText(ScreenOf(console), 7, 1, 7), std::string(4, '#') + "l10");
  EXPECT_EQ(RowText(ScreenOf(console), 10), std::string(79, '#'));
  SetWindow(console, 1, 1, 80, 25);
  MoveCursor(console, 1, 25);
  WriteText(console, "\r\nlast");
  EXPECT_EQ(RowText(ScreenOf(console), 25), "last");
  EXPECT_EQ(RowText(ScreenOf(console), 4, 1, 10), std::string(4, '#') + "l98");
  EXPECT_EQ(RowText(ScreenOf(console), 1), std::string(79, '#'));
}

TEST_F(ConsoleTest, AOneRowWindowScrollsByBlankingItsRow) {
  SetWindow(console, 3, 2, 9, 2);
  WriteText(console, "abcdefgh");
  EXPECT_EQ(RowText(ScreenOf(console), 2), "  h");
  EXPECT_EQ(WindowRow(console), 1);
}

TEST_F(ConsoleTest, ClearingFillsOnlyTheWindowInTheCurrentColors) {
  MarkScreenAndSetWindow();
  WriteText(console, "xyz");
  SetTextBackground(console, 3);
  SetTextColor(console, 14);
  ClearWindow(console);
  EXPECT_EQ(ScreenOf(console).At(5, 5), (Cell{U' ', 14, 3}));
  EXPECT_EQ(ScreenOf(console).At(10, 7), (Cell{U' ', 14, 3}));
  EXPECT_EQ(ScreenOf(console).At(4, 5), (Cell{U'#', 7, 1}));
  EXPECT_EQ(ScreenOf(console).At(11, 7), (Cell{U'#', 7, 1}));
  EXPECT_EQ(WindowColumn(console), 1);
  EXPECT_EQ(WindowRow(console), 1);
}

TEST_F(ConsoleTest, CursorMovesAreWindowRelativeAndOutsideOnesIgnored) {
  MarkScreenAndSetWindow();
  MoveCursor(console, 2, 3);
  for (auto [column, row] : {std::pair{7, 1}, {1, 4}, {0, 1}, {1, 0}}) {
    MoveCursor(console, column, row);
    EXPECT_EQ(ScreenOf(console).cursorColumn, 6) << column << "," << row;
    EXPECT_EQ(ScreenOf(console).cursorRow, 7) << column << "," << row;
  }
}

TEST_F(ConsoleTest, BellSoundsAndMovesNothing) {
  WriteText(console, "a\ab");
  EXPECT_EQ(keys.bells, 1);
  EXPECT_EQ(RowText(ScreenOf(console), 1), "ab");
}

TEST_F(ConsoleTest, BoxCharactersAreOneCellEach) {
  WriteText(console, " ╔═╗│");
  EXPECT_EQ(ScreenOf(console).At(2, 1).character, U'╔');
  EXPECT_EQ(ScreenOf(console).At(5, 1).character, U'│');
  EXPECT_EQ(ScreenOf(console).cursorColumn, 6);
}

// A byte that begins no whole UTF-8 character is a cell of its own code, and the plain text
// after it stays whole: a cut sequence takes nothing that follows it.
TEST_F(ConsoleTest, AByteOfNoWholeCharacterIsOneCellOfItsOwn) {
  WriteText(console, "\xE9t\xE2\x94" "A\xC3\xA9");
  std::u32string shown;
  for (int column = 1; column <= 6; ++column) shown += ScreenOf(console).At(column, 1).character;
  EXPECT_EQ(shown, U"\xE9t\xE2\x94" U"A\xE9");
  EXPECT_EQ(ScreenOf(console).cursorColumn, 7);
}

// Plain text is put eight characters at a time where it can be: a character of another
// kind anywhere in a line, or the window's edge, still takes its own way there.
TEST_F(ConsoleTest, ACharacterOfAnotherKindAnywhereInALineTakesItsOwnWay) {
  for (const std::string other : {"╔", "\a", "\x7f"}) {
    for (int at = 0; at <= 20; ++at) {
      ScriptedTerminal device;
      Console fresh(device);
      SetWindow(fresh, 3, 2, 20, 4);
      SetTextColor(fresh, 14);
      const std::string text = std::string(static_cast<std::size_t>(at), 'a') + other + std::string(12, 'b');
      WriteText(fresh, text);
      std::u32string expected;
      for (char c : std::string(static_cast<std::size_t>(at), 'a')) expected += static_cast<char32_t>(c);
      if (other == "╔") expected += U'╔';
      if (other == "\x7f") expected += U'\x7f';
      expected += U"bbbbbbbbbbbb";
      // The window is 18 wide: what the text wraps onto comes after the rows before it.
      std::u32string shown;
      for (int row = 2; row <= 4; ++row) {
        for (int column = 3; column <= 20; ++column) shown += fresh.screen.At(column, row).character;
      }
      EXPECT_EQ(shown.substr(0, expected.size()), expected) << "at " << at;
      EXPECT_EQ(fresh.screen.At(3, 2).textColor, 14);
      EXPECT_EQ(device.bells, other == "\a" ? 1 : 0);
    }
  }
}

// A line in one step leaves the screen as the text and the end of the line written apart:
// lines shorter than the row, as long, longer, and with characters of other kinds.
TEST_F(ConsoleTest, ALineInOneStepIsTheTextAndALineEnd) {
  for (const std::string& text : {std::string(""), std::string("ITEM 12 =   50.12300"), std::string(17, 'x'),
                                 std::string(18, 'y'), std::string(30, 'z'), std::string("a╔b"), std::string("\ab")}) {
    ScriptedTerminal oneDevice;
    ScriptedTerminal twoDevice;
    Console one(oneDevice);
    Console two(twoDevice);
    for (Console* console : {&one, &two}) {
      SetWindow(*console, 3, 2, 20, 4);
      SetTextBackground(*console, 1);
      WriteText(*console, "abc");
    }
    for (int line = 0; line < 4; ++line) {
      WriteLine(one, text);
      WriteText(two, text);
      EndLine(two);
    }
    EXPECT_EQ(RowsOf(ScreenOf(one), Rect{}), RowsOf(ScreenOf(two), Rect{})) << text;
    EXPECT_EQ(ScreenOf(one).cursorColumn, ScreenOf(two).cursorColumn) << text;
    EXPECT_EQ(ScreenOf(one).cursorRow, ScreenOf(two).cursorRow) << text;
    EXPECT_EQ(ScreenOf(one).At(4, 3), ScreenOf(two).At(4, 3)) << text;
    EXPECT_EQ(oneDevice.bells, twoDevice.bells) << text;
    EXPECT_EQ(one.writesSinceClock, two.writesSinceClock) << text;
  }
}

// Every cell, cursor and colour of two screens.
void ExpectSameScreens(const Screen& one, const Screen& two, const std::string& what) {
  EXPECT_EQ(testbench::FirstDifference(one, two), "") << what;
}

// A back end that keeps the screen it was last shown, as the real one does.
class ShowRecorder final : public ConsoleBackEnd {
 public:
  void Show(const Screen& screen) override { shown = screen; }
  Key ReadKey() override { return Key{Key::Enter, 0}; }
  void Beep() override {}
  bool TakeBreak() override { return false; }
  void DiscardKeys() override {}
  Screen shown;
};

// Lines of long work are kept as text and most are never put into cells; the screen is the
// same as the one written a character at a time whenever it is looked at: in a window of
// one row and of many, after fewer lines than it holds and after many more, from a cursor
// in the middle of a row, across a change of colours or of the window, and at every show.
TEST_F(ConsoleTest, LinesOfLongWorkLookAsIfWrittenOneByOne) {
  struct Case {
    Rect window;
    int lines;
  };
  const std::vector<Case> cases = {{{6, 6, 43, 20}, 0},  {{6, 6, 43, 20}, 3},    {{6, 6, 43, 20}, 14},
                                   {{6, 6, 43, 20}, 15}, {{6, 6, 43, 20}, 16},   {{6, 6, 43, 20}, 1000},
                                   {{1, 1, 80, 25}, 77}, {{10, 12, 30, 12}, 5}, {{10, 12, 30, 13}, 7}};
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.window.bottom - c.window.top + 1) + " rows, " +
                             std::to_string(c.lines) + " lines";
    ShowRecorder oneDevice;
    ScriptedTerminal twoDevice;
    Console one(oneDevice);
    Console two(twoDevice);
    for (Console* console : {&one, &two}) {
      SetTextBackground(*console, 1);
      ClearWindow(*console);
      WriteText(*console, std::string(200, '#'));
      SetWindow(*console, c.window.left, c.window.top, c.window.right, c.window.bottom);
      SetTextColor(*console, 14);
      WriteText(*console, "FILE: ");
    }
    for (int line = 1; line <= c.lines; ++line) {
      const std::string text = "ITEM " + std::to_string(line) + " =   50.12300";
      WriteLine(one, text);
      WriteText(two, text);
      EndLine(two);
      if (line % 97 == 0) {
        ShowScreen(one);
        ExpectSameScreens(oneDevice.shown, ScreenOf(two), what + ", shown at " + std::to_string(line));
      }
      if (line == c.lines / 2) {
        for (Console* console : {&one, &two}) SetTextColor(*console, 3);
      }
    }
    ExpectSameScreens(ScreenOf(one), ScreenOf(two), what);
    // A change of the window after lines that were never looked at.
    for (Console* console : {&one, &two}) {
      WriteLine(*console, "LAST");
      SetWindow(*console, 2, 2, 40, 10);
      WriteText(*console, "X");
    }
    ExpectSameScreens(ScreenOf(one), ScreenOf(two), what + ", then another window");
  }
}

TEST_F(ConsoleTest, ReadLineEchoesAndEditsTheLine) {
  keys.Type("12x\b3\r");
  EXPECT_EQ(ReadLine(console), "123");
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
  keys.Type("abcde\b\b\r");
  EXPECT_EQ(ReadLine(console), "abc");
  EXPECT_EQ(RowsOf(ScreenOf(console), console.window), (std::vector<std::string>{"abc", "", ""}));
}

TEST_F(ConsoleTest, CtrlBreakEchoesCaretCAndEndsWithCode255) {
  WriteText(console, "Enter X ");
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
  EXPECT_EQ(RowText(ScreenOf(console), 1), "^C");
}

// A clock that the test moves: each reading is a step later than the one before.
Console::Clock::time_point gFakeNow;
Console::Clock::duration gFakeStep;
Console::Clock::time_point ReadFakeClock() { return gFakeNow += gFakeStep; }

// The lines written over one second of the clock: long work.
int ShowsOverASecondOfWriting(int lines) {
  ScriptedTerminal keys;
  gFakeNow = {};
  gFakeStep = std::chrono::milliseconds(0);
  Console console(keys, nullptr, &ReadFakeClock);
  SetWindow(console, 12, 7, 68, 16);
  // A reading comes every kWritesPerClockReading writes, two writes a line.
  gFakeStep = std::chrono::nanoseconds(std::chrono::seconds(1)) * kWritesPerClockReading / (2 * lines);
  for (int line = 1; line <= lines; ++line) {
    WriteText(console, "ITEM" + std::to_string(line));
    EndLine(console);
  }
  return keys.shows;
}

TEST(ConsolePacingTest, LongWorkIsShownAboutThirtyTimesASecondNeverOnceAnItem) {
  for (int lines : {2000, 64000}) {
    const int shows = ShowsOverASecondOfWriting(lines);
    EXPECT_GE(shows, 25) << lines;
    EXPECT_LE(shows, 31) << lines;
  }
}

TEST(ConsolePacingTest, AStoppedClockShowsNothingBetweenKeys) {
  ScriptedTerminal keys("\r");
  gFakeNow = {};
  gFakeStep = {};
  Console console(keys, nullptr, &ReadFakeClock);
  for (int line = 1; line <= 5000; ++line) WriteText(console, "ITEM\r\n");
  EXPECT_EQ(keys.shows, 0);
  ReadLine(console);
  EXPECT_EQ(keys.shows, 1);
}

// A keyboard whose keys are all typed before the program reads the first.
class TypedAheadKeys final : public ConsoleBackEnd {
 public:
  explicit TypedAheadKeys(std::string keys) : keys_(std::move(keys)) {}
  void Show(const Screen& screen) override {
    ++shows;
    shown.push_back(RowText(screen, 1) + "|" + RowText(screen, 2));
  }
  Key ReadKey() override {
    if (next_ == keys_.size()) throw std::runtime_error("no key left");
    const char key = keys_[next_++];
    return key == '\r' ? Key{Key::Enter, 0} : Key{Key::Character, static_cast<char32_t>(key)};
  }
  void Beep() override {}
  bool TakeBreak() override { return false; }
  void DiscardKeys() override {}
  bool KeyWaiting() override { return next_ < keys_.size(); }
  int shows = 0;
  std::vector<std::string> shown;  // the first two rows at each show, joined by "|"

 private:
  std::string keys_;
  std::size_t next_ = 0;
};

// The keys of an answer typed ahead or pasted are echoed without a show each, but the answer
// is shown whole once its Enter is read, before the work it starts: a long read writes
// nothing for seconds.
TEST(ConsolePacingTest, KeysTypedAheadAreShownOnceTheirAnswerIsWhole) {
  TypedAheadKeys keys("SAMPLE.DAT\r34\r");
  gFakeNow = {};
  gFakeStep = {};
  Console console(keys, nullptr, &ReadFakeClock);
  EXPECT_EQ(ReadLine(console), "SAMPLE.DAT");
  EXPECT_EQ(keys.shown, std::vector<std::string>{"SAMPLE.DAT|"});
  EXPECT_EQ(ReadLine(console), "34");
  EXPECT_EQ(keys.shown, (std::vector<std::string>{"SAMPLE.DAT|", "SAMPLE.DAT|34"}));
  EXPECT_THROW(ReadLine(console), std::runtime_error);
  EXPECT_EQ(keys.shows, 3);  // and before the wait for a key that has not come
}

// A line typed while the screen was shown at each key needs no show after its Enter.
TEST(ConsolePacingTest, AnAnswerTypedKeyByKeyIsNotShownAgainAtItsEnter) {
  ScriptedTerminal keys("12\r");
  gFakeNow = {};
  gFakeStep = {};
  Console console(keys, nullptr, &ReadFakeClock);
  EXPECT_EQ(ReadLine(console), "12");
  EXPECT_EQ(keys.shows, 3);  // before each of the three keys
}

// What the console tells a text sink, as a string: characters as themselves, a line feed as
// "|" and a left line as "~".
struct RecordingSink final : ConsoleTextSink {
  void Put(char32_t character) override { told += static_cast<char>(character); }
  void LineFeed() override { told += '|'; }
  void LeaveLine() override { told += '~'; }
  std::string told;
};

struct ConsoleSinkTest : ConsoleTest {
  RecordingSink sink;
  ConsoleSinkTest() { console.textSink = &sink; }
};

TEST_F(ConsoleSinkTest, TheSinkIsToldTheLinesWrittenNotTheWrapAtTheWindowsEdge) {
  SetWindow(console, 5, 5, 10, 7);
  sink.told.clear();
  WriteText(console, "abcdefgh\r\nij\a");
  EXPECT_EQ(sink.told, "abcdefgh|ij");
  // The screen is the same as without a sink.
  EXPECT_EQ(WindowRows(console), (std::vector<std::string>{"abcdef", "gh", "ij"}));
  EXPECT_EQ(keys.bells, 1);
}

TEST_F(ConsoleSinkTest, TheEchoOfAnEntryIsToldAsWrittenText) {
  WriteText(console, "Enter X ");
  keys.Type("12\r");
  EXPECT_EQ(ReadLine(console), "12");
  EXPECT_EQ(sink.told, "Enter X 12|");
}

TEST_F(ConsoleSinkTest, ClearingSettingTheWindowAndMovingTheCursorLeaveTheLine) {
  WriteText(console, "a");
  ClearWindow(console);
  WriteText(console, "b");
  SetWindow(console, 2, 2, 20, 10);
  WriteText(console, "c");
  MoveCursor(console, 3, 3);
  WriteText(console, "d");
  // A move outside the window moves nothing.
  MoveCursor(console, 40, 3);
  EXPECT_EQ(sink.told, "a~b~c~d");
}

TEST_F(ConsoleSinkTest, NothingIsToldWhileATitleIsDrawn) {
  console.drawingTitle = true;
  MoveCursor(console, 1, 2);
  WriteText(console, " ║ title\r\n");
  console.drawingTitle = false;
  WriteText(console, "x");
  EXPECT_EQ(sink.told, "x");
  EXPECT_EQ(RowText(ScreenOf(console), 2), " ║ title");
}

TEST_F(ConsoleSinkTest, CtrlBreakIsToldAsItsEcho) {
  WriteText(console, "Enter X ");
  keys.Type("1\x03");
  EXPECT_THROW(ReadLine(console), ProgramEnded);
  EXPECT_EQ(sink.told, "Enter X 1^C|");
}

}  // namespace
}  // namespace korvo
