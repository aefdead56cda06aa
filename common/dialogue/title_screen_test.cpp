/*
 * Draws title screens on a console with a scripted terminal and reads the screen back, as rows of
 * text or as single cells with their colours. Other tests attach a text sink to the console to see
 * what a transcript receives, and check that the drawing mark is gone once drawing stops, whether
 * normally or by an exception.
 */
#include "common/dialogue/title_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/system/ending.h"
#include "common/testing/scripted_terminal.h"

namespace korvo {
namespace {

using testbench::RowsOf;
using testbench::RowText;
using testbench::ScriptedTerminal;

TEST(TitleScreenTest, CommonFrameSpansColumnsTwoTo79) {
  ScriptedTerminal keys;
  Console console{keys};
  const TitleScreen frame = CommonFrame(2, 24);
  StartProgramScreen(console, frame, {5, 5, 38, 20});
  // Column 1 is blank, the corners stand in columns 2 and 79, and 76 characters lie between them.
  EXPECT_EQ(RowText(ScreenOf(console), 2), " ╔" + Repeat("═", 76) + "╗");
  EXPECT_EQ(RowText(ScreenOf(console), 13), " ║" + std::string(76, ' ') + "║");
  EXPECT_EQ(RowText(ScreenOf(console), 24), " ╚" + Repeat("═", 76) + "╝");
  EXPECT_EQ(RowText(ScreenOf(console), 25), "");
  // A cell outside the frame shows that clearing itself used light grey (7) on blue (1).
  EXPECT_EQ(ScreenOf(console).At(80, 25), (Cell{U' ', 7, 1}));
  EXPECT_EQ(ScreenOf(console).At(2, 2), (Cell{U'╔', 7, 1}));
  // The window colour, white, is set after the drawing, so the frame's cells keep 7 while later
  // text gets 15.
  EXPECT_EQ(console.textColor, 15);
  EXPECT_EQ(console.window.left, 5);
  EXPECT_EQ(console.window.bottom, 20);
}

TEST(TitleScreenTest, BoxInFrameWithUnequalMarginsKeepsTheFrameWhole) {
  ScriptedTerminal keys;
  Console console{keys};
  TitleScreen pieces = CommonFrame(1, 6);
  // Appended after the frame, so the box's rows are written over the frame's and must put its
  // verticals back in the same columns.
  Append(pieces, BoxInFrame(2, 5, 2, 5));
  StartProgramScreen(console, pieces, {10, 3, 60, 4});
  EXPECT_EQ(RowsOf(ScreenOf(console), {1, 1, 80, 6}),
            (std::vector<std::string>{
                " ╔" + Repeat("═", 76) + "╗",
                " ║  ┌" + Repeat("─", 67) + "┐     ║",
                " ║  │" + std::string(67, ' ') + "│     ║",
                " ║  │" + std::string(67, ' ') + "│     ║",
                " ║  └" + Repeat("─", 67) + "┘     ║",
                " ╚" + Repeat("═", 76) + "╝",
            }));
}

TEST(TitleScreenTest, HelpBoxPadsEachLineToItsRightVertical) {
  ScriptedTerminal keys;
  Console console{keys};
  const std::string_view lines[] = {"The merge", "facility."};
  // The first line has nine characters and is padded with three blanks to the inner width of 12.
  StartProgramScreen(console, HelpBox(5, 2, 12, lines), {1, 10, 80, 12});
  EXPECT_EQ(RowsOf(ScreenOf(console), {1, 2, 20, 5}), (std::vector<std::string>{
                                                       "    ┌────────────┐",
                                                       "    │The merge   │",
                                                       "    │facility.   │",
                                                       "    └────────────┘",
                                                   }));
}

TEST(TitleScreenTest, KeepingColorsSetsNone) {
  ScriptedTerminal keys;
  Console console{keys};
  SetTextColor(console, 3);
  SetTextBackground(console, 5);
  // An empty ScreenColors skips each colour step, so both the drawing and the cleared cells take
  // the colours 3 and 5 set above.
  StartScreen(console, {{{2, 2, "Merge"}}}, {4, 4, 75, 15}, ScreenColors{});
  EXPECT_EQ(ScreenOf(console).At(2, 2), (Cell{U'M', 3, 5}));
  EXPECT_EQ(ScreenOf(console).At(80, 25), (Cell{U' ', 3, 5}));
  EXPECT_EQ(console.textColor, 3);
  EXPECT_EQ(console.background, 5);
  EXPECT_EQ(console.window.left, 4);
  EXPECT_EQ(console.window.bottom, 15);
}

// Collects what the console passes on as plain text. The narrowing to char suits only ASCII, which
// is what the dialogue text here consists of.
struct TextOnly final : ConsoleTextSink {
  void Put(char32_t character) override { text += static_cast<char>(character); }
  void LineFeed() override { text += '\n'; }
  void LeaveLine() override {}
  std::string text;
};

TEST(TitleScreenTest, TheTitleDrawingIsMarkedSoThatATranscriptLeavesItOut) {
  ScriptedTerminal keys;
  TextOnly sink;
  Console console{keys, &sink};
  StartProgramScreen(console, CommonFrame(2, 24), {5, 5, 38, 20});
  WriteText(console, "Enter X\r\n");
  // The frame was drawn through the same console, yet only the dialogue line arrives, with one
  // line feed for its \r\n.
  EXPECT_EQ(sink.text, "Enter X\n");
  EXPECT_EQ(RowText(ScreenOf(console), 2), " ╔" + Repeat("═", 76) + "╗");
}

TEST(TitleScreenTest, TheMarkEndsWithTheDrawingAlsoWhenCtrlBreakEndsIt) {
  ScriptedTerminal keys;
  TextOnly sink;
  Console console{keys, &sink};
  // The pending break makes the drawing throw, so only the destructor of the drawing guard can
  // reset the mark.
  keys.breakPending = true;
  EXPECT_THROW(DrawTitleScreen(console, CommonFrame(2, 24)), ProgramEnded);
  EXPECT_FALSE(console.drawingTitle);
}

}  // namespace
}  // namespace korvo
