#pragma once
// The title screens of the programs: the frame, the boxes and help boxes drawn in it, and
// the start of a program's screen up to its dialogue window.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/console/console.h"

namespace korvo {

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
// The single-line joints, for drawings inside a window.
inline constexpr std::string_view kTopTee = "┬";
inline constexpr std::string_view kBottomTee = "┴";
inline constexpr std::string_view kLeftTee = "├";
inline constexpr std::string_view kRightTee = "┤";
inline constexpr std::string_view kCross = "┼";
}  // namespace box

std::string Repeat(std::string_view text, int count);

struct TitlePiece {
  int column;
  int row;
  std::string text;
};
using TitleScreen = std::vector<TitlePiece>;

// Appends the pieces of `more` to `pieces`, in order.
void Append(TitleScreen& pieces, const TitleScreen& more);

// The common frame's verticals stand in these columns, with this many columns between them.
inline constexpr int kFrameLeftColumn = 2;
inline constexpr int kFrameRightColumn = 79;
inline constexpr int kFrameInnerWidth = kFrameRightColumn - kFrameLeftColumn - 1;

// The common frame: columns 2 to 79 from topRow to bottomRow, each inner row with both
// verticals. A later piece that ends in the right vertical takes that vertical's place.
TitleScreen CommonFrame(int topRow, int bottomRow);

// A single-line box inside the common frame, `margin` blanks from each of its verticals,
// from topRow to bottomRow; each piece runs from column 1 to the frame's right vertical.
TitleScreen BoxInFrame(int topRow, int bottomRow, int margin);
// The same with `leftMargin` blanks after the frame's left vertical and `rightMargin`
// before its right one.
TitleScreen BoxInFrame(int topRow, int bottomRow, int leftMargin, int rightMargin);

// A single-line help box with its top-left corner at (column, topRow) and `inner`
// characters between its verticals: one row for each line of text, written after the left
// vertical and padded with blanks to the right one.
TitleScreen HelpBox(int column, int topRow, int inner, std::span<const std::string_view> lines);

// A double-line frame with its corners at the corners of `corners`.
TitleScreen DoubleFrame(Rect corners);
// A single-line box with nothing in it, its corners at the corners of `corners`.
TitleScreen EmptyBox(Rect corners);

// A title screen, or a results screen drawn the same way. It is marked on the console as
// a drawing, which a transcript of the dialogue leaves out.
void DrawTitleScreen(Console& console, std::span<const TitlePiece> pieces);

// The colours a screen of its own is started in, each set at its step; one not given is left
// as it is.
struct ScreenColors {
  std::optional<int> background;  // before the whole screen is cleared
  std::optional<int> text;        // before the whole screen is cleared
  std::optional<int> drawing;     // of the pieces
  std::optional<int> window;      // of the dialogue after them
};
// A program's start: the blue screen, the pieces in light grey, the window in white.
inline constexpr ScreenColors kProgramScreenColors{pc_color::kBlue, pc_color::kLightGray, pc_color::kLightGray,
                                                   pc_color::kWhite};

// A screen of its own: the whole screen cleared, the pieces drawn, then the window set.
void StartScreen(Console& console, std::span<const TitlePiece> pieces, Rect window, const ScreenColors& colors);
// StartScreen in the program's colours.
void StartProgramScreen(Console& console, std::span<const TitlePiece> pieces, Rect window);

}  // namespace korvo
