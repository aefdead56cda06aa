#pragma once
// Lines of a window shown a page at a time, each page ending on the window's last row with
// "PAGE p OF n" and the wait for its key: Enter or Space for the next page, Esc or Q (either
// case) to end. The key is not echoed; Ctrl+C ends the program as at every other wait.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/console/console.h"

namespace korvo {

// What follows "PAGE p OF n" on the wait row: on a page that another follows, and on the
// last, where every key of the wait ends.
struct PagerTexts {
  std::string_view more = "  Press Enter or Space for the next page, Esc or Q to end";
  std::string_view last = "  Press Enter to end";
};

enum class PageKey { Next, End };

// The rows of a window `width` wide that a line written with its line end takes: a line as
// wide as the window wraps, and its end then leaves an empty row.
int RowsTaken(std::string_view line, int width);

// The rows of the current window above its last row, where the wait stands.
int RowsOfAPage(const Console& console);

// Where each page begins, for lines of the given rows, `rows` rows to a page: a line goes to
// the next page where it would not fit, and a line taller than a page has a page of its own.
std::vector<std::size_t> PageStarts(std::span<const int> rowsOfLines, int rows);

// "PAGE p OF n" and the page's text on the window's last row, then the keys until one of
// the four: Next for Enter or Space on a page that another follows, else End.
PageKey WaitForPageKey(Console& console, int page, int pages, const PagerTexts& texts);

// A run of pages of items (lines, blocks of lines), one part of a view that may hold more:
// where each page's items begin (PageStarts), the number of items, and the numbers of the
// run's first page and of the view's pages.
struct PageRun {
  std::vector<std::size_t> starts;
  std::size_t items = 0;
  int firstNumber = 1;
  int viewPages = 1;
};

// Each page of the run written by `write` (the page's index in the run and its items from
// `from` up to `to`), then its wait: End when the user ended before the view's last page,
// Next when every page of the run was seen.
PageKey ShowPageRun(Console& console, const PageRun& run, const PagerTexts& texts,
                  const std::function<void(std::size_t page, std::size_t from, std::size_t to)>& write);

}  // namespace korvo
