#pragma once
// Test back ends: a keyboard that types a script, a printer that records its paper, and
// a run of a whole program on them.

#include <climits>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/console/console.h"
#include "common/report/report.h"
#include "common/dialogue/session.h"

namespace korvo::testbench {

// Thrown when the program asks for a key after the script is used up: the test then looks
// at the screen as the program left it, waiting.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script is used up") {}
};

// Keys: "\r" or "\n" Enter, "\b" Backspace, "\x1b" Esc, "\x03" Ctrl+Break; every other
// byte types itself.
class ScriptedTerminal final : public ConsoleBackEnd {
 public:
  explicit ScriptedTerminal(std::string keys = "") : keys_(std::move(keys)) {}
  void Type(const std::string& keys) { keys_ += keys; }
  void Show(const Screen& screen) override;
  Key ReadKey() override;
  void Beep() override { ++bells; }
  bool TakeBreak() override;
  void DiscardKeys() override { next_ = keys_.size(); }

  int bells = 0;
  int shows = 0;
  bool breakPending = false;  // as if SIGINT had arrived
  // Called with the number of keys read so far before each key is read.
  std::function<void(std::size_t)> beforeKey;
  // Called with the screen at each show.
  std::function<void(const Screen&)> onShow;

 private:
  std::string keys_;
  std::size_t next_ = 0;
};

class FakePrinter final : public PrinterDevice {
 public:
  bool WriteLine(std::string_view text) override;

  int rejectFirst = 0;          // the next lines rejected, as by a printer off line
  int acceptLimit = INT_MAX;    // lines accepted before every further line is rejected
  std::string paper;            // every byte that reached the printer
  int accepted = 0;
};

// What RunScripted returns when the script ran out while the program waited for a key:
// no exit code has that value.
inline constexpr int kStillWaiting = -1;

// Typed answers, each line ended by Enter: Answers({"y", "12.1"}) types "y\r12.1\r".
std::string Answers(std::initializer_list<std::string_view> lines);

// Runs a program on the session through the programs' runner; returns the exit code the
// process would end with (128 + n for a terminating signal n), or kStillWaiting when the
// script ran out while the program waited for a key.
int RunScripted(Session& session, const std::function<void(Session&)>& program,
                std::string* report = nullptr);

// Where two screens differ first, a cell or the cursor, said in words; empty where they are
// the same.
std::string FirstDifference(const Screen& one, const Screen& two);

// The text of a screen rectangle row by row, trailing blanks removed, as UTF-8.
std::vector<std::string> RowsOf(const Screen& screen, Rect rect);
std::vector<std::string> WindowRows(Console& console);
std::string RowText(const Screen& screen, int row, int fromColumn = 1, int toColumn = kScreenColumns);

}  // namespace korvo::testbench
