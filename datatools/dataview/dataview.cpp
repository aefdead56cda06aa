#include "datatools/dataview/dataview.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/datafile/datafile.h"
#include "common/system/ending.h"
#include "common/system/file_identity.h"
#include "common/numbers/figure.h"
#include "common/dialogue/dialogue.h"
#include "common/dialogue/pager.h"
#include "common/dialogue/title_screen.h"
#include "common/report/report.h"
#include "common/statistics/column_summary.h"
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

const PrintedReport kReport{.question = "Do you want a printout? (Y/N)",
                            .heading = "DATA FILE VIEW",
                            .retry = {.lines = {"Printer error - correct printer",
                                                "Press ENTER to retry or ctrl+break to abort"}}};
constexpr std::string_view kFilePrompt = "Enter name of data file: ";
constexpr OpenVariant kFileNotFound{.lineAfterMessage = open_variant::kTryAgain};

constexpr std::string_view kEnd = "Press Enter to end";
constexpr std::string_view kNoneBeyond = "NO ITEM BEYOND THE FENCES";
constexpr std::string_view kNoItems = "NO ITEMS";
constexpr std::string_view kNoView = ", NO VIEW";
constexpr std::string_view kChanged = " HAS CHANGED SINCE IT WAS READ, VIEW ENDED";
constexpr PagerTexts kPageTexts{};

// A line of the tables and of the plots: the column's label, then the cells; the tables'
// figures each in a column that holds the widest of them and the blank before it.
constexpr std::size_t kLabelWidth = 6;
constexpr int kFigureColumn = kWidestFigure + 1;
constexpr int kDecimals = 5;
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
  FenceTest fences{};  // the fences, and as the items are tested against them
  Whiskers whiskers{};
  int beyond = 0;  // items beyond the fences
};

// Where the file's values end before its counts do: every reader takes each value past the
// end as 0, and the view shows them so, but says where they begin.
struct EarlyEnd {
  int column = 0;
  int item = 0;  // the first that the file does not hold, from 1
  int missing = 0;
};

// The file as it was when its first value was read: a file rewritten, truncated or replaced
// while it is viewed would show figures of one version beside items of another.
struct FileState {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::int64_t modified = 0;  // nanoseconds
  bool operator==(const FileState&) const = default;
};

struct FileView {
  std::string name;
  Layout layout;
  std::vector<ColumnView> columns;
  std::optional<PlotScale> scale{};  // none when no column has an item
  std::optional<EarlyEnd> earlyEnd{};
  FileState state{};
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
  DataSource& file;
  bool summing = false;  // each column's summary formed as its items are read
  std::optional<EarlyEnd> earlyEnd{};
};

// Inline, with Sum, as both are on the path of every item.
[[gnu::always_inline]] inline DecimalReal ReadItem(ItemReading& reading, int column, std::size_t item) {
  if (reading.earlyEnd) {
    ++reading.earlyEnd->missing;
  } else if (AtEndOfData(reading.file)) {
    reading.earlyEnd = EarlyEnd{column, static_cast<int>(item + 1), 1};
  }
  // A page's reading takes the items alone: their digits serve only the sums.
  if (!reading.summing) return DecimalReal{ReadDataValue(reading.file)};
  return ReadDataDecimal(reading.file);
}

// A column's item folded in. The columns are summed up each on its own, so the reference is
// 0: the mean is then the first item's digits, rounded once, plus the mean distance from it.
[[gnu::always_inline]] inline void Sum(ItemReading& reading, ColumnSummary& summary, std::size_t item,
                                       const DecimalReal& x) {
  if (reading.summing) AddItem(summary, static_cast<int>(item + 1), x, DecimalReal{0, DecimalDigits{}});
}

std::string RightAligned(std::string_view text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

std::string WithoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A figure standing in a line of text, in the form of the tables' figures.
std::string FigureInLine(real value) {
  const std::string figure = FigureInColumn(value, kWidestFigure, kDecimals);
  return figure.substr(std::min(figure.find_first_not_of(' '), figure.size()));
}

int RowsOf(std::string_view line) { return RowsTaken(line, kViewWidth); }

// The state of the file open for reading, or none where its name no longer leads to it.
std::optional<FileState> StateOf(const DataSource& file) {
  struct stat opened {};
  struct stat named {};
  if (fstat(file.descriptor, &opened) != 0 || stat(file.path.c_str(), &named) != 0) return std::nullopt;
  if (!IsSameFile(opened, named)) return std::nullopt;
  return FileState{opened.st_dev, opened.st_ino, opened.st_size,
                   std::int64_t{opened.st_mtim.tv_sec} * 1'000'000'000 + opened.st_mtim.tv_nsec};
}

// A refused file is named with its refusal, on the screen and the paper; the program ends
// after the wait, with the exit code of a refused file.
[[noreturn]] void EndRefused(ProgramSession& session, const std::string& line) {
  WriteAndPrint(session, line);
  WaitForEnter(session.console, kEnd);
  EndProgram(Failure::FileRefused, line);
}

[[noreturn]] void Refuse(ProgramSession& session, const DataSource& file, const std::string& why) {
  EndRefused(session, "DATA FILE " + NameOf(file) + ": " + why + std::string(kNoView));
}

[[noreturn]] void EndChanged(ProgramSession& session, const std::string& name) {
  EndRefused(session, "DATA FILE " + name + std::string(kChanged));
}

[[noreturn]] void EndViewChanged(ProgramSession& session, const FileView& view) {
  ClearWindow(session.console);
  PrintLine(session, "");
  EndChanged(session, view.name);
}

void CheckUnchanged(ProgramSession& session, const FileView& view, DataSource& file) {
  const std::optional<FileState> now = StateOf(file);
  if (now && *now == view.state) return;
  EndViewChanged(session, view);
}

std::string RefusalOf(LayoutFault fault, int column) {
  const std::string where = " IN COLUMN " + FormatInteger(column);
  switch (fault) {
    case LayoutFault::kNoColumns: return "NO COLUMNS";
    case LayoutFault::kMoreColumns: return "MORE THAN 500 COLUMNS";
    case LayoutFault::kNegativeCount: return column == 0 ? "A NEGATIVE NUMBER OF PAIRS" : "A NEGATIVE NUMBER OF ITEMS" + where;
    case LayoutFault::kMoreItems: return column == 0 ? "MORE THAN 32767 PAIRS" : "MORE THAN 32767 ITEMS" + where;
    case LayoutFault::kPairedCode:
    case LayoutFault::kColumnCode: break;  // the kind code decides the layout here
  }
  return "";
}

// The kind code tells the paired layout (2) from the column layout (every other code). The
// three columns of pairs (x, y and their differences) have the number of pairs each.
Layout ReadLayout(ProgramSession& session, DataSource& file) {
  const DataLayout read = ReadDataLayout(file, {.kind = LayoutReading::Kind::kByCode,
                                                .sixteenBitCounts = false,
                                                .refuse = [&](LayoutFault fault, int column, real) {
                                                  Refuse(session, file, RefusalOf(fault, column));
                                                }});
  if (read.paired) return Layout{.pairs = true, .counts = std::vector<std::int16_t>(3, read.counts[0])};
  return Layout{.pairs = false, .counts = read.counts};
}

void SkipLayout(DataSource& file, const Layout& layout) {
  const int headerValues = layout.pairs ? 2 : 2 + ColumnsOf(layout);
  for (int value = 0; value < headerValues; ++value) ReadDataValue(file);
}

std::span<real> Filled(std::vector<real>& buffer, std::size_t count) {
  buffer.resize(count);
  return buffer;
}

// The three columns of pairs come from the same values, so they are read together.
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
// Pairs are read whole, from the file's start.
void ReadColumns(ItemReading& reading, const Layout& layout, int first, int last, ColumnBuffers& buffers,
                 const ColumnVisit& visit) {
  if (layout.pairs) {
    ReadPairs(reading, static_cast<std::size_t>(layout.counts[0]), buffers,
              [&](int column, std::span<real> items, const ColumnSummary* summary) {
      if (column >= first && column <= last) visit(column, items, summary);
    });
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
  view.fences = FenceTestOf(FencesOf(view.numbers));
  view.whiskers = WhiskersOf(items, view.fences);
  view.beyond = static_cast<int>(ItemsBeyond(items, view.fences).size());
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

// The long read shows where it is, as the other programs' echo of the items does. A
// transcript has no screen for it to stand on: there it would be a line a column.
void ShowReading(Console& console, int row, const std::string& text) {
  if (console.textSink != nullptr) return;
  MoveCursor(console, 1, row);
  WriteText(console, text);
}

FileView SumUp(ProgramSession& session, DataSource& file, const Layout& layout, const FileState& state,
               ColumnBuffers& buffers) {
  FileView view{.name = NameOf(file),
                .layout = layout,
                .columns = std::vector<ColumnView>(layout.counts.size()),
                .state = state};
  const int row = WindowRow(session.console);
  const int columns = ColumnsOf(layout);
  auto ReadingText = [&](int column) {
    if (layout.pairs) return "READING " + FormatInteger(layout.counts[0]) + (layout.counts[0] == 1 ? " PAIR" : " PAIRS");
    return "READING COLUMN " + FormatInteger(column) + " OF " + FormatInteger(columns);
  };
  ShowReading(session.console, row, ReadingText(1));
  ItemReading reading{file, true};
  ReadColumns(reading, layout, 1, columns, buffers, [&](int column, std::span<real> items, const ColumnSummary* summary) {
    view.columns[column - 1] = ViewOf(items, *summary);
    if (!layout.pairs && column < columns) ShowReading(session.console, row, ReadingText(column + 1));
  });
  view.scale = ScaleOf(view.columns);
  view.earlyEnd = reading.earlyEnd;
  return view;
}

// The lines of a page, as the screen shows them and as they are printed.

struct ViewLine {
  std::string screen;
  std::string printed;
};
ViewLine Plain(std::string text) { return {text, text}; }

// Lines that stand on one page together.
using Block = std::vector<ViewLine>;

int RowsOf(const Block& block) {
  int rows = 0;
  for (const ViewLine& line : block) rows += RowsOf(line.screen);
  return rows;
}

std::string PageLine(const FileView& view, int first, int last) {
  const std::string line = "DATA FILE " + view.name + ", ";
  const Layout& layout = view.layout;
  if (layout.pairs) {
    const int pairs = layout.counts[0];
    return line + FormatInteger(pairs) + (pairs == 1 ? " PAIR" : " PAIRS") + " AND THEIR DIFFERENCES";
  }
  const std::string of = " OF " + FormatInteger(ColumnsOf(layout));
  if (first == last) return line + "COLUMN " + FormatInteger(first) + of;
  return line + "COLUMNS " + FormatInteger(first) + " TO " + FormatInteger(last) + of;
}

std::string HeaderOf(std::string_view first, std::initializer_list<std::string_view> titles) {
  std::string header(first);
  for (std::string_view title : titles) header += RightAligned(title, kFigureColumn);
  return header;
}

const std::string kSummaryHeader = HeaderOf("COLUMN ITEMS", {"MEAN", "STD DEV", "LOWER FENCE", "UPPER FENCE"});
const std::string kNumbersHeader =
    HeaderOf("COLUMN", {"LEAST", "LOWER FOURTH", "MEDIAN", "UPPER FOURTH", "GREATEST"});

std::string ColumnLabel(const Layout& layout, int column) {
  if (layout.pairs) return RightAligned(kPairColumns[column - 1], kLabelWidth);
  return FormatInteger(column, static_cast<int>(kLabelWidth));
}

const ColumnView& ColumnOf(const FileView& view, int column) { return view.columns[static_cast<std::size_t>(column - 1)]; }

std::string FiguresRow(std::string row, std::initializer_list<std::optional<real>> figures) {
  for (const std::optional<real> figure : figures) {
    row += ' ';
    row += figure ? FigureInColumn(*figure, kWidestFigure, kDecimals) : std::string(kWidestFigure, ' ');
  }
  return WithoutTrailingBlanks(row);
}

std::string SummaryRow(const FileView& view, int column) {
  const ColumnView& summary = ColumnOf(view, column);
  const std::string row = ColumnLabel(view.layout, column) + FormatInteger(summary.count, static_cast<int>(kLabelWidth));
  if (summary.count == 0) return row;
  const Fences& fences = summary.fences.computed;
  return FiguresRow(row, {summary.mean, summary.standardDeviation, fences.low, fences.high});
}

std::string NumbersRow(const FileView& view, int column) {
  const ColumnView& summary = ColumnOf(view, column);
  const std::string label = ColumnLabel(view.layout, column);
  if (summary.count == 0) return label;
  const FiveNumbers& n = summary.numbers;
  return FiguresRow(label, {n.least, n.lowerFourth, n.median, n.upperFourth, n.greatest});
}

std::string BeyondLine(const Layout& layout, int column, const BeyondItem& item) {
  const std::string value = " = " + FigureInLine(item.value);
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

std::string OneItemLine(const Layout& layout, int column) {
  if (layout.pairs) return std::string(kPairColumns[column - 1]) + ": ONE PAIR, NO STANDARD DEVIATION";
  return "COLUMN " + FormatInteger(column) + ": ONE ITEM, NO STANDARD DEVIATION";
}

// The scale is labelled at its ends, its middle and its fourths, each value under the cell
// that holds it: the ends and the middle on one line, the fourths on the next. A scale of no
// length has its one value under its middle.
struct ScaleMark {
  int cell;
  real value;
};

std::vector<ScaleMark> MarksOf(const PlotScale& scale) {
  const int last = scale.cells - 1;
  if (!(scale.greatest > scale.least)) return {{last / 2, scale.least}};
  std::vector<ScaleMark> marks;
  for (int fourth = 0; fourth <= 4; ++fourth) {
    marks.push_back({static_cast<int>(std::lround(last * fourth / 4.0)),
                     scale.least + (scale.greatest - scale.least) * fourth / 4});
  }
  marks.back().value = scale.greatest;
  return marks;
}

// A label under its cell: the first from the cell on, the last up to it, the others centred.
void PutLabel(std::string& row, const ScaleMark& mark, int last) {
  const std::string label = FigureInLine(mark.value);
  const int length = static_cast<int>(label.size());
  int from = mark.cell == 0 ? 0 : mark.cell == last ? mark.cell - length + 1 : mark.cell - length / 2;
  from = std::clamp(from, 0, std::max(last + 1 - length, 0));
  const auto at = kPlotMargin.size() + static_cast<std::size_t>(from);
  if (row.size() < at + label.size()) row.resize(at + label.size(), ' ');
  row.replace(at, label.size(), label);
}

std::vector<std::string> ScaleLabels(const PlotScale& scale) {
  const std::vector<ScaleMark> marks = MarksOf(scale);
  const int last = scale.cells - 1;
  std::string ends;
  std::string fourths;
  for (std::size_t i = 0; i < marks.size(); ++i) PutLabel(i % 2 == 0 ? ends : fourths, marks[i], last);
  if (fourths.empty()) return {ends};
  return {ends, fourths};
}

PlotRow ScaleRule(const PlotScale& scale) {
  PlotRow rule(static_cast<std::size_t>(scale.cells), PlotGlyph::Line);
  for (const ScaleMark& mark : MarksOf(scale)) rule[static_cast<std::size_t>(mark.cell)] = PlotGlyph::MedianBottom;
  rule.front() = PlotGlyph::BottomLeft;
  rule.back() = PlotGlyph::BottomRight;
  return rule;
}

// A plot's rows are narrower than the window whatever points it has, so that the rows of a
// head do not depend on the items beyond the fences.
static_assert(kLabelWidth + 2 + kPlotCells < kViewWidth);

Block PlotOf(const FileView& view, int column, const std::vector<BeyondItem>& beyond) {
  const ColumnView& summary = ColumnOf(view, column);
  const std::string label = ColumnLabel(view.layout, column) + "  ";
  if (summary.count == 0) return {Plain(""), Plain(label + std::string(kNoItems)), Plain("")};
  BoxPlot plot{summary.whiskers, summary.numbers, {}};
  for (const BeyondItem& item : beyond) plot.beyond.push_back(item.value);
  const PlotRows cells = PlotCells(*view.scale, plot);
  Block block;
  for (std::size_t row = 0; row < cells.size(); ++row) {
    const std::string margin = row == 1 ? label : kPlotMargin;
    block.push_back({WithoutTrailingBlanks(margin + TextOf(cells[row], PlotForm::Screen)),
                     WithoutTrailingBlanks(margin + TextOf(cells[row], PlotForm::Printer))});
  }
  return block;
}

// What a column adds to a page's head: its row in each table and its plot.
struct ColumnLines {
  ViewLine summary;
  ViewLine numbers;
  Block plot;
};

ColumnLines LinesOf(const FileView& view, int column, const std::vector<BeyondItem>& beyond) {
  return {Plain(SummaryRow(view, column)), Plain(NumbersRow(view, column)), PlotOf(view, column, beyond)};
}

int RowsOf(const ColumnLines& lines) {
  return RowsOf(lines.summary.screen) + RowsOf(lines.numbers.screen) + RowsOf(lines.plot);
}

// What every page's head ends with: the scale, where a column has an item, and the gap
// before the list.
Block FootOf(const FileView& view) {
  Block block;
  if (view.scale) {
    block.push_back({kPlotMargin + TextOf(ScaleRule(*view.scale), PlotForm::Screen),
                     kPlotMargin + TextOf(ScaleRule(*view.scale), PlotForm::Printer)});
    for (const std::string& line : ScaleLabels(*view.scale)) block.push_back(Plain(line));
  }
  block.push_back(Plain(""));
  return block;
}

void Append(Block& block, const Block& lines) { block.insert(block.end(), lines.begin(), lines.end()); }

// The items beyond the fences of a page's columns, by column.
using BeyondLists = std::vector<std::vector<BeyondItem>>;

// What a page shows above its list: the page's line, the two tables, the plots and the foot.
// Its rows are counted from the same pieces (HeadRows).
Block HeadOf(const FileView& view, int first, int last, const BeyondLists& beyond) {
  std::vector<ColumnLines> columns;
  for (int column = first; column <= last; ++column) {
    columns.push_back(LinesOf(view, column, beyond[static_cast<std::size_t>(column - first)]));
  }
  Block block{Plain(PageLine(view, first, last)), Plain(kSummaryHeader)};
  for (const ColumnLines& lines : columns) block.push_back(lines.summary);
  block.push_back(Plain(kNumbersHeader));
  for (const ColumnLines& lines : columns) block.push_back(lines.numbers);
  block.push_back(Plain(""));
  for (const ColumnLines& lines : columns) Append(block, lines.plot);
  Append(block, FootOf(view));
  return block;
}

// The rows of the heads the pages may have: those of the lines every head has, and those
// each column adds, counted once for the view rather than again for each page a column is
// tried on. The page's own line is counted for the page.
struct HeadRows {
  int shared = 0;
  std::vector<int> ofColumn;
};

HeadRows HeadRowsOf(const FileView& view) {
  HeadRows rows{.shared = RowsOf(kSummaryHeader) + RowsOf(kNumbersHeader) + RowsOf("") + RowsOf(FootOf(view)),
                .ofColumn = {}};
  for (int column = 1; column <= ColumnsOf(view.layout); ++column) rows.ofColumn.push_back(RowsOf(LinesOf(view, column, {})));
  return rows;
}

int RowsOfHead(const FileView& view, const HeadRows& rows, int first, int last) {
  int head = RowsOf(PageLine(view, first, last)) + rows.shared;
  for (int column = first; column <= last; ++column) head += rows.ofColumn[static_cast<std::size_t>(column - 1)];
  return head;
}

// What follows the list: why a column has no standard deviation, and, on the first page,
// where a file that ends early ends.
std::vector<std::string> NotesOf(const FileView& view, int first, int last) {
  std::vector<std::string> notes;
  for (int column = first; column <= last; ++column) {
    if (ColumnOf(view, column).count == 1) notes.push_back(OneItemLine(view.layout, column));
  }
  if (first == 1 && view.earlyEnd) notes.push_back(EarlyEndLine(view.layout, *view.earlyEnd));
  return notes;
}

int BeyondCount(const FileView& view, int first, int last) {
  int count = 0;
  for (int column = first; column <= last; ++column) count += ColumnOf(view, column).beyond;
  return count;
}

// A line of the list takes one row, as the pages are counted before the list is read.
static_assert(std::string_view("COLUMN 500 ITEM 32767 = ").size() + kWidestFigure < kViewWidth);

// The rows of a page's blocks: its head, then a row for each line of its list, at least
// one, then its notes.
std::vector<int> BlockRows(const FileView& view, const HeadRows& head, int first, int last) {
  std::vector<int> rows{RowsOfHead(view, head, first, last)};
  rows.insert(rows.end(), static_cast<std::size_t>(std::max(BeyondCount(view, first, last), 1)), 1);
  for (const std::string& note : NotesOf(view, first, last)) rows.push_back(RowsOf(note));
  return rows;
}

// The columns of a page: as many as fit with a line of the list and the notes above the
// wait, at least one. Its screens are known before its list is read, as the view's count
// of screens stands on the first; the list read then must be the one counted.
struct ColumnPage {
  int first = 1;
  int last = 1;
  std::vector<std::size_t> starts;  // the block each of its screens begins with
};

int FirstScreenRows(const FileView& view, const HeadRows& head, int first, int last) {
  int rows = RowsOfHead(view, head, first, last) + 1;
  for (const std::string& note : NotesOf(view, first, last)) rows += RowsOf(note);
  return rows;
}

std::vector<ColumnPage> ColumnPages(const FileView& view, int rowsOfAPage) {
  const HeadRows head = HeadRowsOf(view);
  std::vector<ColumnPage> pages;
  const int columns = ColumnsOf(view.layout);
  for (int first = 1; first <= columns;) {
    int last = first;
    while (last < columns && FirstScreenRows(view, head, first, last + 1) <= rowsOfAPage) ++last;
    pages.push_back({first, last, PageStarts(BlockRows(view, head, first, last), rowsOfAPage)});
    first = last + 1;
  }
  return pages;
}

// The blocks of a page once its columns are read: the head, the list, the notes.
std::vector<Block> BlocksOf(const FileView& view, const ColumnPage& page, const BeyondLists& beyond) {
  std::vector<Block> blocks{HeadOf(view, page.first, page.last, beyond)};
  for (std::size_t i = 0; i < beyond.size(); ++i) {
    for (const BeyondItem& item : beyond[i]) {
      blocks.push_back({Plain(BeyondLine(view.layout, page.first + static_cast<int>(i), item))});
    }
  }
  if (blocks.size() == 1) blocks.push_back({Plain(std::string(kNoneBeyond))});
  for (const std::string& note : NotesOf(view, page.first, page.last)) blocks.push_back({Plain(note)});
  return blocks;
}

// A page's items beyond the fences, read again; a list other than the one counted for the
// page is of another file, though its name, size and time are those of the first.
BeyondLists ReadPage(ProgramSession& session, const FileView& view, DataSource& file, ColumnBuffers& buffers,
                     const ColumnPage& page) {
  if (view.layout.pairs) {
    RewindDataFile(file);
    SkipLayout(file, view.layout);
  }
  BeyondLists beyond(static_cast<std::size_t>(page.last - page.first + 1));
  bool asCounted = true;
  ItemReading reading{file};
  ReadColumns(reading, view.layout, page.first, page.last, buffers,
              [&](int column, std::span<real> items, const ColumnSummary*) {
    const ColumnView& summary = ColumnOf(view, column);
    std::vector<BeyondItem>& list = beyond[static_cast<std::size_t>(column - page.first)];
    list = ItemsBeyond(items, summary.fences);
    asCounted = asCounted && std::cmp_equal(list.size(), summary.beyond);
  });
  CheckUnchanged(session, view, file);
  if (!asCounted) EndViewChanged(session, view);
  return beyond;
}

// Shows a page's screens and prints its lines; End when the user ended the view.
PageKey ShowPage(ProgramSession& session, const std::vector<Block>& blocks, const ColumnPage& page, int& screen,
                 int screens) {
  Console& console = session.console;
  const PageRun run{page.starts, blocks.size(), screen, screens};
  screen += static_cast<int>(run.starts.size());
  return ShowPageRun(console, run, kPageTexts, [&](std::size_t, std::size_t from, std::size_t to) {
    ClearWindow(console);
    for (std::size_t block = from; block < to; ++block) {
      for (const ViewLine& line : blocks[block]) {
        WriteLine(console, line.screen);
        PrintLine(session, line.printed);
      }
    }
  });
}

void ShowPages(ProgramSession& session, const FileView& view, DataSource& file, ColumnBuffers& buffers) {
  const std::vector<ColumnPage> pages = ColumnPages(view, RowsOfAPage(session.console));
  int screens = 0;
  for (const ColumnPage& page : pages) screens += static_cast<int>(page.starts.size());
  int screen = 1;
  for (const ColumnPage& page : pages) {
    const BeyondLists beyond = ReadPage(session, view, file, buffers, page);
    if (page.first > 1) PrintLine(session, "");
    if (ShowPage(session, BlocksOf(view, page, beyond), page, screen, screens) == PageKey::End) return;
  }
}

// Every column is summed up before the first is drawn, as the plots share one scale; the
// file is then read again a page at a time, so that no more than a page of columns is held.
void ViewFile(ProgramSession& session, DataSource& file) {
  const std::optional<FileState> state = StateOf(file);
  if (!state) EndChanged(session, NameOf(file));
  const Layout layout = ReadLayout(session, file);
  ColumnBuffers buffers;
  const FileView view = SumUp(session, file, layout, *state, buffers);
  CheckUnchanged(session, view, file);
  RewindDataFile(file);
  SkipLayout(file, layout);
  StartProgramScreen(session.console, ViewScreen(), kViewWindow);
  ShowPages(session, view, file, buffers);
}

}  // namespace

void RunDataview(ProgramSession& session) {
  Console& console = session.console;
  StartProgramScreen(console, DataviewTitle(), kWindow);
  EndLine(console);
  StartPrinterReport(session, kReport, session.settings.exactSignificance);
  EndLine(console);
  DataSource file = OpenDataFile(session, session.settings.drive, kFilePrompt, kFileNotFound);
  ViewFile(session, file);
  CloseDataFile(file);
}

}  // namespace korvo
