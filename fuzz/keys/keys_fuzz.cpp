// Arbitrary bytes as they arrive from a terminal (escape sequences cut anywhere, UTF-8 and
// invalid UTF-8, control characters), decoded as the real back end decodes them and typed
// into ReadLine: only printable characters ever enter a line, a line never exceeds its
// size, it is what its editing keys make of the keys typed, and the screen echoes it.
//
// The decoding of escape sequences and of UTF-8 lives inside ncurses: the bytes are written
// to a pseudo-terminal that ncursesw reads with the settings of CursesBackEnd (a UTF-8
// locale, cbreak, noecho, nonl, keypad), and each key wget_wch delivers goes through
// KeyOfTerminalInput, the back end's own decoding, into ReadLine. What the terminal's line
// discipline does with a few bytes before any program sees them (Ctrl+C as SIGINT, Ctrl+S
// and Ctrl+Q as flow control, Ctrl+Z, Ctrl+\) is left out: its input is raw, so that every
// byte reaches the decoding. Left out too is the loop of CursesBackEnd::ReadKey around
// wget_wch (the wait for a key, a resize, a screen too small), which needs the process's own
// terminal.
//
// The same bytes then arrive as a standard input that is no terminal, through the
// transcript back end: each line of it is read as the printable bytes of that line of the
// input, at most a line's worth, and the reading ends with the end of the input.

#define NCURSES_WIDECHAR 1

#include <fcntl.h>
#include <pty.h>
#include <sys/mman.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <curses.h>

#include "common/console/console.h"
#include "common/system/ending.h"
#include "common/terminal/key_map.h"
#include "common/terminal/transcript.h"
#include "fuzz/fuzz_check.h"

namespace korvo {
namespace {

using fuzz::Require;

// A cut escape sequence waits this long for its rest, which never comes: every byte of an
// input is there before the first is decoded. The back end's 25 ms would only be slower.
constexpr int kEscapeDelayMilliseconds = 2;
// Well inside the 4 KiB that the line discipline takes before a writer has to wait.
constexpr std::size_t kLargestBurst = 1024;

struct PseudoTerminal {
  int master = -1;
  int slave = -1;
};

void MakeInputRaw(int descriptor) {
  termios modes{};
  Require(tcgetattr(descriptor, &modes) == 0, "the pseudo-terminal's modes can be read");
  modes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  modes.c_lflag &= ~static_cast<tcflag_t>(ISIG | IEXTEN | ICANON | ECHO);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  Require(tcsetattr(descriptor, TCSANOW, &modes) == 0, "the pseudo-terminal's modes can be set");
}

// ncursesw on a pseudo-terminal of 80x25, started once for the whole run.
const PseudoTerminal& Terminal() {
  static const PseudoTerminal terminal = [] {
    PseudoTerminal t;
    winsize size{};
    size.ws_col = kScreenColumns;
    size.ws_row = kScreenRows;
    Require(openpty(&t.master, &t.slave, nullptr, nullptr, &size) == 0, "a pseudo-terminal opens");
    fcntl(t.master, F_SETFL, fcntl(t.master, F_GETFL) | O_NONBLOCK);
    std::setlocale(LC_ALL, "C.UTF-8");
    FILE* in = fdopen(t.slave, "r");
    FILE* out = fdopen(dup(t.slave), "w");
    Require(newterm("xterm-256color", out, in) != nullptr, "ncursesw starts on the pseudo-terminal");
    // As CursesBackEnd sets them up.
    set_escdelay(kEscapeDelayMilliseconds);
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    MakeInputRaw(t.slave);
    wtimeout(stdscr, 0);
    return t;
  }();
  return terminal;
}

int Waiting(int descriptor) {
  int count = 0;
  ioctl(descriptor, FIONREAD, &count);
  return count;
}

// What ncurses has written to the terminal, which nobody reads.
void Drain(int master) {
  char discarded[4096];
  while (read(master, discarded, sizeof discarded) > 0) {
  }
}

void Arrive(const PseudoTerminal& t, const std::uint8_t* data, std::size_t size) {
  // The kernel moves the bytes on to the line discipline a moment after they are written,
  // and may refuse more until it has.
  for (std::size_t written = 0, refusals = 0; written < size;) {
    const ssize_t count = write(t.master, data + written, size - written);
    if (count < 0 && (errno == EAGAIN || errno == EINTR) && ++refusals < 100000) {
      usleep(10);
      continue;
    }
    if (count <= 0) std::fprintf(stderr, "writing to the pseudo-terminal: %s\n", std::strerror(errno));
    Require(count > 0, "the bytes reach the pseudo-terminal");
    written += static_cast<std::size_t>(count);
  }
  // The line discipline hands them over a moment later.
  for (int tries = 0; Waiting(t.slave) < static_cast<int>(size); ++tries) {
    Require(tries < 100000, "the bytes arrive at the terminal's input");
    usleep(10);
  }
}

// wget_wch also says ERR for bytes that make no character (invalid UTF-8); as in the back
// end, the reading goes on. The input is at its end when nothing is waiting and a further
// try finds nothing in ncurses' own queue either.
std::vector<Key> DecodedKeys() {
  std::vector<Key> keys;
  for (int emptyTries = 0; emptyTries < 2;) {
    wint_t code = 0;
    const int status = wget_wch(stdscr, &code);
    if (status == ERR) {
      if (Waiting(Terminal().slave) == 0) ++emptyTries;
      continue;
    }
    emptyTries = 0;
    if (const std::optional<Key> key = KeyOfTerminalInput(status == KEY_CODE_YES, code)) keys.push_back(*key);
  }
  return keys;
}

// The decoded keys, then Enter for every further read.
class DecodedKeyboard final : public ConsoleBackEnd {
 public:
  explicit DecodedKeyboard(std::vector<Key> keys) : keys_(std::move(keys)) {}
  bool TypedAll() const { return next_ >= keys_.size(); }
  std::size_t Position() const { return next_; }
  const std::vector<Key>& Keys() const { return keys_; }

  void Show(const Screen&) override {}
  Key ReadKey() override { return TypedAll() ? Key{Key::Enter, 0} : keys_[next_++]; }
  void Beep() override {}
  bool TakeBreak() override { return false; }
  void DiscardKeys() override { next_ = keys_.size(); }

 private:
  std::vector<Key> keys_;
  std::size_t next_ = 0;
};

// The line that the keys from `from` make up to their Enter, by the editing rules; nullopt
// when Ctrl+Break comes first.
std::optional<std::string> ExpectedLine(const std::vector<Key>& keys, std::size_t from) {
  std::string line;
  for (std::size_t i = from; i < keys.size(); ++i) {
    const Key& key = keys[i];
    switch (key.kind) {
      case Key::Enter: return line;
      case Key::Break: return std::nullopt;
      case Key::Backspace:
        if (!line.empty()) line.pop_back();
        break;
      case Key::Escape: line.clear(); break;
      case Key::Character:
        if (key.character >= 32 && key.character < 127 && line.size() < kLineLimit) {
          line.push_back(static_cast<char>(key.character));
        }
        break;
    }
  }
  return line;
}

// The line as the window's first rows show it, from its first column.
std::string EchoedText(Console& console, std::size_t length) {
  std::string echoed;
  for (std::size_t i = 0; i < length; ++i) {
    const int column = static_cast<int>(i % kScreenColumns) + 1;
    const int row = static_cast<int>(i / kScreenColumns) + 1;
    const char32_t c = ScreenOf(console).At(column, row).character;
    echoed.push_back(c < 127 ? static_cast<char>(c) : '?');
  }
  return echoed;
}

void CheckLine(Console& console, const std::string& line, const std::optional<std::string>& expected) {
  Require(line.size() <= kLineLimit, "a line never exceeds its size");
  for (char c : line) Require(c >= 32 && c < 127, "only printable characters enter a line");
  Require(expected.has_value() && line == *expected, "a line is what its editing keys make of the keys typed");
  Require(EchoedText(console, kLineLimit + 1) == line + std::string(kLineLimit + 1 - line.size(), ' '),
          "the screen echoes the line and nothing else");
}

void TypeIntoReadLine(std::vector<Key> keys) {
  DecodedKeyboard keyboard(std::move(keys));
  Console console(keyboard);
  do {
    const std::optional<std::string> expected = ExpectedLine(keyboard.Keys(), keyboard.Position());
    ClearWindow(console);
    try {
      CheckLine(console, ReadLine(console), expected);
    } catch (const ProgramEnded& ended) {
      Require(ended.exitCode == ExitCodeOf(Failure::Break) && !expected, "only Ctrl+Break ends the reading");
      return;
    }
  } while (!keyboard.TypedAll());
}

// The lines of the input as the transcript should read them: split at LF, a last line
// without its LF a line too, each cut to its printable bytes up to a line's worth.
std::vector<std::string> ExpectedTranscriptLines(std::string_view input) {
  std::vector<std::string> lines;
  while (!input.empty()) {
    const std::size_t end = std::min(input.find('\n'), input.size());
    std::string line;
    for (char c : input.substr(0, end)) {
      if (c >= 32 && c < 127 && line.size() < kLineLimit) line += c;
    }
    lines.push_back(line);
    input.remove_prefix(std::min(end + 1, input.size()));
  }
  return lines;
}

void TypeAsATranscript(const std::uint8_t* data, std::size_t size) {
  static const int input = memfd_create("korvo-transcript-input", 0);
  static const int output = open("/dev/null", O_WRONLY);
  Require(input >= 0 && output >= 0, "the transcript's input and output open");
  Require(ftruncate(input, 0) == 0 && pwrite(input, data, size, 0) == static_cast<ssize_t>(size) &&
              lseek(input, 0, SEEK_SET) == 0,
          "the transcript's input holds the bytes");
  TranscriptBackEnd transcript(input, output);
  Console console(transcript, &transcript);
  const std::vector<std::string> expected =
      ExpectedTranscriptLines(std::string_view(reinterpret_cast<const char*>(data), size));
  std::size_t read = 0;
  try {
    for (;; ++read) {
      const std::string line = ReadLine(console);
      Require(read < expected.size() && line == expected[read],
              "a transcript's line is the printable bytes of its line of the input, at most a line's worth");
    }
  } catch (const ProgramEnded& ended) {
    Require(ended.exitCode == ExitCodeOf(Failure::InputEnded), "only the end of the input ends the transcript");
  }
  Require(read == expected.size(), "the transcript reads every line of the input");
}

}  // namespace
}  // namespace korvo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvo;
  // What the terminal's input queue holds at once.
  if (size > korvo::kLargestBurst) return -1;
  const PseudoTerminal& terminal = Terminal();
  Drain(terminal.master);
  Arrive(terminal, data, size);
  TypeIntoReadLine(DecodedKeys());
  TypeAsATranscript(data, size);
  return 0;
}
