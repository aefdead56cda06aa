#pragma once
// The dialogue steps every program is made of: the title screen, validated entry of
// numbers, yes/no questions, the another-run question, and the number formats of all
// screen and printer output.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"

namespace korvo {

using real = double;

// The range of `real` the suite was made for: larger magnitudes are refused, smaller ones
// are 0, so the two-digit exponent of the data form always holds.
inline constexpr real kLargestReal = 1.7e38;
inline constexpr real kSmallestReal = 2.9e-39;

// Box characters of the frames and help boxes.
namespace box {
inline constexpr std::string_view kDoubleTopLeft = "╔";
inline constexpr std::string_view kDoubleHorizontal = "═";
inline constexpr std::string_view kDoubleTopRight = "╗";
inline constexpr std::string_view kDoubleVertical = "║";
inline constexpr std::string_view kDoubleBottomLeft = "╚";
inline constexpr std::string_view kDoubleBottomRight = "╝";
inline constexpr std::string_view kTopLeft = "┌";
inline constexpr std::string_view kHorizontal = "─";
inline constexpr std::string_view kTopRight = "┐";
inline constexpr std::string_view kVertical = "│";
inline constexpr std::string_view kBottomLeft = "└";
inline constexpr std::string_view kBottomRight = "┘";
}  // namespace box

std::string Repeat(std::string_view text, int count);

struct TitlePiece {
  int column;
  int row;
  std::string text;
};
using TitleScreen = std::vector<TitlePiece>;

// The common frame: columns 2 to 79 from topRow to bottomRow, each inner row with both
// verticals. A later piece that ends in the right vertical takes that vertical's place.
TitleScreen CommonFrame(int topRow, int bottomRow);

// A single-line box inside the common frame, `margin` blanks from each of its verticals,
// from topRow to bottomRow; each piece runs from column 1 to the frame's right vertical.
TitleScreen BoxInFrame(int topRow, int bottomRow, int margin);

void DrawTitleScreen(Console& console, std::span<const TitlePiece> pieces);

struct DialogueWindow {
  int left, top, right, bottom;
};

// Start-up of every program but datamerge: the blue screen, the title screen, then the
// dialogue window in white.
void StartProgramScreen(Console& console, std::span<const TitlePiece> pieces, DialogueWindow window);

inline constexpr std::size_t kEntryBuffer = 12;
inline constexpr std::size_t kLongEntryBuffer = 16;

struct EntryTexts {
  std::string_view prompt;
  std::string_view error;
  bool emptyLineFirst = false;  // an empty line above every attempt
  std::size_t buffer = kEntryBuffer;
};

// The suite's number syntaxes, applied to the entry buffer.
std::optional<real> ParseReal(std::string_view text);
std::optional<std::int16_t> ParseInteger(std::string_view text);

real ReadRealEntry(Console& console, const EntryTexts& texts);
std::int16_t ReadIntegerEntry(Console& console, const EntryTexts& texts);

// An entry that converts but lies outside [least, most] is refused like one that does not
// convert: the bell, the refusal on a line of its own, and the prompt again.
template <typename Value>
struct EntryRange {
  Value least;
  Value most;
  std::string_view refusal;
};
real ReadRealEntry(Console& console, const EntryTexts& texts, const EntryRange<real>& range);
std::int16_t ReadIntegerEntry(Console& console, const EntryTexts& texts,
                              const EntryRange<std::int16_t>& range);

// The first character of the typed line; '\r' for an empty line.
char AskYesNo(Console& console, std::string_view prompt);
bool IsYes(char answer);

struct AnotherRunTexts {
  std::string_view prompt;
  std::string_view repeatPrompt;
  bool clearAfterFirstAnswer = false;
};
bool AskAnotherRun(Console& console, const AnotherRunTexts& texts);

void WaitForEnter(Console& console, std::string_view text);

// The w:d format: fixed point with d decimals, right-aligned in at least w characters.
std::string FormatFixed(real value, int width, int decimals);
// An integer as its digits alone, or right-aligned in at least `width` characters.
std::string FormatInteger(long value, int width = 0);

}  // namespace korvo
