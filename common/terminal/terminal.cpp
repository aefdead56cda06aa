// The wide-character interface of ncursesw.
#define NCURSES_WIDECHAR 1

#include "common/terminal/terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <bitset>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>

#include <curses.h>

#include "common/system/ending.h"
#include "common/terminal/key_map.h"
#include "common/system/signal_notes.h"
#include "common/system/shown_text.h"

namespace korvo {
namespace {

// How long one wait for a key lasts before the notes of the signal handlers are looked at.
constexpr int kKeyPollMilliseconds = 50;
constexpr int kEscapeDelayMilliseconds = 25;

bool IsUtf8Locale() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

// The frame and every prompt would collapse onto one line.
bool CanPositionTheCursor() {
  const char* cursorAddress = tigetstr("cup");
  return cursorAddress != nullptr && cursorAddress != reinterpret_cast<const char*>(-1);
}

// PC colour numbers 0 to 7 in curses' numbering; the bright ones 8 to 15 are these plus
// eight on a terminal of 16 colours.
constexpr short kCursesColors[] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The start colours of the PC's screen, which stand for the terminal's own colours where
// the terminal has no pairs to spare for them.
constexpr int kPcStartText = 7;
constexpr int kPcStartBackground = 0;

struct Palette {
  enum Depth { Monochrome, EightColors, SixteenColors };
  Depth depth = Monochrome;
  // Pairs with the terminal's own colours (use_default_colors) beside the PC colours; pair 0
  // is then the terminal's text on the terminal's background.
  bool terminalColors = false;
  // On a terminal with just enough pairs for the PC combinations (64, the Linux console),
  // pair 0 has to serve too: it is fixed as light gray on black.
  bool sharesPairZero = false;
};

constexpr int kLightGrayOnBlack = 7;  // the combination index of text colour 7 on background 0

int TextColors(const Palette& palette) { return palette.depth == Palette::SixteenColors ? 16 : 8; }

// A cell's colours as the palette can show them.
int ShownText(const Palette& palette, int textColor) {
  if (textColor == kTerminalColor) return palette.terminalColors ? kTerminalColor : kPcStartText;
  return textColor % TextColors(palette);
}

int ShownBackground(const Palette& palette, int background) {
  if (background == kTerminalColor) return palette.terminalColors ? kTerminalColor : kPcStartBackground;
  return background;
}

short PairOf(const Palette& palette, int textColor, int background) {
  const int text = ShownText(palette, textColor);
  const int back = ShownBackground(palette, background);
  if (palette.terminalColors) return static_cast<short>((back + 1) * (TextColors(palette) + 1) + text + 1);
  const int index = back * TextColors(palette) + text;
  if (!palette.sharesPairZero) return static_cast<short>(index + 1);
  if (index == kLightGrayOnBlack) return 0;
  return static_cast<short>(index == 0 ? kLightGrayOnBlack : index);
}

// -1 is the terminal's own colour to use_default_colors.
short CursesTextColor(const Palette& palette, int text) {
  if (text == kTerminalColor) return -1;
  const short base = kCursesColors[text & 7];
  return palette.depth == Palette::SixteenColors && text >= 8 ? base + 8 : base;
}

short CursesBackground(int background) { return background == kTerminalColor ? -1 : kCursesColors[background]; }

// Without colours the palette is monochrome, which shows the bright colours by bold.
Palette SetUpColors(bool colorsRefused) {
  Palette palette;
  if (colorsRefused || !has_colors() || start_color() == ERR) return palette;
  palette.depth = COLORS >= 16 && COLOR_PAIRS > 16 * 8 ? Palette::SixteenColors : Palette::EightColors;
  const int combinations = TextColors(palette) * 8;
  const int withTerminalColors = (TextColors(palette) + 1) * 9;
  if (COLOR_PAIRS >= withTerminalColors && use_default_colors() == OK) {
    palette.terminalColors = true;
  } else if (COLOR_PAIRS < combinations) {
    return Palette{};
  } else if (COLOR_PAIRS == combinations) {
    palette.sharesPairZero = true;
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  }
  return palette;
}

// Without a UTF-8 locale the box characters come from the terminal's line-drawing set,
// which has single lines only.
chtype LineDrawingOf(char32_t character) {
  switch (character) {
    case U'═': case U'─': return ACS_HLINE;
    case U'║': case U'│': return ACS_VLINE;
    case U'╔': case U'┌': return ACS_ULCORNER;
    case U'╗': case U'┐': return ACS_URCORNER;
    case U'╚': case U'└': return ACS_LLCORNER;
    case U'╝': case U'┘': return ACS_LRCORNER;
    case U'┬': return ACS_TTEE;
    case U'┴': return ACS_BTEE;
    case U'├': return ACS_LTEE;
    case U'┤': return ACS_RTEE;
    case U'┼': return ACS_PLUS;
    default: return 0;
  }
}

// A character of one column, as the terminal's own character set shows it.
wchar_t DisplayableCharacter(char32_t character, bool utf8) {
  const auto wide = static_cast<wchar_t>(character);
  if (!IsShownCharacter(character, utf8 ? ShownCharacters::kUtf8 : ShownCharacters::kPlainAscii)) return L'?';
  return !utf8 || wcwidth(wide) == 1 ? wide : L'?';
}

bool ScreenFits() { return COLS >= kScreenColumns && LINES >= kScreenRows; }

}  // namespace

struct CursesState {
  SCREEN* terminal = nullptr;
  bool utf8 = false;
  Palette palette;
  // A pair is made when a cell first shows it: a program shows a handful of the 153, and
  // making them all cost a good part of the start-up.
  std::bitset<256> pairsMade;
  Screen shown;
  bool shownWhole = false;  // the window holds `shown` as drawn, not the size message
};

namespace {

short PairMadeFor(CursesState& curses, const Cell& cell) {
  const Palette& palette = curses.palette;
  if (palette.depth == Palette::Monochrome) return 0;
  const int text = ShownText(palette, cell.textColor);
  const int background = ShownBackground(palette, cell.background);
  const short pair = PairOf(palette, text, background);
  if (pair != 0 && !curses.pairsMade[static_cast<std::size_t>(pair)]) {
    init_pair(pair, CursesTextColor(palette, text), CursesBackground(background));
    curses.pairsMade.set(static_cast<std::size_t>(pair));
  }
  return pair;
}

void DrawCell(CursesState& curses, int column, int row, const Cell& cell) {
  const bool boldForBright = cell.textColor >= 8 && curses.palette.depth != Palette::SixteenColors;
  const attr_t attributes = boldForBright ? A_BOLD : A_NORMAL;
  const short pair = PairMadeFor(curses, cell);
  if (!curses.utf8) {
    if (const chtype line = LineDrawingOf(cell.character); line != 0) {
      mvwaddch(stdscr, row - 1, column - 1, line | attributes | COLOR_PAIR(pair));
      return;
    }
  }
  const wchar_t text[] = {DisplayableCharacter(cell.character, curses.utf8), L'\0'};
  cchar_t shown{};
  setcchar(&shown, text, attributes, pair, nullptr);
  // The bottom-right cell reports an error, as the cursor cannot move past it; it is drawn.
  mvwadd_wch(stdscr, row - 1, column - 1, &shown);
}

// A row in one call: ncurses puts a cell of its own in a few dozen instructions where a cell
// added through the cursor takes hundreds, and the title screen is two thousand of them. The
// terminal's line-drawing set is no wide character, so without UTF-8 a row goes cell by cell.
void DrawRow(CursesState& curses, int row, const Screen& screen) {
  if (!curses.utf8) {
    for (int column = 1; column <= kScreenColumns; ++column) DrawCell(curses, column, row, screen.At(column, row));
    return;
  }
  std::array<cchar_t, kScreenColumns> cells{};
  for (int column = 1; column <= kScreenColumns; ++column) {
    const Cell& cell = screen.At(column, row);
    // A row is mostly runs of one cell (blanks, a frame line), each formed once.
    if (column > 1 && cell == screen.At(column - 1, row)) {
      cells[column - 1] = cells[column - 2];
      continue;
    }
    const bool boldForBright = cell.textColor >= 8 && curses.palette.depth != Palette::SixteenColors;
    const wchar_t text[] = {DisplayableCharacter(cell.character, true), L'\0'};
    setcchar(&cells[column - 1], text, boldForBright ? A_BOLD : A_NORMAL, PairMadeFor(curses, cell), nullptr);
  }
  mvwadd_wchnstr(stdscr, row - 1, 0, cells.data(), kScreenColumns);
}

bool RowChanged(const Screen& screen, const Screen& shown, int row) {
  for (int column = 1; column <= kScreenColumns; ++column) {
    if (!(screen.At(column, row) == shown.At(column, row))) return true;
  }
  return false;
}

void DrawSizeMessage() {
  const std::string message = "This program needs a screen of " + std::to_string(kScreenColumns) + "x" +
                              std::to_string(kScreenRows) + " characters.\nThe screen is now " +
                              std::to_string(COLS) + "x" + std::to_string(LINES) +
                              ".\nEnlarge it, or press Ctrl+C to end.";
  mvwaddstr(stdscr, 0, 0, message.c_str());
}

// Redrawing every cell costs little: wrefresh sends only what differs from the terminal.
void Draw(CursesState& curses) {
  werase(stdscr);
  if (!ScreenFits()) {
    DrawSizeMessage();
  } else {
    for (int row = 1; row <= kScreenRows; ++row) DrawRow(curses, row, curses.shown);
    wmove(stdscr, curses.shown.cursorRow - 1, curses.shown.cursorColumn - 1);
  }
  wrefresh(stdscr);
}

// A show at every key and during long work: only the rows that changed are drawn again.
void DrawChanges(CursesState& curses, const Screen& screen) {
  for (int row = 1; row <= kScreenRows; ++row) {
    if (RowChanged(screen, curses.shown, row)) DrawRow(curses, row, screen);
  }
  curses.shown = screen;
  wmove(stdscr, screen.cursorRow - 1, screen.cursorColumn - 1);
  wrefresh(stdscr);
}

// A wait without a key: a terminal that has gone away ends the program instead of being
// read from in an endless loop.
void CheckKeyboard() {
  pollfd keyboard{STDIN_FILENO, POLLIN, 0};
  if (poll(&keyboard, 1, 0) > 0 && (keyboard.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    EndProgram(Failure::TerminalUnusable, "the terminal has gone away");
  }
}

SCREEN* StartCurses(const std::string& type) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    EndProgram(Failure::TerminalUnusable, "standard input and output must be a terminal");
  }
  if (type.empty()) EndProgram(Failure::TerminalUnusable, "TERM is not set");
  // The size the terminal reports, not LINES or COLUMNS left in the environment.
  use_tioctl(TRUE);
  SCREEN* terminal = newterm(type.c_str(), stdout, stdin);
  if (terminal == nullptr) {
    EndProgram(Failure::TerminalUnusable,
               std::string("the terminal type \"") + type + "\" is unknown");
  }
  if (!CanPositionTheCursor()) {
    endwin();
    delscreen(terminal);
    EndProgram(Failure::TerminalUnusable, std::string("the terminal type \"") + type + "\" cannot position the cursor");
  }
  return terminal;
}

}  // namespace

CursesBackEnd::CursesBackEnd(const CursesOptions& options) : curses_(std::make_unique<CursesState>()) {
  curses_->utf8 = IsUtf8Locale();
  curses_->terminal = StartCurses(options.terminalType);
  if (!options.escapeDelayGiven) set_escdelay(kEscapeDelayMilliseconds);
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  wtimeout(stdscr, kKeyPollMilliseconds);
  curs_set(1);
  curses_->palette = SetUpColors(options.colorsRefused);
}

CursesBackEnd::~CursesBackEnd() {
  endwin();
  delscreen(curses_->terminal);
}

void CursesBackEnd::Show(const Screen& screen) {
  CheckFatalSignalNote();
  ShowLast(screen);
}

void CursesBackEnd::ShowLast(const Screen& screen) {
  if (curses_->shownWhole && ScreenFits()) {
    DrawChanges(*curses_, screen);
    return;
  }
  curses_->shown = screen;
  Draw(*curses_);
  curses_->shownWhole = ScreenFits();
}

void CursesBackEnd::Beep() { beep(); }

bool CursesBackEnd::TakeBreak() { return TakeBreakNote(); }

void CursesBackEnd::DiscardKeys() { flushinp(); }

// ncurses takes the bytes of the keyboard one at a time as it reads a key, so what it has not
// taken is still waiting on the terminal.
bool CursesBackEnd::KeyWaiting() {
  pollfd keyboard{STDIN_FILENO, POLLIN, 0};
  return poll(&keyboard, 1, 0) > 0 && (keyboard.revents & POLLIN) != 0;
}

Key CursesBackEnd::ReadKey() {
  for (;;) {
    CheckFatalSignalNote();
    if (TakeBreak()) return Key{Key::Break, 0};
    wint_t code = 0;
    const int status = wget_wch(stdscr, &code);
    if (status == ERR) {
      CheckKeyboard();
      continue;
    }
    if (status == KEY_CODE_YES && code == KEY_RESIZE) {
      clearok(curscr, TRUE);
      Draw(*curses_);
      curses_->shownWhole = ScreenFits();
      continue;
    }
    const std::optional<Key> key = KeyOfTerminalInput(status == KEY_CODE_YES, code);
    // Keys are ignored while the screen is too small to show what they would do.
    if (key && (key->kind == Key::Break || ScreenFits())) return *key;
  }
}

}  // namespace korvo
