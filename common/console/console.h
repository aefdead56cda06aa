#pragma once
// The 80x25 text screen of the programs as a pure model: cells, the current window, the
// cursor and colours. A back end (the real terminal, or a script in the tests) only shows
// the model and delivers keys; every screen change goes through the operations below.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace korvo {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

// The colour the terminal itself shows text or background in, before a program sets one;
// the console and every cell start with it. The PC colours are 0 to 15 (text) and 0 to 7
// (background).
inline constexpr int kTerminalColor = -1;

// The PC colours the programs set, by their names in the PC's own palette.
namespace pc_color {
inline constexpr int kBlue = 1;
inline constexpr int kLightGray = 7;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;
}  // namespace pc_color

// Eight bytes, so that a cell is put with one store: every echoed line puts a few dozen.
struct Cell {
  char32_t character = U' ';
  std::int16_t textColor = kTerminalColor;
  std::int16_t background = kTerminalColor;
  bool operator==(const Cell&) const = default;
};

// A screen rectangle, inclusive, in screen positions counted from 1.
struct Rect {
  int left = 1;
  int top = 1;
  int right = kScreenColumns;
  int bottom = kScreenRows;
  bool operator==(const Rect&) const = default;
};

struct Screen {
  int cursorColumn = 1;  // screen position of the cursor
  int cursorRow = 1;

  // The cells as shown.
  const Cell& At(int column, int row) const { return Stored(column, row); }
  Cell& At(int column, int row) { return Stored(column, row); }

  // A scroll moves no cell: the part of each row inside the scrolling rectangle is stored
  // `scrolled` rows further down, the rows wrapping round within it.
  std::array<std::array<Cell, kScreenColumns>, kScreenRows> cells{};
  Rect scrolling;
  int scrolled = 0;

  const Cell& Stored(int column, int row) const { return cells[StoredRow(column, row) - 1][column - 1]; }
  Cell& Stored(int column, int row) { return cells[StoredRow(column, row) - 1][column - 1]; }
  int StoredRow(int column, int row) const {
    if (scrolled == 0 || column < scrolling.left || column > scrolling.right || row < scrolling.top ||
        row > scrolling.bottom) {
      return row;
    }
    const int height = scrolling.bottom - scrolling.top + 1;
    const int shifted = row - scrolling.top + scrolled;
    return scrolling.top + (shifted >= height ? shifted - height : shifted);
  }
};

// The text of lines of long work's echo that the console keeps without their text: the
// keeper numbered each line it handed over, and writes a line's text into the buffer when
// the line is first seen, the lines asked for in the order they were written. Most scroll
// out of the window before the screen is next looked at and are never asked for. A keeper
// puts its lines (PutKeptLines) before it goes.
class KeptLineText {
 public:
  virtual ~KeptLineText() = default;
  // The line's length; the text fits where it was written.
  virtual std::size_t WriteText(std::uint32_t line, std::span<char, kScreenColumns> buffer) = 0;
};

// Lines of long work's echo written and not yet put into cells. Of lines that follow one
// another with nothing else between, a line followed by a window's height less one is
// scrolled out of the window whatever the cursor's row: only its line feed remains to do.
struct PendingLines {
  static constexpr std::uint8_t kKeptLine = 0xFF;  // a length that marks a line of the keeper
  Rect window;
  std::int16_t textColor = 0;
  std::int16_t background = 0;
  int column = 1;  // where the cursor stood before the first line
  int row = 1;
  int scrolledOut = 0;  // the first lines, of which only the line feeds remain
  int first = 0;        // the lines still to be put, a ring
  int count = 0;
  std::array<std::uint8_t, kScreenRows> lengths{};
  std::array<std::array<char, kScreenColumns>, kScreenRows> texts{};
  KeptLineText* keeper = nullptr;  // of the kept lines among them
  std::array<std::uint32_t, kScreenRows> keptLines{};
  bool Any() const { return count != 0 || scrolledOut != 0; }
};

struct Key {
  enum Kind { Character, Enter, Backspace, Escape, Break };
  Kind kind = Character;
  char32_t character = 0;
  bool operator==(const Key&) const = default;
};

// The narrow interface of a back end.
class ConsoleBackEnd {
 public:
  virtual ~ConsoleBackEnd() = default;
  virtual void Show(const Screen& screen) = 0;
  // Blocks until a key is there. Shows nothing itself: the console shows the screen first.
  virtual Key ReadKey() = 0;
  virtual void Beep() = 0;
  // True once when Ctrl+Break was pressed (or SIGINT arrived) since the last call.
  virtual bool TakeBreak() = 0;
  virtual void DiscardKeys() = 0;
  // True when a key has been typed and not yet read: the program does not wait for it, so
  // the screen need not be shown before it is read (keys typed ahead, a paste).
  virtual bool KeyWaiting() { return false; }
};

// Told what is written in the dialogue as text, for a back end that cannot show the
// screen (a transcript). It sees the characters written or echoed and the line feeds the
// program writes, never the wrap at the window's edge, the title drawing, the colours, the
// bell or the erasing of an entry's editing keys.
class ConsoleTextSink {
 public:
  virtual ~ConsoleTextSink() = default;
  virtual void Put(char32_t character) = 0;
  virtual void LineFeed() = 0;
  // The window was cleared or set, or the cursor moved: what follows is not on the line
  // written so far.
  virtual void LeaveLine() = 0;
};

struct Console {
  using Clock = std::chrono::steady_clock;

  explicit Console(ConsoleBackEnd& device, ConsoleTextSink* sink = nullptr,
                   Clock::time_point (*clockOf)() = &Clock::now)
      : backEnd(&device), textSink(sink), clock(clockOf), lastShown(clockOf()) {}

  ConsoleBackEnd* backEnd;
  ConsoleTextSink* textSink;
  bool drawingTitle = false;  // the title drawing is screen only: the sink is not told
  // The screen as last put together: the pending lines are not in it yet.
  Screen screen;
  PendingLines pending;
  Rect window;
  // Of a cell's type, so that a cell is made of them as they are.
  std::int16_t textColor = kTerminalColor;
  std::int16_t background = kTerminalColor;

  // During long work the screen is shown about 30 times a second, the clock being read
  // only every few writes.
  Clock::time_point (*clock)();
  Clock::time_point lastShown;
  int writesSinceClock = 0;
  // Called before the program waits for a key: what is kept back until then goes out.
  std::function<void()> beforeKeyWait;
  // Blanks in the colours a row was last blanked in, copied where a row is blanked again: a
  // scroll at every line of long work blanks one.
  std::array<Cell, kScreenColumns> blanks{};
};
inline constexpr auto kShowInterval = std::chrono::milliseconds(33);
inline constexpr int kWritesPerClockReading = 32;

// The console operations of the programs. Positions are relative to the current window.
// A colour is a PC colour (a text colour is taken modulo 16, a background modulo 8) or
// kTerminalColour.
void SetTextBackground(Console& console, int color);
void SetTextColor(Console& console, int color);
void ClearWindow(Console& console);
void MoveCursor(Console& console, int column, int row);
// The cursor relative to the current window, as MoveCursor takes it.
int WindowColumn(const Console& console);
int WindowRow(const Console& console);
void SetWindow(Console& console, int left, int top, int right, int bottom);
// UTF-8 text; the bell (7), carriage return (13) and line feed (10) act as on a PC console.
void WriteText(Console& console, std::string_view text);
void EndLine(Console& console);
// WriteText and EndLine in one step, as a line of long work's echo is written.
void WriteLine(Console& console, std::string_view text);
// Whether a line of at most `length` characters would be kept by WriteKeptLine: it fits on
// the cursor's row, and no transcript is told the text.
bool KeepsLineOf(const Console& console, std::size_t length);
// WriteLine of the keeper's line numbered `line`, where KeepsLineOf said it is kept.
void WriteKeptLine(Console& console, KeptLineText& keeper, std::uint32_t line);
// The pending lines put into the screen's cells.
void PutKeptLines(Console& console);
// The screen as it is seen, the pending lines put in.
const Screen& ScreenOf(Console& console);
inline constexpr std::string_view kBell = "\a";

inline constexpr std::size_t kLineLimit = 126;
// One line from the keyboard with echo; Enter echoes a line end. Only printable ASCII is
// taken (IsPrintableAscii).
std::string ReadLine(Console& console);

// One key, not echoed, for a wait that takes keys rather than a line: the screen is shown
// first and Ctrl+Break ends the program, as at ReadLine.
Key ReadKeyWithoutEcho(Console& console);

// Ends the program as Ctrl+Break does: the keys waiting are discarded, "^C" is echoed, the
// line is ended and the screen shown, then the program unwinds with exit code 255.
[[noreturn]] void EndByBreak(Console& console);

// Shows the model; the back end keeps what it last showed.
void ShowScreen(Console& console);

}  // namespace korvo
