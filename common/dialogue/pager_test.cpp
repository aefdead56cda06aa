#include "common/dialogue/pager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/system/ending.h"
#include "common/testing/scripted_terminal.h"

namespace korvo {
namespace {

using testbench::ScriptedTerminal;
using testbench::WindowRows;
using Rows = std::vector<std::string>;

constexpr PagerTexts kTexts{.more = " - more", .last = " - end"};

struct PagerTest : ::testing::Test {
  PagerTest() { SetWindow(console, 1, 1, 30, 4); }
  ScriptedTerminal keys;
  Console console{keys};
};

TEST_F(PagerTest, EnterOrSpaceGoOnEscOrQInEitherCaseEndOtherKeysAreNotEchoed) {
  struct Case {
    std::string keys;
    int page;
    PageKey answer;
  };
  const Case cases[] = {
      {"\r", 1, PageKey::Next}, {" ", 1, PageKey::Next},   {"x7\b\r", 1, PageKey::Next},
      {"q", 1, PageKey::End},   {"Q", 1, PageKey::End},    {"\x1b", 1, PageKey::End},
      {"a\x1b", 1, PageKey::End},
      // On the last page every key of the wait ends.
      {" ", 2, PageKey::End},   {"\r", 2, PageKey::End},   {"q", 2, PageKey::End},
  };
  for (const Case& c : cases) {
    ClearWindow(console);
    keys.Type(c.keys);
    EXPECT_EQ(WaitForPageKey(console, c.page, 2, kTexts), c.answer) << c.keys;
    const Rows window = WindowRows(console);
    EXPECT_EQ(window.back(), c.page == 1 ? "PAGE 1 OF 2 - more" : "PAGE 2 OF 2 - end") << c.keys;
    EXPECT_EQ(Rows(window.begin(), window.end() - 1), Rows(3, "")) << c.keys;
  }
  EXPECT_EQ(keys.bells, 0);
}

TEST_F(PagerTest, CtrlCAtTheWaitEndsTheProgram) {
  keys.Type("x\x03");
  try {
    WaitForPageKey(console, 1, 3, kTexts);
    FAIL() << "the wait went on";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, 255);
  }
  // The echo ends the line at the window's foot, which scrolls it up a row.
  EXPECT_EQ(WindowRows(console), (Rows{"", "", "PAGE 1 OF 3 - more^C", ""}));
}

TEST(PageStartsTest, ALineGoesToTheNextPageWhereItWouldNotFit) {
  struct Case {
    std::vector<int> rows;
    std::vector<std::size_t> starts;
  };
  const Case cases[] = {
      {{}, {0}},
      {{1, 1, 1}, {0}},                // a page filled exactly
      {{1, 1, 1, 1}, {0, 3}},
      {{1, 2}, {0}},                   // a wrapped line filling the page exactly
      {{1, 1, 2}, {0, 2}},             // a wrapped line that would not fit
      {{5, 1}, {0, 1}},                // taller than a page: a page of its own
      {{1, 5, 1}, {0, 1, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(PageStarts(c.rows, 3), c.starts) << ::testing::PrintToString(c.rows);
}

TEST(RowsTakenTest, ALineAsWideAsTheWindowTakesTwoRows) {
  EXPECT_EQ(RowsTaken("", 10), 1);
  EXPECT_EQ(RowsTaken("123456789", 10), 1);
  EXPECT_EQ(RowsTaken("1234567890", 10), 2);
  EXPECT_EQ(RowsTaken("└────────┘", 10), 2);  // characters, not bytes
  EXPECT_EQ(RowsTaken(std::string(21, 'x'), 10), 3);
}

// The lines in the cleared window, a page at a time, as a view of one run.
PageKey ShowPagedLines(Console& console, std::span<const std::string> lines, const PagerTexts& texts) {
  std::vector<int> rows;
  for (const std::string& line : lines) rows.push_back(RowsTaken(line, console.window.right - console.window.left + 1));
  PageRun run{PageStarts(rows, RowsOfAPage(console)), lines.size(), 1, 0};
  run.viewPages = static_cast<int>(run.starts.size());
  return ShowPageRun(console, run, texts, [&](std::size_t, std::size_t from, std::size_t to) {
    ClearWindow(console);
    for (std::size_t line = from; line < to; ++line) WriteLine(console, lines[line]);
  });
}

// Seven lines in a window of four rows: three pages of three rows above their waits; Esc on
// the second ends before the third is shown.
TEST_F(PagerTest, AListOfLinesAPageAtATimeUntilTheUserEnds) {
  const Rows lines = {"one", "two", "three", "four", "five", "six", "seven"};
  std::vector<Rows> waits;
  keys.beforeKey = [&](std::size_t) { waits.push_back(WindowRows(console)); };
  keys.Type(" \r\r");
  EXPECT_EQ(ShowPagedLines(console, lines, kTexts), PageKey::Next);
  ASSERT_EQ(waits.size(), 3u);
  EXPECT_EQ(waits[0], (Rows{"one", "two", "three", "PAGE 1 OF 3 - more"}));
  EXPECT_EQ(waits[1], (Rows{"four", "five", "six", "PAGE 2 OF 3 - more"}));
  EXPECT_EQ(waits[2], (Rows{"seven", "", "", "PAGE 3 OF 3 - end"}));
  waits.clear();
  keys.Type("\rq");
  EXPECT_EQ(ShowPagedLines(console, lines, kTexts), PageKey::End);
  EXPECT_EQ(waits.size(), 2u);
  EXPECT_EQ(WindowRows(console)[0], "four");
}

}  // namespace
}  // namespace korvo
