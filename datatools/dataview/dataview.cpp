#include "datatools/dataview/dataview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/datafile/datafile.h"
#include "common/dialogue/dialogue.h"
#include "common/dialogue/title_screen.h"
#include "common/report/report.h"
#include "common/significance/column_summary.h"
#include "datatools/dataview/box_plot.h"

namespace korvo {
namespace {

constexpr std::string_view kName = "Veltra Scientific Co. - Data File View";

constexpr std::string_view kHelp[] = {
    "The view shows every column",
    "of a data file: its items,",
    "mean, standard deviation,",
    "least, median and greatest",
    "value, and a box plot, all",
    "columns on one scale. Items",
    "beyond the fences (1.5 box",
    "lengths past the box) are",
    "named by column and item,",
    "as the correction asks for",
    "them. The file stays as it",
    "was.",
    "",
    "Example: 12.1 12.4 124",
    "12.3 12.2 as column 1:",
    "COLUMN 1 ITEM 3 = 124.00000",
};

const TitleScreen& DataviewTitle() {
  static const TitleScreen title = [] {
    TitleScreen pieces = CommonFrame(2, 24);
    pieces.push_back({22, 3, std::string(kName)});
    Append(pieces, HelpBox(49, 5, 27, kHelp));
    return pieces;
  }();
  return title;
}

constexpr Rect kWindow{5, 5, 46, 20};

// The view fills the screen: a frame, the title, and a window as wide as the frame allows.
const TitleScreen& ViewScreen() {
  static const TitleScreen screen = [] {
    TitleScreen pieces = CommonFrame(1, 25);
    pieces.push_back({22, 2, std::string(kName)});
    return pieces;
  }();
  return screen;
}

constexpr Rect kViewWindow{4, 3, 77, 24};
constexpr int kViewWidth = kViewWindow.right - kViewWindow.left + 1;
constexpr int kViewHeight = kViewWindow.bottom - kViewWindow.top + 1;

const PrintedReport kReport{.question = "Do you want a printout? (Y/N)",
                            .heading = "DATA FILE VIEW",
                            .retry = {.lines = {"Printer error - correct printer",
                                                "Press ENTER to retry or ctrl+break to abort"}}};
constexpr std::string_view kFilePrompt = "Enter name of data file: ";
constexpr OpenVariant kFileNotFound{.lineAfterMessage = open_variant::kTryAgain};

constexpr std::string_view kNextColumns = "Press Enter for the next columns";
constexpr std::string_view kNextItems = "Press Enter for the next items";
constexpr std::string_view kEnd = "Press Enter to end";
constexpr std::string_view kNoneBeyond = "NO ITEM BEYOND THE FENCES";
constexpr std::string_view kNoItems = "NO ITEMS";
constexpr std::string_view kNoView = ", NO VIEW";

constexpr real kMostColumns = 500;
constexpr real kMostItems = 32767;

// A line of the table and of the plots: the column's label, two blanks, then the cells.
constexpr std::size_t kLabelWidth = 6;
constexpr std::size_t kFigureWidth = 12;
constexpr int kPlotCells = kViewWidth - 1 - static_cast<int>(kLabelWidth) - 2;
const std::string kPlotMargin(kLabelWidth + 2, ' ');

constexpr std::string_view kPairColumns[] = {"X", "Y", "X-Y"};

// How the file holds its columns: one count for each, or, for pairs, the number of pairs
// for each of the two columns and their differences.
struct Layout {
  bool pairs = false;
  std::vector<std::int16_t> counts;
};

int ColumnsOf(const Layout& layout) { return static_cast<int>(layout.counts.size()); }

// What the first reading leaves of a column; its items are read again for its page.
struct ColumnView {
  std::int16_t count = 0;
  real mean = 0;
  std::optional<real> standardDeviation{};  // none for fewer than two items
  FiveNumbers numbers{};
  Fences fences{};
  Whiskers whiskers{};
};

// Where the file's values end before its counts do: every reader takes each value past the
// end as 0, and the view shows them so, but says where they begin.
struct EarlyEnd {
  int column = 0;
  int item = 0;  // the first that the file does not hold, from 1
  int missing = 0;
};

struct FileView {
  std::string name;
  Layout layout;
  std::vector<ColumnView> columns;
  std::optional<PlotScale> scale{};  // none when no column has an item
  std::optional<EarlyEnd> earlyEnd{};
};

// The columns being read, each as long as the longest read so far.
struct ColumnBuffers {
  std::vector<real> items;
  std::vector<real> second;
  std::vector<real> differences;
};

// The summary is given where the reading sums the columns up, and is null where it does not.
using ColumnVisit = std::function<void(int column, std::span<real> items, const ColumnSummary* summary)>;

// The items of the file as the analyses read them, and where the file ended before them.
struct ItemReading {
  DataFile& file;
  bool summing = false;  // each column's summary formed as its items are read
  std::optional<EarlyEnd> earlyEnd{};
};

DecimalReal ReadItem(ItemReading& reading, int column, std::size_t item) {
  if (reading.earlyEnd) {
    ++reading.earlyEnd->missing;
  } else if (AtEndOfData(reading.file)) {
    reading.earlyEnd = EarlyEnd{column, static_cast<int>(item + 1), 1};
  }
  return ReadDataDecimal(reading.file);
}

// A column's item folded in. The columns are summed up each on its own, so the reference is
// 0: the mean is then the first item's digits, rounded once, plus the mean distance from it.
void Sum(ItemReading& reading, ColumnSummary& summary, std::size_t item, const DecimalReal& x) {
  if (reading.summing) AddItem(summary, static_cast<int>(item + 1), x, DecimalReal{0, DecimalDigits{}});
}

std::string RightAligned(std::string_view text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

std::string WithoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The rows of the window a line takes: a line as wide as the window wraps, and its end then
// leaves an empty row.
int RowsTaken(std::string_view text) {
  const auto cells = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
  return static_cast<int>(cells) / kViewWidth + 1;
}

// A count of the file, rounded as every reader rounds it but not yet held in 16 bits: one
// beyond them is beyond the bounds too, and refused with its line.
real ReadWholeCount(DataFile& file) { return std::round(ReadDataValue(file)); }

std::nullopt_t Refuse(Session& session, const std::string& why) {
  WriteAndPrint(session, why + std::string(kNoView));
  return std::nullopt;
}

std::optional<Layout> ReadPairsLayout(Session& session, DataFile& file) {
  const real pairs = ReadWholeCount(file);
  if (pairs < 0) return Refuse(session, "A NEGATIVE NUMBER OF PAIRS");
  if (pairs > kMostItems) return Refuse(session, "MORE THAN 32767 PAIRS");
  return Layout{.pairs = true, .counts = std::vector<std::int16_t>(3, static_cast<std::int16_t>(pairs))};
}

std::optional<Layout> ReadColumnLayout(Session& session, DataFile& file) {
  const real columns = ReadWholeCount(file);
  if (columns < 1) return Refuse(session, "NO COLUMNS");
  if (columns > kMostColumns) return Refuse(session, "MORE THAN 500 COLUMNS");
  Layout layout;
  for (int column = 1; column <= columns; ++column) {
    const real count = ReadWholeCount(file);
    const std::string where = " IN COLUMN " + FormatInteger(column);
    if (count < 0) return Refuse(session, "A NEGATIVE NUMBER OF ITEMS" + where);
    if (count > kMostItems) return Refuse(session, "MORE THAN 32767 ITEMS" + where);
    layout.counts.push_back(static_cast<std::int16_t>(count));
  }
  return layout;
}

// The kind code tells the paired layout (2) from the column layout (every other code).
std::optional<Layout> ReadLayout(Session& session, DataFile& file) {
  const bool pairs = IsPairedKindCode(ReadDataValue(file));
  return pairs ? ReadPairsLayout(session, file) : ReadColumnLayout(session, file);
}

void SkipLayout(DataFile& file, const Layout& layout) {
  const int headerValues = layout.pairs ? 2 : 2 + ColumnsOf(layout);
  for (int value = 0; value < headerValues; ++value) ReadDataValue(file);
}

std::span<real> Filled(std::vector<real>& buffer, std::size_t count) {
  buffer.resize(count);
  return buffer;
}

// A page of pairs holds all three of their columns, so they are read together.
void ReadPairs(ItemReading& reading, std::size_t pairs, ColumnBuffers& buffers, const ColumnVisit& visit) {
  const std::span<real> x = Filled(buffers.items, pairs);
  const std::span<real> y = Filled(buffers.second, pairs);
  const std::span<real> differences = Filled(buffers.differences, pairs);
  const auto count = static_cast<std::int16_t>(pairs);
  std::array<ColumnSummary, 3> summaries{ColumnSummary{.count = count}, ColumnSummary{.count = count},
                                         ColumnSummary{.count = count}};
  for (std::size_t pair = 0; pair < pairs; ++pair) {
    const DecimalReal itemX = ReadItem(reading, 1, pair);
    const DecimalReal itemY = ReadItem(reading, 2, pair);
    const DecimalReal difference = DifferenceOf(itemX, itemY);
    x[pair] = itemX.value;
    y[pair] = itemY.value;
    differences[pair] = difference.value;
    Sum(reading, summaries[0], pair, itemX);
    Sum(reading, summaries[1], pair, itemY);
    Sum(reading, summaries[2], pair, difference);
  }
  const bool summing = reading.summing;
  visit(1, x, summing ? &summaries[0] : nullptr);
  visit(2, y, summing ? &summaries[1] : nullptr);
  visit(3, differences, summing ? &summaries[2] : nullptr);
}

// The columns from `first` to `last`, read from where the file stands: the next columns.
void ReadColumns(ItemReading& reading, const Layout& layout, int first, int last, ColumnBuffers& buffers,
                 const ColumnVisit& visit) {
  if (layout.pairs) {
    ReadPairs(reading, static_cast<std::size_t>(layout.counts[0]), buffers, visit);
    return;
  }
  for (int column = first; column <= last; ++column) {
    const std::span<real> items = Filled(buffers.items, static_cast<std::size_t>(layout.counts[column - 1]));
    ColumnSummary summary{.count = layout.counts[column - 1]};
    for (std::size_t item = 0; item < items.size(); ++item) {
      const DecimalReal x = ReadItem(reading, column, item);
      items[item] = x.value;
      Sum(reading, summary, item, x);
    }
    visit(column, items, reading.summing ? &summary : nullptr);
  }
}

ColumnView ViewOf(std::span<real> items, const ColumnSummary& summary) {
  ColumnView view{.count = static_cast<std::int16_t>(items.size())};
  if (items.empty()) return view;
  view.mean = MeanOf(summary);
  if (view.count > 1) view.standardDeviation = std::sqrt(std::max(VarianceOf(summary), 0.0));
  view.numbers = FiveNumbersOf(items);
  view.fences = FencesOf(view.numbers);
  view.whiskers = WhiskersOf(items, view.fences);
  return view;
}

std::optional<PlotScale> ScaleOf(const std::vector<ColumnView>& columns) {
  std::optional<PlotScale> scale;
  for (const ColumnView& column : columns) {
    if (column.count == 0) continue;
    if (!scale) scale = PlotScale{column.numbers.least, column.numbers.greatest, kPlotCells};
    scale->least = std::min(scale->least, column.numbers.least);
    scale->greatest = std::max(scale->greatest, column.numbers.greatest);
  }
  return scale;
}

FileView SumUp(DataFile& file, const Layout& layout, ColumnBuffers& buffers) {
  FileView view{.name = NameOf(file), .layout = layout, .columns = std::vector<ColumnView>(layout.counts.size())};
  ItemReading reading{file, true};
  ReadColumns(reading, layout, 1, ColumnsOf(layout), buffers,
              [&view](int column, std::span<real> items, const ColumnSummary* summary) {
                view.columns[column - 1] = ViewOf(items, *summary);
              });
  view.scale = ScaleOf(view.columns);
  view.earlyEnd = reading.earlyEnd;
  return view;
}

// The lines of a page.

std::string PageLine(const FileView& view, int first, int last) {
  const std::string line = "DATA FILE " + view.name + ", ";
  const Layout& layout = view.layout;
  if (layout.pairs) return line + FormatInteger(layout.counts[0]) + " PAIRS AND THEIR DIFFERENCES";
  const std::string of = " OF " + FormatInteger(ColumnsOf(layout));
  if (first == last) return line + "COLUMN " + FormatInteger(first) + of;
  return line + "COLUMNS " + FormatInteger(first) + " TO " + FormatInteger(last) + of;
}

std::string TableHeader() {
  std::string header = "COLUMN ITEMS";
  for (std::string_view title : {"MEAN", "STD DEV", "LEAST", "MEDIAN", "GREATEST"}) {
    header += RightAligned(title, kFigureWidth);
  }
  return header;
}

std::string ColumnLabel(const Layout& layout, int column) {
  if (layout.pairs) return RightAligned(kPairColumns[column - 1], kLabelWidth);
  return FormatInteger(column, static_cast<int>(kLabelWidth));
}

// A blank before every figure keeps even the widest figures apart.
void AppendFigure(std::string& row, std::optional<real> figure) {
  if (!figure) {
    row += std::string(kFigureWidth, ' ');
    return;
  }
  row += ' ';
  AppendFixed(row, *figure, static_cast<int>(kFigureWidth) - 1, 5);
}

std::string SummaryRow(const FileView& view, int column) {
  const ColumnView& summary = view.columns[static_cast<std::size_t>(column - 1)];
  std::string row = ColumnLabel(view.layout, column) + FormatInteger(summary.count, static_cast<int>(kLabelWidth));
  if (summary.count == 0) return row;
  const FiveNumbers& numbers = summary.numbers;
  for (const std::optional<real> figure : {std::optional<real>(summary.mean), summary.standardDeviation,
                                           std::optional<real>(numbers.least), std::optional<real>(numbers.median),
                                           std::optional<real>(numbers.greatest)}) {
    AppendFigure(row, figure);
  }
  return WithoutTrailingBlanks(row);
}

std::string BeyondLine(const Layout& layout, int column, const BeyondItem& item) {
  const std::string value = " = " + FormatFixed(item.value, 0, 5);
  if (layout.pairs) {
    return "PAIR " + FormatInteger(item.item) + " " + std::string(kPairColumns[column - 1]) + value;
  }
  return "COLUMN " + FormatInteger(column) + " ITEM " + FormatInteger(item.item) + value;
}

std::string EarlyEndLine(const Layout& layout, const EarlyEnd& end) {
  const std::string where = layout.pairs ? "PAIR " + FormatInteger(end.item) + " " + std::string(kPairColumns[end.column - 1])
                                         : "COLUMN " + FormatInteger(end.column) + " ITEM " + FormatInteger(end.item);
  return "FILE ENDS BEFORE " + where + ": " + FormatInteger(end.missing) + (end.missing == 1 ? " VALUE" : " VALUES") +
         " READ AS 0";
}

// The ends of the scale under its first and its last cell; on two lines where one would
// not hold both.
std::vector<std::string> ScaleLabels(const PlotScale& scale) {
  const std::string least = FormatFixed(scale.least, 0, 5);
  const std::string greatest = FormatFixed(scale.greatest, 0, 5);
  const auto cells = static_cast<std::size_t>(scale.cells);
  if (least.size() + 1 + greatest.size() <= cells) {
    return {kPlotMargin + least + RightAligned(greatest, cells - least.size())};
  }
  return {kPlotMargin + least, RightAligned(greatest, kPlotMargin.size() + cells)};
}

PlotRow ScaleRule(const PlotScale& scale) {
  PlotRow rule(static_cast<std::size_t>(scale.cells), PlotGlyph::Line);
  rule.front() = PlotGlyph::BottomLeft;
  rule.back() = PlotGlyph::BottomRight;
  return rule;
}

// Writing a page: lines that do not fit above the window's last row, where the page's
// question stands, go on after a wait in the cleared window.

void WaitAtFoot(Console& console, std::string_view text) {
  MoveCursor(console, 1, kViewHeight);
  WaitForEnter(console, text);
}

void PutLines(Session& session, std::span<const std::string> screen, std::span<const std::string> printed) {
  Console& console = session.console;
  int rows = 0;
  for (const std::string& line : screen) rows += RowsTaken(line);
  if (rows > kViewHeight - WindowRow(console) && WindowRow(console) > 1) {
    WaitAtFoot(console, kNextItems);
    ClearWindow(console);
  }
  for (const std::string& line : screen) WriteLine(console, line);
  for (const std::string& line : printed) PrintLine(session, line);
}

void PutLine(Session& session, const std::string& line) { PutLines(session, {&line, 1}, {&line, 1}); }

void PutPlot(Session& session, const FileView& view, int column, const std::vector<BeyondItem>& beyond) {
  const ColumnView& summary = view.columns[static_cast<std::size_t>(column - 1)];
  const std::string label = ColumnLabel(view.layout, column) + "  ";
  if (summary.count == 0) {
    const std::vector<std::string> rows = {"", label + std::string(kNoItems), ""};
    PutLines(session, rows, rows);
    return;
  }
  BoxPlot plot{summary.whiskers, summary.numbers, {}};
  for (const BeyondItem& item : beyond) plot.beyond.push_back(item.value);
  const PlotRows cells = PlotCells(*view.scale, plot);
  std::vector<std::string> screen;
  std::vector<std::string> printed;
  for (std::size_t row = 0; row < cells.size(); ++row) {
    const std::string margin = row == 1 ? label : kPlotMargin;
    screen.push_back(WithoutTrailingBlanks(margin + TextOf(cells[row], PlotForm::Screen)));
    printed.push_back(WithoutTrailingBlanks(margin + TextOf(cells[row], PlotForm::Printer)));
  }
  PutLines(session, screen, printed);
}

void PutScale(Session& session, const PlotScale& scale) {
  const std::vector<std::string> screen = {kPlotMargin + TextOf(ScaleRule(scale), PlotForm::Screen)};
  const std::vector<std::string> printed = {kPlotMargin + TextOf(ScaleRule(scale), PlotForm::Printer)};
  PutLines(session, screen, printed);
  for (const std::string& line : ScaleLabels(scale)) PutLine(session, line);
}

void PutBeyondList(Session& session, const FileView& view, int first,
                   const std::vector<std::vector<BeyondItem>>& beyond) {
  bool any = false;
  for (std::size_t i = 0; i < beyond.size(); ++i) {
    for (const BeyondItem& item : beyond[i]) PutLine(session, BeyondLine(view.layout, first + static_cast<int>(i), item));
    any = any || !beyond[i].empty();
  }
  if (!any) PutLine(session, std::string(kNoneBeyond));
}

// The rows a page of the columns from `first` to `last` takes, beside their own: the page's
// line, the table's header, a blank, the scale, a blank, one line of the list, the question;
// on the first page the line of a file that ends early.
int FixedRows(const FileView& view, int first) {
  const int scaleRows = view.scale ? 1 + static_cast<int>(ScaleLabels(*view.scale).size()) : 0;
  const int earlyEndRows = first == 1 && view.earlyEnd ? RowsTaken(EarlyEndLine(view.layout, *view.earlyEnd)) : 0;
  return 6 + scaleRows + earlyEndRows;
}

// The last column of the page that begins at `first`: as many as fit, at least one; all
// three of pairs.
int LastColumnOfPage(const FileView& view, int first) {
  const int columns = ColumnsOf(view.layout);
  if (view.layout.pairs) return columns;
  int rows = FixedRows(view, first) + RowsTaken(SummaryRow(view, first)) + 3;
  int last = first;
  while (last < columns) {
    const int more = RowsTaken(SummaryRow(view, last + 1)) + 3;
    if (rows + more > kViewHeight) break;
    rows += more;
    ++last;
  }
  return last;
}

void ShowPage(Session& session, const FileView& view, DataFile& file, ColumnBuffers& buffers, int first,
              int last) {
  std::vector<std::vector<BeyondItem>> beyond(static_cast<std::size_t>(last - first + 1));
  ItemReading reading{file};
  ReadColumns(reading, view.layout, first, last, buffers, [&](int column, std::span<real> items, const ColumnSummary*) {
    beyond[static_cast<std::size_t>(column - first)] =
        ItemsBeyond(items, view.columns[static_cast<std::size_t>(column - 1)].fences);
  });
  ClearWindow(session.console);
  if (first > 1) PrintLine(session, "");
  PutLine(session, PageLine(view, first, last));
  PutLine(session, TableHeader());
  for (int column = first; column <= last; ++column) PutLine(session, SummaryRow(view, column));
  PutLine(session, "");
  for (int column = first; column <= last; ++column) {
    PutPlot(session, view, column, beyond[static_cast<std::size_t>(column - first)]);
  }
  if (view.scale) PutScale(session, *view.scale);
  PutLine(session, "");
  PutBeyondList(session, view, first, beyond);
  if (first == 1 && view.earlyEnd) PutLine(session, EarlyEndLine(view.layout, *view.earlyEnd));
}

void ShowPages(Session& session, const FileView& view, DataFile& file, ColumnBuffers& buffers) {
  const int columns = ColumnsOf(view.layout);
  for (int first = 1; first <= columns;) {
    const int last = LastColumnOfPage(view, first);
    ShowPage(session, view, file, buffers, first, last);
    WaitAtFoot(session.console, last < columns ? kNextColumns : kEnd);
    first = last + 1;
  }
}

// Every column is summed up before the first is drawn, as the plots share one scale; the
// file is then read again a page at a time, so that no more than a page of columns is held.
void ViewFile(Session& session, DataFile& file) {
  const std::optional<Layout> layout = ReadLayout(session, file);
  if (!layout) {
    WaitForEnter(session.console, kEnd);
    return;
  }
  ColumnBuffers buffers;
  const FileView view = SumUp(file, *layout, buffers);
  RewindDataFile(file);
  SkipLayout(file, *layout);
  StartProgramScreen(session.console, ViewScreen(), kViewWindow);
  ShowPages(session, view, file, buffers);
}

}  // namespace

void RunDataview(Session& session) {
  Console& console = session.console;
  StartProgramScreen(console, DataviewTitle(), kWindow);
  EndLine(console);
  StartPrinterReport(session, kReport);
  EndLine(console);
  DataFile file = OpenDataFile(session, kFilePrompt, kFileNotFound);
  ViewFile(session, file);
  CloseDataFile(file);
}

}  // namespace korvo
