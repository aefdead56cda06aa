/*
 * Splits lines into pages by the rows they take and shows the pages in turn, each followed by a
 * wait for a key. PageStarts turns row counts into start indexes, which the caller hands over in a
 * PageRun; ShowPageRun then alternates between the caller's writer and WaitForPageKey.
 */
#include "common/dialogue/pager.h"

#include <algorithm>

#include "common/numbers/numbers.h"

namespace korvo {
namespace {

bool IsNextKey(const Key& key) { return key.kind == Key::Enter || (key.kind == Key::Character && key.character == U' '); }

bool IsEndKey(const Key& key) {
  return key.kind == Key::Escape || (key.kind == Key::Character && (key.character == U'q' || key.character == U'Q'));
}

std::string PageLine(int page, int pages) {
  return "PAGE " + FormatInteger(page) + " OF " + FormatInteger(pages);
}

}  // namespace

int RowsTaken(std::string_view line, int width) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a three-byte box character
  // counts once.
  const auto cells = std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
  return static_cast<int>(cells) / std::max(width, 1) + 1;
}

int RowsOfAPage(const Console& console) { return console.window.bottom - console.window.top; }

std::vector<std::size_t> PageStarts(std::span<const int> rowsOfLines, int rows) {
  std::vector<std::size_t> starts{0};
  int used = 0;
  for (std::size_t line = 0; line < rowsOfLines.size(); ++line) {
    // Without used > 0, an oversized first line would add start 0 a second time.
    if (used > 0 && used + rowsOfLines[line] > rows) {
      starts.push_back(line);
      used = 0;
    }
    used += rowsOfLines[line];
  }
  return starts;
}

PageKey WaitForPageKey(Console& console, int page, int pages, const PagerTexts& texts) {
  const bool last = page >= pages;
  // Positions count from the window's top, so a window over rows 3 to 10 has its last row at 8.
  MoveCursor(console, 1, console.window.bottom - console.window.top + 1);
  WriteText(console, PageLine(page, pages) + std::string(last ? texts.last : texts.more));
  for (;;) {
    const Key key = ReadKeyWithoutEcho(console);
    if (IsNextKey(key)) return last ? PageKey::End : PageKey::Next;
    if (IsEndKey(key)) return PageKey::End;
  }
}

PageKey ShowPageRun(Console& console, const PageRun& run, const PagerTexts& texts,
                  const std::function<void(std::size_t page, std::size_t from, std::size_t to)>& write) {
  for (std::size_t page = 0; page < run.starts.size(); ++page) {
    const std::size_t to = page + 1 < run.starts.size() ? run.starts[page + 1] : run.items;
    write(page, run.starts[page], to);
    const int number = run.firstNumber + static_cast<int>(page);
    // The view's last wait answers End for either kind of key, so the number tells an early end
    // from a finished view.
    if (WaitForPageKey(console, number, run.viewPages, texts) == PageKey::End && number < run.viewPages) {
      return PageKey::End;
    }
  }
  return PageKey::Next;
}

}  // namespace korvo
