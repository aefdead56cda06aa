#include "common/console/console.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/ending/ending.h"

namespace korvo {
namespace {

ConsoleTextSink* DialogueSink(const Console& console) {
  return console.drawingTitle ? nullptr : console.textSink;
}

void TellLeaveLine(const Console& console) {
  if (ConsoleTextSink* sink = DialogueSink(console)) sink->LeaveLine();
}

// Stores the scrolled rectangle's rows in their screen order again.
void StraightenRows(Screen& screen) {
  if (screen.scrolled == 0) return;
  const Rect& r = screen.scrolling;
  std::array<std::array<Cell, kScreenColumns>, kScreenRows> shown;
  for (int row = r.top; row <= r.bottom; ++row) {
    for (int column = r.left; column <= r.right; ++column) shown[row - 1][column - 1] = screen.At(column, row);
  }
  screen.scrolled = 0;
  for (int row = r.top; row <= r.bottom; ++row) {
    for (int column = r.left; column <= r.right; ++column) screen.cells[row - 1][column - 1] = shown[row - 1][column - 1];
  }
}

// A character in the current colours.
Cell CellOf(const Console& console, char32_t character) { return Cell{character, console.textColor, console.background}; }

// A row of the window is stored in one piece, as only the window's rows are ever turned.
void Blank(Console& console, int row) {
  const Rect& w = console.window;
  Cell* const stored = console.screen.cells[console.screen.StoredRow(w.left, row) - 1].data();
  const Cell blank = CellOf(console, U' ');
  if (!(console.blanks[0] == blank)) console.blanks.fill(blank);
  std::copy(console.blanks.begin(), console.blanks.begin() + (w.right - w.left + 1), stored + w.left - 1);
}

// The window's rows turn round by one, and the row that comes in at the bottom is blanked.
void ScrollWindow(Console& console) {
  Screen& screen = console.screen;
  const Rect& w = console.window;
  if (!(screen.scrolling == w)) {
    StraightenRows(screen);
    screen.scrolling = w;
  }
  const int height = w.bottom - w.top + 1;
  screen.scrolled = screen.scrolled + 1 == height ? 0 : screen.scrolled + 1;
  Blank(console, w.bottom);
}

void LineFeed(Console& console) {
  if (console.screen.cursorRow < console.window.bottom) {
    ++console.screen.cursorRow;
  } else {
    ScrollWindow(console);
  }
}

void PutCharacter(Console& console, char32_t character) {
  if (ConsoleTextSink* sink = DialogueSink(console)) sink->Put(character);
  Screen& s = console.screen;
  s.At(s.cursorColumn, s.cursorRow) = CellOf(console, character);
  if (s.cursorColumn < console.window.right) {
    ++s.cursorColumn;
    return;
  }
  s.cursorColumn = console.window.left;
  LineFeed(console);
}

bool IsPlainCharacter(char c) { return c >= 32 && c < 127; }

// How many characters at the start of the text are printable ASCII: eight at a time where
// they all are (a byte below 32 or above 126 sets the top bit of its lane in one of the two
// tests, after Anderson's "Bit Twiddling Hacks"), then one by one.
bool AreEightPlain(const char* at) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kTops = 0x8080808080808080ULL;
  std::uint64_t lanes = 0;
  std::memcpy(&lanes, at, sizeof lanes);
  const std::uint64_t below = (lanes - kOnes * 32) & ~lanes;
  const std::uint64_t above = (lanes + kOnes * (127 - 126)) | lanes;
  return ((below | above) & kTops) == 0;
}

std::size_t PlainRunLength(std::string_view text) {
  std::size_t count = 0;
  for (; count + 8 <= text.size(); count += 8) {
    if (!AreEightPlain(text.data() + count)) break;
  }
  // The last few after whole blocks of eight: the eight that end the text, looked at again.
  if (count < text.size() && count >= 8 && count + 8 > text.size() && AreEightPlain(text.data() + text.size() - 8)) {
    return text.size();
  }
  while (count < text.size() && IsPlainCharacter(text[count])) ++count;
  return count;
}

// The first `count` characters of the text, printable ASCII all, put from the cursor on;
// they fit on its row.
void PutCells(Console& console, std::string_view text, std::size_t count) {
  Screen& s = console.screen;
  // The colours taken once, as the bits of a cell without its character: the cells lie in
  // the console, so a store could change them. A cell is then one store of its eight bytes.
  static_assert(sizeof(Cell) == sizeof(std::uint64_t) && offsetof(Cell, character) == 0);
  const auto colors = std::bit_cast<std::uint64_t>(CellOf(console, U'\0'));
  constexpr int kCharacterShift = std::endian::native == std::endian::little ? 0 : 32;
  Cell* const cells = &s.At(s.cursorColumn, s.cursorRow);
  auto put = [&](std::size_t i) {
    const std::uint64_t bits = colors | std::uint64_t{static_cast<unsigned char>(text[i])} << kCharacterShift;
    std::memcpy(static_cast<void*>(cells + i), &bits, sizeof bits);
  };
  // Four at a time, as the compiler does not unroll the loop itself.
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    put(i);
    put(i + 1);
    put(i + 2);
    put(i + 3);
  }
  for (; i < count; ++i) put(i);
}

std::size_t PutPlainCharacters(Console& console, std::string_view text) {
  Screen& s = console.screen;
  const auto room = static_cast<std::size_t>(console.window.right - s.cursorColumn + 1);
  const std::size_t count = PlainRunLength(text.substr(0, std::min(text.size(), room)));
  PutCells(console, text, count);
  if (count < room) {
    s.cursorColumn += static_cast<int>(count);
  } else {
    s.cursorColumn = console.window.left;
    LineFeed(console);
  }
  return count;
}

void WriteCharacter(Console& console, char32_t character) {
  switch (character) {
    case U'\a': console.backEnd->Beep(); break;
    case U'\r': console.screen.cursorColumn = console.window.left; break;
    case U'\n':
      if (ConsoleTextSink* sink = DialogueSink(console)) sink->LineFeed();
      LineFeed(console);
      break;
    default: PutCharacter(console, character);
  }
}

// Decodes one UTF-8 sequence at text[i], advancing i; a malformed byte stands for itself.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (extra == 0 || i + extra > text.size()) return lead;
  char32_t code = lead & (0x3F >> extra);
  for (; extra > 0; --extra) {
    code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return code;
}

// Ctrl+Break takes effect at the next keyboard read or screen write.
void CheckBreak(Console& console) {
  if (console.backEnd->TakeBreak()) EndByBreak(console);
}

void EraseLastCharacter(Console& console) {
  Screen& s = console.screen;
  if (s.cursorColumn > console.window.left) {
    --s.cursorColumn;
  } else if (s.cursorRow > console.window.top) {
    --s.cursorRow;
    s.cursorColumn = console.window.right;
  }
  s.At(s.cursorColumn, s.cursorRow) = CellOf(console, U' ');
}

// Long work stays visible: the items pass on the screen, though never one show an item.
void ShowIfDue(Console& console) {
  console.writesSinceClock = 0;
  if (console.clock() - console.lastShown >= kShowInterval) ShowScreen(console);
}

void GoToNextLine(Console& console) {
  console.screen.cursorColumn = console.window.left;
  if (ConsoleTextSink* sink = DialogueSink(console)) sink->LineFeed();
  LineFeed(console);
}

void CountWrite(Console& console) {
  if (++console.writesSinceClock >= kWritesPerClockReading) ShowIfDue(console);
}

bool IsPrintable(const Key& key) {
  return key.kind == Key::Character && key.character >= 32 && key.character < 127;
}

}  // namespace

void SetTextBackground(Console& console, int color) {
  console.background = static_cast<std::int16_t>(color == kTerminalColor ? color : color & 7);
}

void SetTextColor(Console& console, int color) {
  console.textColor = static_cast<std::int16_t>(color == kTerminalColor ? color : color & 15);
}

void ClearWindow(Console& console) {
  CheckBreak(console);
  for (int row = console.window.top; row <= console.window.bottom; ++row) Blank(console, row);
  console.screen.cursorColumn = console.window.left;
  console.screen.cursorRow = console.window.top;
  TellLeaveLine(console);
}

void MoveCursor(Console& console, int column, int row) {
  const Rect& w = console.window;
  const int screenColumn = w.left + column - 1;
  const int screenRow = w.top + row - 1;
  if (column < 1 || row < 1 || screenColumn > w.right || screenRow > w.bottom) return;
  console.screen.cursorColumn = screenColumn;
  console.screen.cursorRow = screenRow;
  TellLeaveLine(console);
}

int WindowColumn(const Console& console) { return console.screen.cursorColumn - console.window.left + 1; }

int WindowRow(const Console& console) { return console.screen.cursorRow - console.window.top + 1; }

void SetWindow(Console& console, int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kScreenColumns || bottom > kScreenRows || left > right ||
      top > bottom) {
    return;
  }
  StraightenRows(console.screen);
  console.window = Rect{left, top, right, bottom};
  console.screen.cursorColumn = left;
  console.screen.cursorRow = top;
  TellLeaveLine(console);
}

// A transcript is told every character: the one pass over a run is for the screen alone.
void WriteText(Console& console, std::string_view text) {
  CheckBreak(console);
  const bool screenOnly = DialogueSink(console) == nullptr;
  for (std::size_t i = 0; i < text.size();) {
    if (screenOnly && IsPlainCharacter(text[i])) {
      i += PutPlainCharacters(console, text.substr(i));
    } else {
      WriteCharacter(console, NextCodePoint(text, i));
    }
  }
  CountWrite(console);
}

// As WriteText(console, "\r\n"), without the decoding.
void EndLine(Console& console) {
  CheckBreak(console);
  GoToNextLine(console);
  CountWrite(console);
}

// Printable ASCII that fits on the cursor's row, as the echo of an item does, is put in one
// pass and the line ended after one look for Ctrl+Break; anything else goes the way of
// WriteText and EndLine. Counted as the two writes it stands for, so that long work is
// shown as often either way.
void WriteLine(Console& console, std::string_view text) {
  const auto room = static_cast<std::size_t>(console.window.right - console.screen.cursorColumn + 1);
  if (DialogueSink(console) != nullptr || text.size() >= room || PlainRunLength(text) != text.size()) {
    WriteText(console, text);
    EndLine(console);
    return;
  }
  CheckBreak(console);
  PutCells(console, text, text.size());
  GoToNextLine(console);
  ++console.writesSinceClock;
  CountWrite(console);
}

std::string ReadLine(Console& console) {
  if (console.beforeKeyWait) console.beforeKeyWait();
  std::string line;
  for (;;) {
    CheckBreak(console);
    // Keys typed ahead are taken as fast as they come, shown as long work is.
    if (console.backEnd->KeyWaiting()) {
      ShowIfDue(console);
    } else {
      ShowScreen(console);
    }
    const Key key = console.backEnd->ReadKey();
    if (key.kind == Key::Break) EndByBreak(console);
    if (key.kind == Key::Enter) break;
    if (IsPrintable(key) && line.size() < kLineLimit) {
      line.push_back(static_cast<char>(key.character));
      PutCharacter(console, key.character);
    } else if (key.kind == Key::Backspace && !line.empty()) {
      line.pop_back();
      EraseLastCharacter(console);
    } else if (key.kind == Key::Escape) {
      for (; !line.empty(); line.pop_back()) EraseLastCharacter(console);
    }
  }
  EndLine(console);
  return line;
}

[[noreturn]] void EndByBreak(Console& console) {
  console.backEnd->DiscardKeys();
  for (char32_t c : U"^C\r\n") {
    if (c != 0) WriteCharacter(console, c);
  }
  ShowScreen(console);
  EndProgram(Failure::Break);
}

void ShowScreen(Console& console) {
  console.backEnd->Show(console.screen);
  console.lastShown = console.clock();
  console.writesSinceClock = 0;
}

}  // namespace korvo
