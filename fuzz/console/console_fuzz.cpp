// Arbitrary sequences of console operations and texts on the screen model, with its
// invariants checked after every operation: the window lies on the screen and the cursor in
// the window; an operation that writes never changes a cell outside the window in force,
// so the title screen around a dialogue window never moves however the window scrolls; an
// operation that does not write changes no cell at all. A Ctrl+Break may end the sequence,
// as it ends a program, and is held to the same rules.
//
// The input is a title screen's text, four bytes of a dialogue window, then operations: a
// byte naming one and the bytes of its arguments (see Perform).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/console/console.h"
#include "common/system/ending.h"
#include "common/testing/scripted_terminal.h"
#include "fuzz/fuzz_check.h"

namespace korvo {
namespace {

using fuzz::Require;

struct Input {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;

  bool AtEnd() const { return at == size; }
  std::uint8_t Byte() { return AtEnd() ? 0 : data[at++]; }
  int Signed() { return static_cast<std::int8_t>(Byte()); }
  // A length byte, then that many bytes.
  std::string_view Text() {
    const std::size_t length = std::min<std::size_t>(Byte(), size - at);
    const std::string_view text(reinterpret_cast<const char*>(data) + at, length);
    at += length;
    return text;
  }
};

bool IsInside(const Rect& window, int column, int row) {
  return column >= window.left && column <= window.right && row >= window.top && row <= window.bottom;
}

void CheckWindowAndCursor(Console& console) {
  const Rect& w = console.window;
  Require(w.left >= 1 && w.top >= 1 && w.right <= kScreenColumns && w.bottom <= kScreenRows &&
              w.left <= w.right && w.top <= w.bottom,
          "the window lies on the screen");
  Require(IsInside(w, ScreenOf(console).cursorColumn, ScreenOf(console).cursorRow), "the cursor stays inside the window");
}

// The cells the operation may change: those of the window it wrote in, or none.
void CheckUnchangedOutside(const Screen& before, const Screen& after, const Rect* written) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (written != nullptr && IsInside(*written, column, row)) continue;
      Require(before.At(column, row) == after.At(column, row),
              written != nullptr ? "a write inside the window changes no cell outside it"
                                 : "an operation that does not write changes no cell");
    }
  }
}

void CheckClearedWindow(Console& console) {
  const Rect& w = console.window;
  const Cell blank{U' ', static_cast<std::int16_t>(console.textColor), static_cast<std::int16_t>(console.background)};
  for (int row = w.top; row <= w.bottom; ++row) {
    for (int column = w.left; column <= w.right; ++column) {
      Require(ScreenOf(console).At(column, row) == blank, "a cleared window is blank in the current colours");
    }
  }
  Require(ScreenOf(console).cursorColumn == w.left && ScreenOf(console).cursorRow == w.top,
          "clearing puts the cursor at the window's top-left corner");
}

void CheckLine(const std::string& line) {
  Require(line.size() <= kLineLimit, "a line read never exceeds its size");
  for (char c : line) Require(c >= 32 && c < 127, "a line read holds only printable characters");
}

// Returns whether the operation writes in the window.
bool Perform(Console& console, testbench::ScriptedTerminal& keys, Input& input) {
  switch (input.Byte() % 9) {
    case 0: SetTextBackground(console, input.Signed()); return false;
    case 1: SetTextColor(console, input.Signed()); return false;
    case 2:
      ClearWindow(console);
      CheckClearedWindow(console);
      return true;
    case 3: {
      const int column = input.Signed();
      MoveCursor(console, column, input.Signed());
      return false;
    }
    case 4: {
      const int left = input.Signed();
      const int top = input.Signed();
      const int right = input.Signed();
      SetWindow(console, left, top, right, input.Signed());
      return false;
    }
    case 5: WriteText(console, input.Text()); return true;
    case 6: EndLine(console); return true;
    case 7:
      // Keys as the scripted keyboard types them, then Enter.
      keys.Type(std::string(input.Text()) + "\r");
      CheckLine(ReadLine(console));
      return true;
    default:
      // Ctrl+Break, which the next write or read acts on.
      keys.breakPending = true;
      return false;
  }
}

void DrawTitle(Console& console, Input& input) {
  const std::string_view title = input.Text();
  for (int row = 1; row <= kScreenRows; ++row) {
    MoveCursor(console, 1, row);
    WriteText(console, title.substr(0, kScreenColumns - 1));
  }
  const int left = input.Signed();
  const int top = input.Signed();
  const int right = input.Signed();
  SetWindow(console, left, top, right, input.Signed());
}

}  // namespace
}  // namespace korvo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvo;
  testbench::ScriptedTerminal keys;
  Console console(keys);
  Input input{data, size};
  DrawTitle(console, input);
  while (!input.AtEnd()) {
    const Screen before = ScreenOf(console);
    const Rect window = console.window;
    bool writes = true;
    try {
      writes = Perform(console, keys, input);
    } catch (const ProgramEnded& ended) {
      Require(ended.exitCode == ExitCodeOf(Failure::Break), "only Ctrl+Break ends the sequence");
      CheckUnchangedOutside(before, ScreenOf(console), &window);
      CheckWindowAndCursor(console);
      return 0;
    }
    CheckUnchangedOutside(before, ScreenOf(console), writes ? &window : nullptr);
    CheckWindowAndCursor(console);
  }
  return 0;
}
