/*
 * Runs a one-way analysis of variance from the title screen to the closing wait. RunAnalysis takes
 * the columns from the keyboard or a data file, and both ways meet in TakeColumns, which sums each
 * item into its column's summary, shows the column's lines and folds the summary into one
 * ColumnTotals. ComputeAnovaTable then works from those totals alone, and ShowResults writes the
 * table to the screen and, when printing is on, to the printer. A refused file count travels back
 * as an empty optional, so the table is skipped but the closing wait still comes.
 */
#include "anova/analysis.h"

#include <cmath>
#include <limits>
#include <string>

#include "common/dialogue/dialogue.h"
#include "common/report/report.h"
#include "common/significance/significance.h"

namespace korvo {
namespace {

// These two texts serve twice: as the prompt for a typed count and, through CountLine, as the
// label of the echoed line.
constexpr std::string_view kNumberOfColumns = "NUMBER OF COLUMNS = ";
constexpr std::string_view kItemsInEachColumn = "NUMBER OF ITEMS IN EACH COLUMN  = ";
constexpr std::string_view kFilePrompt = "Enter name of data file: ";

// With at least two columns the between groups row has columns - 1 >= 1 degrees of freedom, so it
// has a mean square whenever a table is formed.
constexpr std::int16_t kLeastColumns = 2;
constexpr std::int16_t kLeastItems = 1;

constexpr std::string_view kTableHeader = "SOURCE OF VARIATION     DF    SUM OF SQUARES     MEAN SQUARE";
// Indexed by the value of Source, as are the table's rows, so the labels must stay in the order
// Between, Within, Subjects, Total.
constexpr std::array<std::string_view, 4> kRowLabels = {
    "BETWEEN GROUPS         ",
    "WITHIN GROUPS          ",
    "WITHIN SUBJECTS        ",
    "TOTAL                  ",
};

// AnovaTable::noRatio holds views of these two texts, not copies; they stay valid because the
// constants live as long as the program.
constexpr std::string_view kNoWithinDegrees = "F CANNOT BE FORMED, NO DEGREES OF FREEDOM WITHIN GROUPS";
constexpr std::string_view kWithinIsZero = "F CANNOT BE FORMED, THE WITHIN GROUPS SUM OF SQUARES IS 0";

// Counts are whole numbers, typed or rounded from a file.
std::string CountLine(std::string_view text, real count) { return std::string(text) + FormatFixed(count, 0, 0); }

std::string ItemsInColumnText(int column) { return "NUMBER OF ITEMS IN COLUMN " + FormatInteger(column) + " = "; }

std::string ColumnLine(int column) { return "COLUMN " + FormatInteger(column); }

std::string ItemPrompt(int item) { return "ITEM " + FormatInteger(item) + " = "; }

// Says why a count read from a file leaves no analysis; true then.
bool RefuseAnalysis(ProgramSession& session, const std::string& why) {
  WriteAndPrint(session, why + ", NO ANALYSIS");
  // The constant result lets a caller write the reason and report the refusal in one return
  // statement.
  return true;
}

// The count is compared while still a real, before anything narrows it to 16 bits, so a huge
// number in a file is refused instead of wrapping into the allowed range.
bool RefuseColumnCount(ProgramSession& session, const ColumnEntry& entry, real columns) {
  if (columns < kLeastColumns) {
    return RefuseAnalysis(session, "FEWER THAN " + FormatInteger(kLeastColumns) + " COLUMNS");
  }
  if (columns > entry.mostColumns) {
    return RefuseAnalysis(session, "MORE THAN " + FormatInteger(entry.mostColumns) + " COLUMNS");
  }
  return false;
}

// A count below 1 leaves a mean without a value.
bool RefuseItemCount(ProgramSession& session, const ColumnEntry& entry, real count, const std::string& where) {
  if (count < kLeastItems) return RefuseAnalysis(session, "NO ITEMS IN " + where);
  if (count > entry.mostItems) {
    return RefuseAnalysis(session, "MORE THAN " + FormatInteger(entry.mostItems) + " ITEMS IN " + where);
  }
  return false;
}

// The flags of the totals keep their default of true here; folding and the subjects' terms only
// ever clear them, so totals must start afresh for each analysis.
ColumnTotals StartTotals(const ColumnEntry& entry, std::int16_t columns) {
  ColumnTotals totals;
  totals.withSubjects = entry.keepItems;
  totals.columns = columns;
  return totals;
}

// Must run before TakeColumns, because AddSubjectTotals, called at its end, reads itemsPerColumn.
// The counts must not be empty, as the last one is taken. With a separate count for each column
// nothing is set and itemsPerColumn stays 0.
void SetItemsPerColumn(ColumnTotals& totals, const ColumnEntry& entry, const std::vector<std::int16_t>& counts) {
  if (!entry.oneCountForEveryColumn) return;
  totals.itemsPerColumn = counts.back();
  if (!entry.keepItems) return;
  // Room for the whole grid at once: 3 columns of 10 items reserve 30 places, so the vector does
  // not grow while items are taken.
  totals.keptItems.reserve(static_cast<std::size_t>(totals.columns) * totals.itemsPerColumn);
  totals.keptDistances.reserve(totals.keptItems.capacity());
}

// Gives one entry a column in either case, so that TakeColumns can index the counts without
// knowing how they were asked: 3 columns with a common count of 10 give 10, 10, 10.
std::vector<std::int16_t> EnterItemCounts(ProgramSession& session, const ColumnEntry& entry, int columns) {
  Console& console = session.console;
  const EntryRange<std::int16_t> range{kLeastItems, entry.mostItems, entry.itemCountRefusal};
  if (entry.oneCountForEveryColumn) {
    const std::int16_t count = ReadIntegerEntry(console, {kItemsInEachColumn, entry.entryError}, range);
    PrintLine(session, CountLine(kItemsInEachColumn, count));
    return std::vector<std::int16_t>(static_cast<std::size_t>(columns), count);
  }
  std::vector<std::int16_t> counts;
  for (int column = 1; column <= columns; ++column) {
    const std::string prompt = ItemsInColumnText(column);
    counts.push_back(ReadIntegerEntry(console, {prompt, entry.entryError}, range));
    PrintLine(session, CountLine(prompt, counts.back()));
  }
  return counts;
}

// Each value of the header shown as it is read, and the reading stopped at the first one the
// analysis refuses. With one count for every column the last of the file serves them all;
// the others are neither shown, used nor compared.
bool TakeHeaderValue(ProgramSession& session, const ColumnEntry& entry, const HeaderValue& value, real columns) {
  // True lets the reading go on; the kind is neither shown nor checked here.
  if (value.place == HeaderPlace::kKind) return true;
  if (value.place == HeaderPlace::kColumns) {
    WriteAndPrint(session, CountLine(kNumberOfColumns, value.whole));
    // The sense turns round here: the refusing functions return true for a refusal, while this one
    // returns false to stop the reading.
    return !RefuseColumnCount(session, entry, value.whole);
  }
  if (!entry.oneCountForEveryColumn) {
    WriteAndPrint(session, CountLine(ItemsInColumnText(value.column), value.whole));
    return !RefuseItemCount(session, entry, value.whole, ColumnLine(value.column));
  }
  // With 4 columns the counts of columns 1 to 3 pass silently and the fourth is the one shown and
  // checked.
  if (value.column < columns) return true;
  WriteAndPrint(session, CountLine(kItemsInEachColumn, value.whole));
  return !RefuseItemCount(session, entry, value.whole, "EACH COLUMN");
}

// The number of columns and the item counts, or nothing where the analysis refuses one.
std::optional<std::vector<std::int16_t>> ReadItemCounts(ProgramSession& session, const ColumnEntry& entry, DataSource& file) {
  // Shared with the lambda below: set when the number of columns arrives, then compared with the
  // column of each count that follows.
  real columns = 0;
  const HeaderValues header =
      ReadHeaderValues(file, {.kind = LayoutReading::Kind::kColumns,
                              .sixteenBitColumns = false,
                              .sixteenBitCounts = false,
                              .countsAfter = {},
                              .take = [&](const HeaderValue& value) {
                                // Stored before the call, since TakeHeaderValue needs it to
                                // recognise the last column's count.
                                if (value.place == HeaderPlace::kColumns) columns = value.whole;
                                return TakeHeaderValue(session, entry, value, columns);
                              }});
  // The reason has already been written by the refusing function, so the caller only needs to know
  // that there are no counts.
  if (header.stopped) return std::nullopt;
  // With one count for every column only the last was checked; the others are never looked
  // at and may lie beyond 16 bits.
  std::vector<std::int16_t> counts;
  // The length of this vector becomes the number of columns in ReadColumns, so an entry is added
  // for each count even where its value is not used.
  for (const HeaderValue& value : header.values) {
    if (value.place != HeaderPlace::kCount) continue;
    // The 0 only holds a place. WholeCount is kept away from counts that were not checked against
    // the bounds.
    counts.push_back(entry.oneCountForEveryColumn ? 0 : WholeCount(value));
  }
  if (entry.oneCountForEveryColumn && !counts.empty()) {
    // Relies on the last header value being the last column's count. Counts of 5, 7 and 9 in the
    // file become 9, 9, 9.
    counts.assign(counts.size(), WholeCount(header.values.back()));
  }
  return counts;
}

// From the file when there is one, echoed on the screen; from the keyboard otherwise.
DecimalReal TakeItem(ProgramSession& session, const ColumnEntry& entry, DataSource* file, int item, ItemEchoLines& line) {
  // A null file means the keyboard. A typed item already stands on the screen, so its line goes to
  // the printer alone, while an item from a file is written to both.
  if (file == nullptr) {
    const DecimalReal x = ReadDecimalEntry(session.console, {ItemPrompt(item), entry.entryError});
    PrintLine(session, line.Compose(item, x));
    return x;
  }
  const DecimalReal x = ReadDataDecimal(*file);
  WriteAndPrintItem(session, line, item, x);
  return x;
}

// An item of the subjects' terms, also as its distance from the reference while every item
// so far has had one formed from its digits.
void KeepItem(ColumnTotals& totals, const DecimalReal& x, const DecimalReal& reference) {
  // Must be taken before the item is added. Once one item has no distance the sizes differ for
  // good: after three items with two distances, the fourth adds none either, even if its digits
  // would allow it. AddSubjectTotals tells from the sizes whether the distances are complete.
  const bool everyDistanceSoFar = totals.keptDistances.size() == totals.keptItems.size();
  totals.keptItems.push_back(x.value);
  if (!everyDistanceSoFar || !x.decimal || !reference.decimal) return;
  // The difference may also have no result, which leaves the two vectors unequal in the same way.
  if (const auto distance = DifferenceOf(*x.decimal, *reference.decimal)) {
    totals.keptDistances.push_back(NearestReal(*distance));
  }
}

// Every column's items are shifted by the first item of the analysis, so that the columns'
// means are compared through distances formed from the digits.
void TakeColumns(ProgramSession& session, const ColumnEntry& entry, ColumnTotals& totals,
                 const std::vector<std::int16_t>& counts, DataSource* file) {
  ItemEchoLines line(session.console);
  DecimalReal reference;
  for (int column = 1; column <= totals.columns; ++column) {
    WriteAndPrint(session, ColumnLine(column));
    // Columns count from 1 in the texts and in FoldColumn, but from 0 in the vector of counts.
    ColumnSummary summary{.count = counts[static_cast<std::size_t>(column - 1)]};
    totals.items += summary.count;
    for (int item = 1; item <= summary.count; ++item) {
      const DecimalReal x = TakeItem(session, entry, file, item, line);
      // Set before AddItem and KeepItem use it, so the first item is its own reference and the
      // same one then serves all later columns.
      if (column == 1 && item == 1) reference = x;
      AddItem(summary, item, x, reference);
      // The subjects' terms need the items and their distances, the further results just the
      // items. Without either, an item is dropped once it is in the summary, and memory does not
      // grow with the data.
      if (entry.keepItems) {
        KeepItem(totals, x, reference);
      } else if (session.settings.furtherResults) {
        totals.keptItems.push_back(x.value);
      }
    }
    FinishColumn(session, entry, totals, column, summary);
  }
  // Has to wait for the last column: a subject's mean runs across all columns, and the column
  // means come from the folded summaries.
  if (entry.keepItems) AddSubjectTotals(totals);
}

std::optional<ColumnTotals> ReadColumns(ProgramSession& session, const ColumnEntry& entry, DataSource& file) {
  const std::optional<std::vector<std::int16_t>> counts = ReadItemCounts(session, entry, file);
  if (!counts) return std::nullopt;
  ColumnTotals totals = StartTotals(entry, static_cast<std::int16_t>(counts->size()));
  SetItemsPerColumn(totals, entry, *counts);
  TakeColumns(session, entry, totals, *counts, &file);
  return totals;
}

// Exactly 0 where the items say so, whatever rounding leaves of the sums.
real SumOfSquares(long double squares, bool exactlyZero) { return exactlyZero ? 0 : static_cast<real>(squares); }

// The mean square stays empty when the caller wants none, as for the total, or when there are no
// degrees of freedom, which also avoids a division by 0.
void FillRow(TableRow& row, std::int32_t degreesOfFreedom, real sumOfSquares, bool withMeanSquare) {
  row.degreesOfFreedom = degreesOfFreedom;
  row.sumOfSquares = sumOfSquares;
  if (withMeanSquare && degreesOfFreedom > 0) {
    row.meanSquare = static_cast<real>(static_cast<long double>(sumOfSquares) / degreesOfFreedom);
  }
}

// Needs the between and within rows filled first, and leaves either a ratio or a line saying why
// there is none. The degrees of freedom are tested first: with one item a column the sum of
// squares is 0 as well, and the missing degrees of freedom are the reason given.
void FormRatio(AnovaTable& table) {
  const TableRow& within = table.rows[static_cast<int>(Source::Within)];
  if (within.degreesOfFreedom <= 0) {
    // Comparing with exactly 0 works because SumOfSquares puts a true 0 there when the items call
    // for it; a small remainder of rounding would otherwise give an enormous F.
    table.noRatio = {kNoWithinDegrees};
  } else if (within.sumOfSquares == 0) {
    table.noRatio = {kWithinIsZero};
  } else {
    table.f = RatioOf(VarianceTableOf(table));
  }
}

std::string RowLine(Source source, const TableRow& row, int decimals) {
  std::string line = std::string(kRowLabels[static_cast<int>(source)]) + FormatInteger(row.degreesOfFreedom, 3);
  line += "     " + FormatFigure(row.sumOfSquares, 8, decimals);
  // A row without a mean square ends after its sum of squares, with no padding for the empty
  // place.
  if (!row.meanSquare) return line;
  return line + std::string(11, ' ') + FormatFigure(*row.meanSquare, 8, decimals);
}

void WriteLineTo(ProgramSession& session, Device device, std::string_view text) {
  if (device == Device::Printer) {
    PrintLine(session, text);
    return;
  }
  WriteText(session.console, text);
  EndLine(session.console);
}

// Only the file can come back empty; the keyboard way returns plain totals, which are wrapped
// here.
std::optional<ColumnTotals> ReadOrEnterColumns(ProgramSession& session, const AnalysisProgram& program) {
  if (IsYes(AskYesNo(session.console, program.fileQuestion))) return ReadColumnsFromFile(session, program.entry);
  return EnterColumnsFromKeyboard(session, program.entry);
}

// Cleared in the colours the dialogue left, drawn as the title screen.
constexpr ScreenColors kResultsScreenColors{std::nullopt, std::nullopt, pc_color::kLightGray, pc_color::kWhite};

void OpenResults(Console& console, const AnalysisProgram& program) {
  if (program.resultsScreen.empty()) {
    ClearWindow(console);
    return;
  }
  StartScreen(console, program.resultsScreen, program.resultsWindow, kResultsScreenColors);
}

void ShowResults(ProgramSession& session, const AnalysisProgram& program, const AnovaTable& table) {
  OpenResults(session.console, program);
  ShowAnovaTable(session, table, program.decimals, program.screenOrder, Device::Screen);
  if (session.printFlag) ShowAnovaTable(session, table, program.decimals, program.printerOrder, Device::Printer);
  // Without a ratio there is no significance to show, and ShowAnovaTable has already written the
  // lines that replace it.
  if (!table.f) return;
  FSignificance(session, session.settings.exactSignificance, *table.f, table.rows[static_cast<int>(Source::Between)].degreesOfFreedom,
                table.rows[static_cast<int>(Source::Within)].degreesOfFreedom, kAnovaSignificance);
}

// The position is read before the window changes and the same column and row are set afterwards,
// so that the text goes on below the table.
void SetWindowKeepingCursor(Console& console, const Rect& window) {
  const int column = WindowColumn(console);
  const int row = WindowRow(console);
  SetWindow(console, window.left, window.top, window.right, window.bottom);
  MoveCursor(console, column, row);
}

void ShowAnalysisFurtherResults(ProgramSession& session, const AnalysisProgram& program, const ColumnTotals& totals,
                                const AnovaTable& table) {
  Console& console = session.console;
  // A copy, so that the window in use before can be set again after the further results.
  const Rect window = console.window;
  if (program.furtherResultsWindow) SetWindowKeepingCursor(console, *program.furtherResultsWindow);
  ShowFurtherResults(session, program.furtherResults(totals, table, session.settings.confidencePercent), session.settings.confidencePercent);
  if (program.furtherResultsWindow) SetWindow(console, window.left, window.top, window.right, window.bottom);
}

void WaitToClose(Console& console, const ClosingWait& closing) {
  if (closing.emptyLineFirst) EndLine(console);
  if (closing.color) SetTextColor(console, *closing.color);
  WriteText(console, closing.text);
  if (closing.endLine) EndLine(console);
  if (closing.color) SetTextColor(console, pc_color::kLightGray);
  WaitForEnter(console, "");
}

}  // namespace

// The number of columns comes first because the item counts are asked for that many columns. A
// null file makes TakeItem read the items from the keyboard.
ColumnTotals EnterColumnsFromKeyboard(ProgramSession& session, const ColumnEntry& entry) {
  const std::int16_t columns = ReadIntegerEntry(session.console, {kNumberOfColumns, entry.entryError},
                                                {kLeastColumns, entry.mostColumns, entry.columnCountRefusal});
  PrintLine(session, CountLine(kNumberOfColumns, columns));
  ColumnTotals totals = StartTotals(entry, columns);
  const std::vector<std::int16_t> counts = EnterItemCounts(session, entry, columns);
  SetItemsPerColumn(totals, entry, counts);
  TakeColumns(session, entry, totals, counts, nullptr);
  return totals;
}

std::optional<ColumnTotals> ReadColumnsFromFile(ProgramSession& session, const ColumnEntry& entry) {
  if (entry.clearBeforeFile) ClearWindow(session.console);
  DataSource file = OpenDataFile(session, session.settings.drive, kFilePrompt, entry.openVariant);
  std::optional<ColumnTotals> totals = ReadColumns(session, entry, file);
  // ReadColumns returns early on a refused count, and keeping it a separate function lets both
  // outcomes pass through this close.
  CloseDataFile(file);
  return totals;
}

void FinishColumn(ProgramSession& session, const ColumnEntry& entry, ColumnTotals& totals, int column,
                  const ColumnSummary& summary) {
  const std::string index = FormatInteger(column, 2);
  // ShownMeanOf serves only this line; FoldColumn compares means taken by MeanOf, so the rounding
  // for display does not reach the table.
  WriteAndPrint(session, "COLUMN " + index + " MEAN = " + FormatFixed(ShownMeanOf(summary, 5), 10, 5));
  WriteAndPrint(session, std::string(entry.sumOfSquaresLabel) + index + " SUM OF SQUARES = " +
                             FormatFixed(summary.sumOfSquares, 10, 5));
  FoldColumn(totals, column, summary);
}

// Columns must be folded in order from 1, as the first one sets the mean the others are compared
// with. Means of 2, 2, 3 leave equalMeans true, true, false, and no later column can make it true
// again.
void FoldColumn(ColumnTotals& totals, int column, const ColumnSummary& summary) {
  const real mean = MeanOf(summary);
  totals.summaries.push_back(summary);
  totals.everyColumnConstant = totals.everyColumnConstant && summary.allItemsEqual;
  if (column == 1) totals.firstMean = mean;
  totals.equalMeans = totals.equalMeans && mean == totals.firstMean;
}

// The two-pass form over the kept items, each taken from the first item (Chan, Golub and
// LeVeque, The American Statistician 37 (1983) 242-247): subject j's mean less it is e(j),
// column i's c(i), and the residual of item (i, j) is its distance less e(j), c(i) and
// their means' difference.
void AddSubjectTotals(ColumnTotals& totals) {
  // Expects columns * subjects kept items, column after column, and at least one of them, as the
  // first is read at once.
  const int columns = totals.columns;
  const int subjects = totals.itemsPerColumn;
  // Distances and items are never mixed: if even one item lacks its distance, all terms are formed
  // from the items themselves.
  const bool fromReference = !totals.keptDistances.empty() && totals.keptDistances.size() == totals.keptItems.size();
  const std::vector<real>& kept = fromReference ? totals.keptDistances : totals.keptItems;
  // With 3 subjects, column 1 and subject 2, both counted from 0, are found at 1 * 3 + 2 = 5.
  auto item = [&](int column, int subject) { return kept[static_cast<std::size_t>(column * subjects + subject)]; };
  // Subtracting the first item keeps the terms near the size of the spread, so that items large
  // for their spread do not lose the digits that matter.
  const real origin = item(0, 0);
  // The column means less the origin: kept as distances, the origin is one from the reference.
  const real reference = fromReference ? totals.summaries.front().reference : origin;
  const long double originFromReference = fromReference ? origin : 0;
  std::vector<long double> subjectMeans(static_cast<std::size_t>(subjects));
  CompensatedSum allSubjects;
  real firstSubject = 0;
  for (int subject = 0; subject < subjects; ++subject) {
    // Two sums run side by side: the plain one only tells whether all subjects have the same
    // total, the compensated one gives the subject's mean less the origin.
    real sum = 0;
    CompensatedSum distances;
    for (int column = 0; column < columns; ++column) {
      sum += item(column, subject);
      Add(distances, static_cast<long double>(item(column, subject)) - origin);
      // Additive decimals are additive in reals only to within their four half units.
      const long double interaction = (static_cast<long double>(item(column, subject)) - item(0, subject)) -
                                      (static_cast<long double>(item(column, 0)) - item(0, 0));
      // For columns 1, 2, 3 and 2, 4, 6 the second subject has (4 - 2) - (2 - 1) = 1, far beyond
      // this reach, so the columns are not additive. A gap within it may come from rounding
      // decimals to reals and counts as none.
      const long double reach = HalfUlpOf(item(column, subject)) + HalfUlpOf(item(0, subject)) +
                                HalfUlpOf(item(column, 0)) + HalfUlpOf(item(0, 0));
      totals.additive = totals.additive && std::fabs(interaction) <= reach;
    }
    subjectMeans[static_cast<std::size_t>(subject)] = ValueOf(distances) / columns;
    Add(allSubjects, subjectMeans[static_cast<std::size_t>(subject)]);
    if (subject == 0) firstSubject = sum;
    totals.equalSubjectTotals = totals.equalSubjectTotals && sum == firstSubject;
  }
  // The plain average of the subject means is the grand mean, as each of them covers the same
  // number of items. Like them it is measured from the origin.
  const long double grandMean = ValueOf(allSubjects) / subjects;
  std::vector<long double> columnDistances;
  for (const ColumnSummary& summary : totals.summaries) {
    // The column means are brought to the same origin before the grand mean is taken off; measured
    // from another point, they would shift every residual.
    columnDistances.push_back(MeanLess(summary, reference, originFromReference) - grandMean);
  }
  CompensatedSum subjectsSquares;
  CompensatedSum residualSquares;
  for (int subject = 0; subject < subjects; ++subject) {
    const long double subjectDistance = subjectMeans[static_cast<std::size_t>(subject)] - grandMean;
    // Each subject mean stands for one item in every column, hence the factor. Columns 1, 2, 3 and
    // 2, 4, 6 have subject distances -1.5, 0 and 1.5, giving 2 * (2.25 + 0 + 2.25) = 9.
    Add(subjectsSquares, columns * subjectDistance * subjectDistance);
    for (int column = 0; column < columns; ++column) {
      // In the same example the first item leaves (1 - 1) - 2 + 1.5 + 1 = 0.5, and the six
      // residuals square to a sum of 1.
      const long double residual = (static_cast<long double>(item(column, subject)) - origin) - grandMean -
                                   subjectDistance - columnDistances[static_cast<std::size_t>(column)];
      Add(residualSquares, residual * residual);
    }
  }
  totals.subjectsSquares = ValueOf(subjectsSquares);
  totals.residualSquares = ValueOf(residualSquares);
}

// Each row's sum is replaced by exactly 0 where the flags gathered from the items say so. Without
// subjects their row keeps its zeros and has no mean square.
AnovaTable ComputeAnovaTable(const ColumnTotals& totals) {
  const std::int32_t columns = totals.columns;
  const std::int32_t items = totals.items;
  const long double between = BetweenColumnsSquaresOf(totals.summaries);
  const long double within = PooledSquaredDeviationsOf(totals.summaries);
  // Constant columns with one common mean hold a single value throughout, the one case where the
  // total is exactly 0.
  const bool everyItemEqual = totals.everyColumnConstant && totals.equalMeans;
  AnovaTable table;
  auto row = [&](Source source) -> TableRow& { return table.rows[static_cast<int>(source)]; };
  FillRow(row(Source::Between), columns - 1, SumOfSquares(between, totals.equalMeans), true);
  // Formed from the two parts instead of a third pass. With subjects, this within part still
  // contains their share: 6 + 10 = 16, where the 10 later splits into 9 and 1.
  FillRow(row(Source::Total), items - 1, SumOfSquares(between + within, everyItemEqual), false);
  if (!totals.withSubjects) {
    FillRow(row(Source::Within), items - columns, SumOfSquares(within, totals.everyColumnConstant), true);
    FormRatio(table);
    return table;
  }
  const std::int32_t subjects = totals.itemsPerColumn;
  FillRow(row(Source::Subjects), subjects - 1, SumOfSquares(totals.subjectsSquares, totals.equalSubjectTotals), true);
  // Equal to (columns - 1) * (subjects - 1): 2 columns of 3 subjects give 6 - 2 - 3 + 1 = 2.
  FillRow(row(Source::Within), items - columns - subjects + 1, SumOfSquares(totals.residualSquares, totals.additive),
          true);
  FormRatio(table);
  return table;
}

VarianceTable VarianceTableOf(const AnovaTable& table) {
  const TableRow& between = table.rows[static_cast<int>(Source::Between)];
  const TableRow& within = table.rows[static_cast<int>(Source::Within)];
  // Filled by position: both sums of squares first, then both degrees of freedom, each pair with
  // between before within.
  return {between.sumOfSquares, within.sumOfSquares, between.degreesOfFreedom, within.degreesOfFreedom};
}

void ShowAnovaTable(ProgramSession& session, const AnovaTable& table, int decimals, std::span<const Source> order,
                    Device device) {
  WriteLineTo(session, device, kTableHeader);
  // The order also selects: a source missing from it is not shown, which is how a program without
  // subjects leaves out their row.
  for (const Source source : order) {
    WriteLineTo(session, device, RowLine(source, table.rows[static_cast<int>(source)], decimals));
  }
  if (table.f) {
    WriteLineTo(session, device, "F = " + FormatFigure(*table.f, 8, 6));
    return;
  }
  for (std::string_view line : table.noRatio) WriteLineTo(session, device, line);
}

void RunAnalysis(ProgramSession& session, const AnalysisProgram& program) {
  Console& console = session.console;
  StartProgramScreen(console, program.title, program.window);
  EndLine(console);
  // Comes before the columns are taken, because their counts and items are printed as they arrive.
  StartPrinterReport(session, program.report, session.settings.exactSignificance);
  const std::optional<ColumnTotals> totals = ReadOrEnterColumns(session, program);
  // When a file was refused the reason is already on the screen, and the run goes straight to the
  // closing wait, which keeps it readable.
  if (totals) {
    const AnovaTable table = ComputeAnovaTable(*totals);
    ShowResults(session, program, table);
    // The same setting makes TakeColumns keep the items, so the further results find them in the
    // totals.
    if (session.settings.furtherResults && program.furtherResults != nullptr) {
      ShowAnalysisFurtherResults(session, program, *totals, table);
    }
  }
  WaitToClose(console, program.closing);
}

}  // namespace korvo
