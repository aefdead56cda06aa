#pragma once
// What a fuzz target checks of a program's output: every cell of the screen a printable or a
// box character, every printer line printable text ended by CR LF, and no number shown or
// printed as a NaN or an infinity; and the keyboard that checks the screen whenever the
// program waits for a line.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/console/console.h"
#include "common/testing/scripted_terminal.h"
#include "fuzz/fuzz_check.h"

namespace korvo::fuzz {

inline bool IsBoxCharacter(char32_t c) { return c >= U'\u2500' && c <= U'\u257F'; }
inline bool IsLetter(char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

inline char Lower(char c) { return static_cast<char>(c | 0x20); }

// "nan" or "inf" as a word of its own, in any case, as printf would write them.
inline bool ShowsANonNumber(std::string_view text) {
  for (std::size_t at = 0; at + 3 <= text.size(); ++at) {
    const char a = Lower(text[at]);
    const char b = Lower(text[at + 1]);
    const char c = Lower(text[at + 2]);
    if (!((a == 'n' && b == 'a' && c == 'n') || (a == 'i' && b == 'n' && c == 'f'))) continue;
    const bool wordStarts = at == 0 || !IsLetter(text[at - 1]);
    const bool wordEnds = at + 3 == text.size() || !IsLetter(text[at + 3]);
    if (wordStarts && wordEnds) return true;
  }
  return false;
}

// Every cell of the screen a printable or a box character, and no NaN or infinity on it.
inline void CheckScreen(const Screen& screen) {
  for (int row = 1; row <= kScreenRows; ++row) {
    char text[kScreenColumns];
    for (int column = 1; column <= kScreenColumns; ++column) {
      const char32_t c = screen.At(column, row).character;
      Require((c >= 32 && c < 127) || IsBoxCharacter(c), "every cell shows a printable or a box character");
      text[column - 1] = c < 127 ? static_cast<char>(c) : '#';
    }
    const std::string_view shown(text, kScreenColumns);
    if (ShowsANonNumber(shown)) std::fprintf(stderr, "shown: %.*s\n", kScreenColumns, text);
    Require(!ShowsANonNumber(shown), "no number is shown as a NaN or an infinity");
  }
}

// The keys of the script; the screen is checked whenever the program waits for a line (the
// printer gets every line of a run that prints, the screen only keeps the last ones).
class CheckedTerminal final : public ConsoleBackEnd {
 public:
  explicit CheckedTerminal(std::string keys) : keys_(std::move(keys)) {}

  void Show(const Screen& screen) override {
    if (atLineStart_) CheckScreen(screen);
  }
  Key ReadKey() override {
    if (next_ >= keys_.size()) throw testbench::ScriptExhausted();
    const char c = keys_[next_++];
    atLineStart_ = c == '\r';
    return c == '\r' ? Key{Key::Enter, 0} : Key{Key::Character, static_cast<unsigned char>(c)};
  }
  void Beep() override {}
  bool TakeBreak() override { return false; }
  void DiscardKeys() override { next_ = keys_.size(); }

 private:
  std::string keys_;
  std::size_t next_ = 0;
  bool atLineStart_ = true;
};

inline void CheckPaper(std::string_view paper) {
  for (std::size_t at = 0; at < paper.size();) {
    const std::size_t end = paper.find("\r\n", at);
    Require(end != std::string_view::npos, "every printer line ends in CR LF");
    const std::string_view line = paper.substr(at, end - at);
    for (char c : line) Require(c >= 32 && c < 127, "every printer line is printable text");
    if (ShowsANonNumber(line)) std::fprintf(stderr, "printed: %.*s\n", static_cast<int>(line.size()), line.data());
    Require(!ShowsANonNumber(line), "no number is printed as a NaN or an infinity");
    at = end + 2;
  }
}

}  // namespace korvo::fuzz
