/*
 * Stands in for terminal and printer, and runs a program on them until it ends or wants a key the
 * script lacks. In that case ScriptExhausted travels from ReadKey through the program to
 * RunScripted, which answers kStillWaiting. The other functions turn screens into text that a test
 * can compare.
 */
#include "common/testing/scripted_terminal.h"

#include "common/system/utf8.h"
#include "common/report/program_run.h"

namespace korvo::testbench {
namespace {

Key KeyOf(char c) {
  switch (c) {
    case '\r':
    case '\n': return Key{Key::Enter, 0};
    case '\b': return Key{Key::Backspace, 0};
    case '\x1b': return Key{Key::Escape, 0};
    case '\x03': return Key{Key::Break, 0};
    // The cast keeps a byte above 0x7F from being sign-extended where char is signed: '\xe9' types
    // 0xE9.
    default: return Key{Key::Character, static_cast<unsigned char>(c)};
  }
}

}  // namespace

void ScriptedTerminal::Show(const Screen& screen) {
  ++shows;
  if (onShow) onShow(screen);
}

Key ScriptedTerminal::ReadKey() {
  // Called before the check for the script's end, so the hook also sees the wait that no key
  // answers.
  if (beforeKey) beforeKey(next_);
  if (next_ >= keys_.size()) throw ScriptExhausted();
  return KeyOf(keys_[next_++]);
}

bool ScriptedTerminal::TakeBreak() {
  const bool pending = breakPending;
  breakPending = false;
  return pending;
}

// Rejections are used up before the limit counts: with rejectFirst 1 and acceptLimit 2, four calls
// give false, true, true, false.
bool FakePrinter::WriteLine(std::string_view text) {
  if (rejectFirst > 0) {
    --rejectFirst;
    return false;
  }
  if (accepted >= acceptLimit) return false;
  ++accepted;
  paper += std::string(text) + "\r\n";
  return true;
}

int RunScripted(ProgramSession& session, const std::function<void(ProgramSession&)>& program, std::string* report) {
  bool keysRanOut = false;
  const Outcome outcome = RunToItsEnd(session, [&](ProgramSession& s) {
    try {
      program(s);
    } catch (const ScriptExhausted&) {
      keysRanOut = true;
    }
  });
  if (keysRanOut) return kStillWaiting;
  if (report != nullptr) *report = outcome.report;
  return outcome.exitCode;
}

std::string Answers(std::initializer_list<std::string_view> lines) {
  std::string keys;
  for (std::string_view line : lines) {
    keys += line;
    keys += '\r';
  }
  return keys;
}

std::string RowText(const Screen& screen, int row, int fromColumn, int toColumn) {
  std::string text;
  for (int column = fromColumn; column <= toColumn; ++column) {
    AppendUtf8(text, screen.At(column, row).character);
  }
  // In a row of blanks alone the search gives npos, and npos + 1 is 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::vector<std::string> RowsOf(const Screen& screen, Rect rect) {
  std::vector<std::string> rows;
  for (int row = rect.top; row <= rect.bottom; ++row) {
    rows.push_back(RowText(screen, row, rect.left, rect.right));
  }
  return rows;
}

std::string FirstDifference(const Screen& one, const Screen& two) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& a = one.At(column, row);
      const Cell& b = two.At(column, row);
      if (a == b) continue;
      std::string said = "at " + std::to_string(column) + "," + std::to_string(row) + ": '";
      AppendUtf8(said, a.character);
      said += "' " + std::to_string(a.textColor) + "/" + std::to_string(a.background) + " against '";
      AppendUtf8(said, b.character);
      return said + "' " + std::to_string(b.textColor) + "/" + std::to_string(b.background);
    }
  }
  // Reached only when all cells agree, so a differing cell is reported before a differing cursor.
  if (one.cursorColumn != two.cursorColumn || one.cursorRow != two.cursorRow) {
    return "the cursor at " + std::to_string(one.cursorColumn) + "," + std::to_string(one.cursorRow) + " against " +
           std::to_string(two.cursorColumn) + "," + std::to_string(two.cursorRow);
  }
  return "";
}

std::vector<std::string> WindowRows(Console& console) {
  return RowsOf(ScreenOf(console), console.window);
}

}  // namespace korvo::testbench
