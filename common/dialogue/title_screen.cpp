/*
 * Builds title screens as lists of positioned text pieces and then draws them on the console. The
 * frame and box functions only return pieces, which a caller can join with Append; nothing reaches
 * the console until DrawTitleScreen writes them in list order, so a later piece overwrites an
 * earlier one in the same cells. StartScreen puts the steps together: colours, clearing, drawing,
 * and last the dialogue window.
 */
#include "common/dialogue/title_screen.h"

#include <algorithm>

namespace korvo {

// The text may be several bytes long, as the box characters are; a count of zero or less gives an
// empty string.
std::string Repeat(std::string_view text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) result += text;
  return result;
}

// The two lists must be different objects, because a vector may not insert a range of its own
// elements.
void Append(TitleScreen& pieces, const TitleScreen& more) {
  pieces.insert(pieces.end(), more.begin(), more.end());
}

TitleScreen CommonFrame(int topRow, int bottomRow) {
  TitleScreen frame;
  // The leading blank fills column 1, which puts the corner in column 2.
  frame.push_back({1, topRow,
                   " " + std::string(box::kDoubleTopLeft) + Repeat(box::kDoubleHorizontal, kFrameInnerWidth) +
                       std::string(box::kDoubleTopRight)});
  for (int row = topRow + 1; row < bottomRow; ++row) {
    frame.push_back({1, row, " " + std::string(box::kDoubleVertical)});
    // The right vertical is a piece of its own, so drawing the frame leaves the cells between the
    // verticals as they were.
    frame.push_back({kFrameRightColumn, row, std::string(box::kDoubleVertical)});
  }
  frame.push_back({1, bottomRow,
                   " " + std::string(box::kDoubleBottomLeft) + Repeat(box::kDoubleHorizontal, kFrameInnerWidth) +
                       std::string(box::kDoubleBottomRight)});
  return frame;
}

TitleScreen BoxInFrame(int topRow, int bottomRow, int margin) {
  return BoxInFrame(topRow, bottomRow, margin, margin);
}

TitleScreen BoxInFrame(int topRow, int bottomRow, int leftMargin, int rightMargin) {
  const std::string left = " " + std::string(box::kDoubleVertical) + std::string(leftMargin, ' ');
  const std::string right = std::string(rightMargin, ' ') + std::string(box::kDoubleVertical);
  // The 2 is for the box's own verticals. Margins of 2 and 5 leave 76 - 2 - 5 - 2 = 67 characters
  // between them.
  const int inner = kFrameInnerWidth - leftMargin - rightMargin - 2;
  TitleScreen pieces;
  pieces.push_back({1, topRow, left + std::string(box::kTopLeft) + Repeat(box::kHorizontal, inner) +
                                   std::string(box::kTopRight) + right});
  for (int row = topRow + 1; row < bottomRow; ++row) {
    pieces.push_back({1, row, left + std::string(box::kVertical)});
    // With a right margin of 5 this starts at column 79 - 5 - 1 = 73; five blanks then lead to the
    // frame's vertical, redrawn in column 79.
    pieces.push_back({kFrameRightColumn - rightMargin - 1, row, std::string(box::kVertical) + right});
  }
  pieces.push_back({1, bottomRow, left + std::string(box::kBottomLeft) + Repeat(box::kHorizontal, inner) +
                                      std::string(box::kBottomRight) + right});
  return pieces;
}

TitleScreen HelpBox(int column, int topRow, int inner, std::span<const std::string_view> lines) {
  TitleScreen pieces;
  pieces.push_back({column, topRow, std::string(box::kTopLeft) + Repeat(box::kHorizontal, inner) +
                                        std::string(box::kTopRight)});
  int row = topRow + 1;
  for (std::string_view line : lines) {
    std::string text(line);
    // Taking the larger size means a line longer than the box is never cut; its right vertical
    // then stands further out.
    text.resize(static_cast<std::size_t>(std::max(inner, static_cast<int>(line.size()))), ' ');
    pieces.push_back({column, row++, std::string(box::kVertical) + text + std::string(box::kVertical)});
  }
  // After the loop, row is the one below the last line, or directly below the top edge when there
  // are no lines.
  pieces.push_back({column, row, std::string(box::kBottomLeft) + Repeat(box::kHorizontal, inner) +
                                     std::string(box::kBottomRight)});
  return pieces;
}

namespace {

// A title screen is a picture, not dialogue: a transcript of the dialogue leaves it out.
class TitleDrawing {
 public:
  // Keeps the mark found on entry, so that a drawing begun inside another does not clear the outer
  // one's mark when it ends.
  explicit TitleDrawing(Console& console) : console_(console), outer_(console.drawingTitle) {
    console_.drawingTitle = true;
  }
  // Runs also when an exception leaves the drawing, so the mark cannot stay set for the dialogue
  // that follows.
  ~TitleDrawing() { console_.drawingTitle = outer_; }
  TitleDrawing(const TitleDrawing&) = delete;
  TitleDrawing& operator=(const TitleDrawing&) = delete;

 private:
  Console& console_;
  bool outer_;
};

}  // namespace

TitleScreen DoubleFrame(Rect corners) {
  // Corners at columns 5 and 10 leave 10 - 5 - 1 = 4 characters between them.
  const std::string line = Repeat(box::kDoubleHorizontal, corners.right - corners.left - 1);
  TitleScreen frame;
  frame.push_back({corners.left, corners.top,
                   std::string(box::kDoubleTopLeft) + line + std::string(box::kDoubleTopRight)});
  for (int row = corners.top + 1; row < corners.bottom; ++row) {
    frame.push_back({corners.left, row, std::string(box::kDoubleVertical)});
    frame.push_back({corners.right, row, std::string(box::kDoubleVertical)});
  }
  frame.push_back({corners.left, corners.bottom,
                   std::string(box::kDoubleBottomLeft) + line + std::string(box::kDoubleBottomRight)});
  return frame;
}

TitleScreen EmptyBox(Rect corners) {
  // The bottom must lie below the top, since a negative count would become a huge size. HelpBox
  // pads these empty rows with blanks, so whatever stood inside the box is overwritten.
  const std::vector<std::string_view> rows(static_cast<std::size_t>(corners.bottom - corners.top - 1), "");
  return HelpBox(corners.left, corners.top, corners.right - corners.left - 1, rows);
}

void DrawTitleScreen(Console& console, std::span<const TitlePiece> pieces) {
  // Must stay a named local: the mark lasts as long as this object, that is, through the whole
  // loop.
  const TitleDrawing drawing(console);
  for (const TitlePiece& piece : pieces) {
    MoveCursor(console, piece.column, piece.row);
    WriteText(console, piece.text);
  }
}

namespace {

void ClearWholeScreen(Console& console) {
  // ClearWindow works on the current window only, so the window is first widened to the full
  // screen.
  SetWindow(console, 1, 1, kScreenColumns, kScreenRows);
  ClearWindow(console);
}

void SetWindowTo(Console& console, Rect window) {
  SetWindow(console, window.left, window.top, window.right, window.bottom);
}

}  // namespace

void StartScreen(Console& console, std::span<const TitlePiece> pieces, Rect window, const ScreenColors& colors) {
  if (colors.background) SetTextBackground(console, *colors.background);
  if (colors.text) SetTextColor(console, *colors.text);
  ClearWholeScreen(console);
  if (colors.drawing) SetTextColor(console, *colors.drawing);
  // Pieces hold screen positions, so they are drawn while the window still covers the whole
  // screen; setting the dialogue window first would shift them.
  DrawTitleScreen(console, pieces);
  SetWindowTo(console, window);
  if (colors.window) SetTextColor(console, *colors.window);
}

void StartProgramScreen(Console& console, std::span<const TitlePiece> pieces, Rect window) {
  StartScreen(console, pieces, window, kProgramScreenColors);
}

}  // namespace korvo
