#include "common/console/console.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/system/ending.h"
#include "common/console/plain_text.h"
#include "common/system/shown_text.h"
#include "common/system/utf8.h"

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
    for (int column = r.left; column <= r.right; ++column) shown[row - 1][column - 1] = screen.Stored(column, row);
  }
  screen.scrolled = 0;
  for (int row = r.top; row <= r.bottom; ++row) {
    for (int column = r.left; column <= r.right; ++column) screen.cells[row - 1][column - 1] = shown[row - 1][column - 1];
  }
}

// A character in the current colours.
Cell CellOf(const Console& console, char32_t character) { return Cell{character, console.textColor, console.background}; }

// A row of the window is stored in one piece, as only the window's rows are ever turned.
void BlankRow(Screen& screen, const Rect& w, int row, const std::array<Cell, kScreenColumns>& blanks) {
  Cell* const stored = screen.cells[screen.StoredRow(w.left, row) - 1].data();
  std::copy(blanks.begin(), blanks.begin() + (w.right - w.left + 1), stored + w.left - 1);
}

// The window's rows turn round by `times`, and the rows that come in at the bottom are blanked.
void ScrollRows(Screen& screen, const Rect& w, int times, const std::array<Cell, kScreenColumns>& blanks) {
  if (!(screen.scrolling == w)) {
    StraightenRows(screen);
    screen.scrolling = w;
  }
  const int height = w.bottom - w.top + 1;
  screen.scrolled = (screen.scrolled + times) % height;
  for (int row = w.bottom - std::min(times, height) + 1; row <= w.bottom; ++row) BlankRow(screen, w, row, blanks);
}

// Blanks in the current colours, kept from blank to blank.
const std::array<Cell, kScreenColumns>& BlanksOf(Console& console) {
  const Cell blank = CellOf(console, U' ');
  if (!(console.blanks[0] == blank)) console.blanks.fill(blank);
  return console.blanks;
}

void Blank(Console& console, int row) { BlankRow(console.screen, console.window, row, BlanksOf(console)); }

void ScrollWindow(Console& console) { ScrollRows(console.screen, console.window, 1, BlanksOf(console)); }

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
  s.Stored(s.cursorColumn, s.cursorRow) = CellOf(console, character);
  if (s.cursorColumn < console.window.right) {
    ++s.cursorColumn;
    return;
  }
  s.cursorColumn = console.window.left;
  LineFeed(console);
}

// The first `count` characters of the text, printable ASCII all, put from (column, row) on in
// the colours of `blank`; they fit on the row, and the window's rows are each stored in one
// piece.
void PutPlainCells(Screen& s, int column, int row, Cell blank, const char* text, std::size_t count) {
  // The colours taken once, as the bits of a cell without its character: the cells lie in
  // the console, so a store could change them. A cell is then one store of its eight bytes.
  static_assert(sizeof(Cell) == sizeof(std::uint64_t) && offsetof(Cell, character) == 0);
  blank.character = U'\0';
  const auto colors = std::bit_cast<std::uint64_t>(blank);
  constexpr int kCharacterShift = std::endian::native == std::endian::little ? 0 : 32;
  Cell* const cells = &s.Stored(column, row);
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

void PutCells(Console& console, std::string_view text, std::size_t count) {
  Screen& s = console.screen;
  PutPlainCells(s, s.cursorColumn, s.cursorRow, CellOf(console, U' '), text.data(), count);
}

std::size_t PutPlainCharacters(Console& console, std::string_view text) {
  Screen& s = console.screen;
  const auto room = static_cast<std::size_t>(console.window.right - s.cursorColumn + 1);
  const std::size_t count = kernel::PlainRunLength(text.substr(0, std::min(text.size(), room)));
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
  s.Stored(s.cursorColumn, s.cursorRow) = CellOf(console, U' ');
}

// Long work stays visible: the items pass on the screen, though never one show an item.
// True when it showed the screen.
bool ShowIfDue(Console& console) {
  console.writesSinceClock = 0;
  if (console.clock() - console.lastShown < kShowInterval) return false;
  ShowScreen(console);
  return true;
}

void GoToNextLine(Console& console) {
  console.screen.cursorColumn = console.window.left;
  if (ConsoleTextSink* sink = DialogueSink(console)) sink->LineFeed();
  LineFeed(console);
}

void CountWrite(Console& console) {
  if (++console.writesSinceClock >= kWritesPerClockReading) ShowIfDue(console);
}

// The lines in the order they were written, each put and ended as WriteLine did without them;
// the lines scrolled out only turn the rows.
void PutPendingLinesNow(Console& console) {
  PendingLines& lines = console.pending;
  const int scrolledOut = lines.scrolledOut;
  const int count = lines.count;
  lines.count = 0;
  lines.scrolledOut = 0;
  Screen& screen = console.screen;
  const Rect& w = lines.window;
  const Cell blank{U' ', lines.textColor, lines.background};
  std::array<Cell, kScreenColumns> blanks;
  blanks.fill(blank);
  int column = lines.column;
  int row = lines.row;
  auto endLines = [&](int ended) {
    const int down = std::min(ended, w.bottom - row);
    row += down;
    if (ended > down) ScrollRows(screen, w, ended - down, blanks);
    column = w.left;
  };
  if (scrolledOut > 0) endLines(scrolledOut);
  std::array<char, kScreenColumns> text;
  for (int i = 0; i < count; ++i) {
    const int slot = (lines.first + i) % kScreenRows;
    if (lines.lengths[slot] == PendingLines::kKeptLine) {
      const std::size_t length = lines.keeper->WriteText(lines.keptLines[slot], text);
      PutPlainCells(screen, column, row, blank, text.data(), length);
    } else {
      PutPlainCells(screen, column, row, blank, lines.texts[slot].data(), lines.lengths[slot]);
    }
    endLines(1);
  }
}

// The ring's slot for a line of long work's echo, kept and not put into cells: most scroll
// out of the window before the screen is next looked at, and are then never put at all.
// Lines kept in another window or colours are put first. Inlined in both kinds of line, as
// a call on every line costs a tenth of the echo.
[[gnu::always_inline]] inline int TakePendingSlot(Console& console) {
  PendingLines& pending = console.pending;
  const Rect& w = console.window;
  if (pending.Any() && (!(pending.window == w) || pending.textColor != console.textColor ||
                        pending.background != console.background)) {
    PutPendingLinesNow(console);
  }
  if (!pending.Any()) {
    pending.window = w;
    pending.textColor = console.textColor;
    pending.background = console.background;
    pending.column = console.screen.cursorColumn;
    pending.row = console.screen.cursorRow;
    pending.first = 0;
  }
  return (pending.first + pending.count) % kScreenRows;
}

// The line just kept in its slot is ended.
[[gnu::always_inline]] inline void EndPendingLine(Console& console) {
  Screen& s = console.screen;
  PendingLines& pending = console.pending;
  const Rect& w = console.window;
  ++pending.count;
  if (pending.count > w.bottom - w.top) {
    pending.first = (pending.first + 1) % kScreenRows;
    --pending.count;
    ++pending.scrolledOut;
  }
  s.cursorColumn = w.left;
  if (s.cursorRow < w.bottom) ++s.cursorRow;
}

void KeepPendingLine(Console& console, std::string_view text) {
  PendingLines& pending = console.pending;
  const int slot = TakePendingSlot(console);
  std::memcpy(pending.texts[slot].data(), text.data(), text.size());
  pending.lengths[slot] = static_cast<std::uint8_t>(text.size());
  EndPendingLine(console);
}

void KeepKeptLine(Console& console, KeptLineText& keeper, std::uint32_t line) {
  PendingLines& pending = console.pending;
  if (pending.Any() && pending.keeper != &keeper) PutPendingLinesNow(console);
  const int slot = TakePendingSlot(console);
  pending.keeper = &keeper;
  pending.keptLines[slot] = line;
  pending.lengths[slot] = PendingLines::kKeptLine;
  EndPendingLine(console);
}

bool IsPrintable(const Key& key) {
  return key.kind == Key::Character && IsPrintableAscii(key.character);
}

// A byte that begins no whole UTF-8 character stands for itself, as text of an 8-bit code
// page would show it; the bytes after it are read afresh. The bytes taken.
std::size_t WriteDecodedCharacter(Console& console, std::string_view text, std::size_t at) {
  const Utf8Character character = DecodeUtf8(text, at);
  if (character.length == 0) {
    WriteCharacter(console, static_cast<unsigned char>(text[at]));
    return 1;
  }
  WriteCharacter(console, character.code);
  return character.length;
}

}  // namespace

void SetTextBackground(Console& console, int color) {
  console.background = static_cast<std::int16_t>(color == kTerminalColor ? color : color & 7);
}

void SetTextColor(Console& console, int color) {
  console.textColor = static_cast<std::int16_t>(color == kTerminalColor ? color : color & 15);
}

void ClearWindow(Console& console) {
  PutKeptLines(console);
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
  PutKeptLines(console);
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
  PutKeptLines(console);
  CheckBreak(console);
  const bool screenOnly = DialogueSink(console) == nullptr;
  for (std::size_t i = 0; i < text.size();) {
    if (screenOnly && IsPrintableAsciiByte(text[i])) {
      i += PutPlainCharacters(console, text.substr(i));
    } else {
      i += WriteDecodedCharacter(console, text, i);
    }
  }
  CountWrite(console);
}

// As WriteText(console, "\r\n"), without the decoding.
void EndLine(Console& console) {
  PutKeptLines(console);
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
  if (DialogueSink(console) != nullptr || text.size() >= room || kernel::PlainRunLength(text) != text.size()) {
    WriteText(console, text);
    EndLine(console);
    return;
  }
  CheckBreak(console);
  KeepPendingLine(console, text);
  ++console.writesSinceClock;
  CountWrite(console);
}

bool KeepsLineOf(const Console& console, std::size_t length) {
  const auto room = static_cast<std::size_t>(console.window.right - console.screen.cursorColumn + 1);
  return DialogueSink(console) == nullptr && length < room;
}

void WriteKeptLine(Console& console, KeptLineText& keeper, std::uint32_t line) {
  CheckBreak(console);
  KeepKeptLine(console, keeper, line);
  ++console.writesSinceClock;
  CountWrite(console);
}

void PutKeptLines(Console& console) {
  if (console.pending.Any()) PutPendingLinesNow(console);
}

const Screen& ScreenOf(Console& console) {
  PutKeptLines(console);
  return console.screen;
}

namespace {

// Before the first key of a wait: the pending lines put in, the wait told.
void StartKeyWait(Console& console) {
  PutKeptLines(console);
  if (console.beforeKeyWait) console.beforeKeyWait();
}

// The next key; the screen shown first when no key waits, and while keys typed ahead come as
// fast as they are taken, shown as long work is. `shown` tells whether it was.
Key NextKey(Console& console, bool& shown) {
  CheckBreak(console);
  if (console.backEnd->KeyWaiting()) {
    shown = ShowIfDue(console);
  } else {
    ShowScreen(console);
    shown = true;
  }
  const Key key = console.backEnd->ReadKey();
  if (key.kind == Key::Break) EndByBreak(console);
  return key;
}

}  // namespace

std::string ReadLine(Console& console) {
  StartKeyWait(console);
  std::string line;
  bool echoShown = true;
  for (;;) {
    bool shown = false;
    const Key key = NextKey(console, shown);
    echoShown = echoShown || shown;
    if (key.kind == Key::Enter) break;
    echoShown = false;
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
  // An answer pasted or typed ahead is shown whole before the work it starts, which may
  // write nothing for seconds.
  if (!echoShown) ShowScreen(console);
  return line;
}

Key ReadKeyWithoutEcho(Console& console) {
  StartKeyWait(console);
  bool shown = false;
  return NextKey(console, shown);
}

[[noreturn]] void EndByBreak(Console& console) {
  PutKeptLines(console);
  console.backEnd->DiscardKeys();
  for (char32_t c : U"^C\r\n") {
    if (c != 0) WriteCharacter(console, c);
  }
  ShowScreen(console);
  EndProgram(Failure::Break);
}

void ShowScreen(Console& console) {
  PutKeptLines(console);
  console.backEnd->Show(console.screen);
  console.lastShown = console.clock();
  console.writesSinceClock = 0;
}

}  // namespace korvo
