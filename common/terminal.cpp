// The wide-character interface of ncursesw.
#define NCURSES_WIDECHAR 1

#include "common/terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <optional>
#include <string>

#include <curses.h>

#include "common/datafile.h"
#include "common/ending.h"

namespace korvo {
namespace {

// Ctrl+C and the fatal signals only leave a note; the key loop acts on it, as nothing of
// ncurses may be called inside a signal handler.
std::atomic<int> gBreakPending{0};
std::atomic<int> gFatalSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGQUIT};

// How long one wait for a key lasts before the notes of the signal handlers are looked at.
constexpr int kKeyPollMilliseconds = 50;
constexpr int kEscapeDelayMilliseconds = 25;

// Unwinds from the key loop to RunOnTerminal, which restores the terminal and re-raises.
// Not a std::exception, so that nothing on the way mistakes it for a failure of its own.
struct FatalSignal {
  int number;
};

void NoteBreak(int) { gBreakPending.store(1); }

void NoteFatalSignal(int number) { gFatalSignal.store(number); }

void Catch(int number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(number, &action, nullptr);
}

// Set before newterm, so that ncurses leaves these signals to us. Ctrl+C is always caught,
// as it is the user's only way out of a repeat loop; a fatal signal that was ignored when
// the program started (nohup) stays ignored. SA_RESETHAND: a second one ends the program
// at once, should the first not be acted on.
void CatchSignals() {
  Catch(SIGINT, NoteBreak, 0);
  for (int number : kFatalSignals) {
    struct sigaction current {};
    sigaction(number, nullptr, &current);
    if (current.sa_handler != SIG_IGN) Catch(number, NoteFatalSignal, SA_RESETHAND);
  }
}

void CheckFatalSignal() {
  if (const int number = gFatalSignal.load(); number != 0) throw FatalSignal{number};
}

bool IsUtf8Locale() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

// PC colour numbers 0 to 7 in curses' numbering; the bright ones 8 to 15 are these plus
// eight on a terminal of 16 colours.
constexpr short kCursesColours[] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

struct Palette {
  enum Depth { Monochrome, EightColours, SixteenColours };
  Depth depth = Monochrome;
  // On a terminal with just enough pairs for every combination (64, the Linux console),
  // pair 0 has to serve too: it is fixed as light gray on black.
  bool sharesPairZero = false;
};

constexpr int kLightGrayOnBlack = 7;  // the combination index of text colour 7 on background 0

int CombinationCount(const Palette& palette) {
  return palette.depth == Palette::SixteenColours ? 16 * 8 : 8 * 8;
}

short PairOf(const Palette& palette, int textColor, int background) {
  const int index = palette.depth == Palette::SixteenColours ? background * 16 + textColor
                                                             : background * 8 + (textColor & 7);
  if (!palette.sharesPairZero) return static_cast<short>(index + 1);
  if (index == kLightGrayOnBlack) return 0;
  return static_cast<short>(index == 0 ? kLightGrayOnBlack : index);
}

short CursesTextColour(const Palette& palette, int textColor) {
  const short base = kCursesColours[textColor & 7];
  return palette.depth == Palette::SixteenColours && textColor >= 8 ? base + 8 : base;
}

Palette SetUpColours() {
  Palette palette;
  if (!has_colors() || start_color() == ERR) return palette;
  palette.depth = COLORS >= 16 && COLOR_PAIRS > 16 * 8 ? Palette::SixteenColours : Palette::EightColours;
  const int needed = CombinationCount(palette);
  if (COLOR_PAIRS < needed) return Palette{};
  if (COLOR_PAIRS == needed) {
    palette.sharesPairZero = true;
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  }
  const int textColours = palette.depth == Palette::SixteenColours ? 16 : 8;
  for (int background = 0; background < 8; ++background) {
    for (int textColor = 0; textColor < textColours; ++textColor) {
      const short pair = PairOf(palette, textColor, background);
      if (pair != 0) init_pair(pair, CursesTextColour(palette, textColor), kCursesColours[background]);
    }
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
    default: return 0;
  }
}

wchar_t DisplayableCharacter(char32_t character, bool utf8) {
  const auto wide = static_cast<wchar_t>(character);
  if (utf8) return wcwidth(wide) == 1 ? wide : L'?';
  return character >= 32 && character < 127 ? wide : L'?';
}

std::optional<Key> KeyOf(int status, wint_t code) {
  if (status == KEY_CODE_YES) {
    if (code == KEY_ENTER) return Key{Key::Enter, 0};
    if (code == KEY_BACKSPACE) return Key{Key::Backspace, 0};
    return std::nullopt;
  }
  switch (code) {
    case L'\r':
    case L'\n': return Key{Key::Enter, 0};
    case 0x7F:
    case L'\b': return Key{Key::Backspace, 0};
    case 0x1B: return Key{Key::Escape, 0};
    case 0x03: return Key{Key::Break, 0};
    default: return Key{Key::Character, static_cast<char32_t>(code)};
  }
}

class CursesTerminal final : public ConsoleBackEnd {
 public:
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void Show(const Screen& screen) override;
  Key ReadKey() override;
  void Beep() override { beep(); }
  bool TakeBreak() override { return gBreakPending.exchange(0) != 0; }
  void DiscardKeys() override { flushinp(); }

  // The last screen of the program, shown even while a fatal signal is pending.
  void ShowLast(const Screen& screen);

 private:
  static bool ScreenFits() { return COLS >= kScreenColumns && LINES >= kScreenRows; }
  void Draw();
  void DrawCell(int column, int row, const Cell& cell);
  void DrawSizeMessage();
  void CheckKeyboard();

  SCREEN* terminal_ = nullptr;
  bool utf8_ = false;
  Palette palette_;
  Screen shown_;
};

CursesTerminal::CursesTerminal() : utf8_(IsUtf8Locale()) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    EndProgram(Failure::TerminalUnusable, "standard input and output must be a terminal");
  }
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') EndProgram(Failure::TerminalUnusable, "TERM is not set");
  // The size the terminal reports, not LINES or COLUMNS left in the environment.
  use_tioctl(TRUE);
  terminal_ = newterm(type, stdout, stdin);
  if (terminal_ == nullptr) {
    EndProgram(Failure::TerminalUnusable,
               std::string("the terminal type \"") + type + "\" is unknown or cannot position the cursor");
  }
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(kEscapeDelayMilliseconds);
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  wtimeout(stdscr, kKeyPollMilliseconds);
  curs_set(1);
  palette_ = SetUpColours();
}

// Nothing is cleared or drawn on the way out: the last screen stays as the program left it
// where the terminal has no alternate screen.
CursesTerminal::~CursesTerminal() {
  endwin();
  delscreen(terminal_);
}

void CursesTerminal::Show(const Screen& screen) {
  CheckFatalSignal();
  ShowLast(screen);
}

void CursesTerminal::ShowLast(const Screen& screen) {
  shown_ = screen;
  Draw();
}

// Redrawing every cell costs little: wrefresh sends only what differs from the terminal.
void CursesTerminal::Draw() {
  werase(stdscr);
  if (!ScreenFits()) {
    DrawSizeMessage();
  } else {
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) DrawCell(column, row, shown_.At(column, row));
    }
    wmove(stdscr, shown_.cursorRow - 1, shown_.cursorColumn - 1);
  }
  wrefresh(stdscr);
}

void CursesTerminal::DrawCell(int column, int row, const Cell& cell) {
  const bool boldForBright = cell.textColor >= 8 && palette_.depth != Palette::SixteenColours;
  const attr_t attributes = boldForBright ? A_BOLD : A_NORMAL;
  const short pair = palette_.depth == Palette::Monochrome ? 0 : PairOf(palette_, cell.textColor, cell.background);
  if (!utf8_) {
    if (const chtype line = LineDrawingOf(cell.character); line != 0) {
      mvwaddch(stdscr, row - 1, column - 1, line | attributes | COLOR_PAIR(pair));
      return;
    }
  }
  const wchar_t text[] = {DisplayableCharacter(cell.character, utf8_), L'\0'};
  cchar_t shown{};
  setcchar(&shown, text, attributes, pair, nullptr);
  // The bottom-right cell reports an error, as the cursor cannot move past it; it is drawn.
  mvwadd_wch(stdscr, row - 1, column - 1, &shown);
}

void CursesTerminal::DrawSizeMessage() {
  const std::string message = "This program needs a screen of " + std::to_string(kScreenColumns) + "x" +
                              std::to_string(kScreenRows) + " characters.\nThe screen is now " +
                              std::to_string(COLS) + "x" + std::to_string(LINES) +
                              ".\nEnlarge it, or press Ctrl+C to end.";
  mvwaddstr(stdscr, 0, 0, message.c_str());
}

Key CursesTerminal::ReadKey() {
  for (;;) {
    CheckFatalSignal();
    if (TakeBreak()) return Key{Key::Break, 0};
    wint_t code = 0;
    const int status = wget_wch(stdscr, &code);
    if (status == ERR) {
      CheckKeyboard();
      continue;
    }
    if (status == KEY_CODE_YES && code == KEY_RESIZE) {
      clearok(curscr, TRUE);
      Draw();
      continue;
    }
    const std::optional<Key> key = KeyOf(status, code);
    // Keys are ignored while the screen is too small to show what they would do.
    if (key && (key->kind == Key::Break || ScreenFits())) return *key;
  }
}

// A wait without a key: a terminal that has gone away ends the program instead of being
// read from in an endless loop.
void CursesTerminal::CheckKeyboard() {
  pollfd keyboard{STDIN_FILENO, POLLIN, 0};
  if (poll(&keyboard, 1, 0) > 0 && (keyboard.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    EndProgram(Failure::TerminalUnusable, "the terminal has gone away");
  }
}

struct Outcome {
  int exitCode = 0;
  std::string report;
  int fatalSignal = 0;
};

Outcome EndedBySignal(int number) {
  Outcome outcome;
  outcome.fatalSignal = number;
  return outcome;
}

Outcome RunToItsEnd(const std::function<void(Session&)>& program, Session& session) {
  try {
    program(session);
    return {};
  } catch (const FatalSignal& signal) {
    return EndedBySignal(signal.number);
  } catch (const ProgramEnded& ended) {
    return {ended.exitCode, ended.what()};
  } catch (const std::exception& fault) {
    return {ExitCodeOf(Failure::Unexpected), ReportOf(Failure::Unexpected, fault.what())};
  } catch (...) {
    return {ExitCodeOf(Failure::Unexpected), ReportOf(Failure::Unexpected)};
  }
}

Outcome RunProgram(CursesTerminal& terminal, const std::function<void(Session&)>& program) {
  Console console(terminal);
  const std::unique_ptr<PrinterDevice> printer = OpenPrinterDevice();
  Session session{console, *printer, DriveRoot()};
  const Outcome outcome = RunToItsEnd(program, session);
  if (outcome.fatalSignal == 0) terminal.ShowLast(console.screen);
  return outcome;
}

// The terminal is restored when this returns, whichever way the program ended.
Outcome RunRestoringTerminal(const std::function<void(Session&)>& program) {
  try {
    CursesTerminal terminal;
    return RunProgram(terminal, program);
  } catch (const ProgramEnded& ended) {
    return {ended.exitCode, ended.what()};
  } catch (const FatalSignal& signal) {
    return EndedBySignal(signal.number);
  }
}

// Ends the process by the signal itself, so that its parent sees how it ended.
int ReRaise(int number) {
  std::signal(number, SIG_DFL);
  std::raise(number);
  return 128 + number;
}

}  // namespace

int RunOnTerminal(const std::function<void(Session&)>& program) {
  std::setlocale(LC_ALL, "");
  CatchSignals();
  const Outcome outcome = RunRestoringTerminal(program);
  if (outcome.fatalSignal != 0) return ReRaise(outcome.fatalSignal);
  if (!outcome.report.empty()) std::fprintf(stderr, "%s\n", outcome.report.c_str());
  return outcome.exitCode;
}

}  // namespace korvo
