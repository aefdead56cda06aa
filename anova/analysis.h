#pragma once
// The one-way analyses of variance, between subjects (anova) and with repeated measures
// (anovarep): the columns typed or read from a data file and echoed, each finished with its
// mean and raw sum of squares, the analysis table with its F ratio, and the one run from
// the title screen to the closing wait. The two programs differ only in the data they pass
// here: texts, screens, bounds, whether one item count serves every column, whether the
// items are kept for the subject totals, and the table's decimals and row order.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "common/statistics/column_summary.h"
#include "common/statistics/one_way.h"
#include "common/console/console.h"
#include "common/datafile/datafile.h"
#include "common/numbers/numbers.h"
#include "common/report/further_results.h"
#include "common/report/report.h"
#include "common/significance/significance.h"
#include "common/report/program_session.h"
#include "common/dialogue/title_screen.h"

namespace korvo {

// How a program takes its columns.
struct ColumnEntry {
  std::string_view entryError;  // after the bell, for a typed number that does not convert
  std::int16_t mostColumns = 0;
  std::int16_t mostItems = 0;
  // A typed count outside its bounds is refused with these, and asked again.
  std::string_view columnCountRefusal;
  std::string_view itemCountRefusal;
  // One count for every column ("NUMBER OF ITEMS IN EACH COLUMN  = "); from a file the
  // last of the k counts, the others read and left unused.
  bool oneCountForEveryColumn = false;
  // The items kept, item j of every column belonging to subject j, for the subjects' row;
  // only with one count for every column.
  bool keepItems = false;
  bool clearBeforeFile = false;
  OpenVariant openVariant;
  std::string_view sumOfSquaresLabel;  // the second summary line's text before the index
};

// What the columns leave for the table. The items themselves are kept only for the
// subject totals.
struct ColumnTotals {
  bool withSubjects = false;
  std::int16_t columns = 0;         // k
  std::int16_t itemsPerColumn = 0;  // n, where one count serves every column
  std::int32_t items = 0;           // N: 500 columns of 32767 items exceed a count
  std::vector<ColumnSummary> summaries;  // one a column
  long double subjectsSquares = 0;  // k·Σ(subject mean − grand mean)²
  long double residualSquares = 0;  // what neither the columns nor the subjects explain
  // What makes a sum of squares exactly 0, told by the items themselves.
  bool everyColumnConstant = true;
  bool equalMeans = true;
  real firstMean = 0;
  bool equalSubjectTotals = true;
  // Every column the first plus one amount, subject by subject, as far as the items can
  // be held apart from the decimals they were read from.
  bool additive = true;
  // Column after column: for the subject totals, and for the further results when they
  // are shown.
  std::vector<real> keptItems;
  // The same items less the first, formed from their digits; the subjects' terms are formed
  // from these where every item has one.
  std::vector<real> keptDistances;
};

// The significance of the analyses' F ratio as both programs compute and show it.
inline constexpr SignificanceSettings kAnovaSignificance{0.5, 7, 6, Statistic::kFRatio};

ColumnTotals EnterColumnsFromKeyboard(ProgramSession& session, const ColumnEntry& entry);
// Nothing when a count of the file is beyond the bounds: the reason has been written (and
// printed), and the file closed.
std::optional<ColumnTotals> ReadColumnsFromFile(ProgramSession& session, const ColumnEntry& entry);
// After the last item of a column: its two summary lines, then its totals folded in.
void FinishColumn(ProgramSession& session, const ColumnEntry& entry, ColumnTotals& totals, int column,
                  const ColumnSummary& summary);
// The column's summary folded into the totals.
void FoldColumn(ColumnTotals& totals, int column, const ColumnSummary& summary);
// The subjects' and the residual sums of squares, from the kept items.
void AddSubjectTotals(ColumnTotals& totals);

enum class Source { Between, Within, Subjects, Total };

struct TableRow {
  std::int32_t degreesOfFreedom = 0;
  real sumOfSquares = 0;
  std::optional<real> meanSquare;  // none: no degrees of freedom
};

struct AnovaTable {
  std::array<TableRow, 4> rows;  // by Source; the subjects' row only with the subjects
  std::optional<real> f;
  std::vector<std::string_view> noRatio;  // the lines that stand in place of the F line
};

// Between subjects the within-groups term is the residual of the columns; with the
// subjects it is what remains once the subjects' term is taken out.
AnovaTable ComputeAnovaTable(const ColumnTotals& totals);
// The rows its F is formed from, for the further results to take the same figures.
VarianceTable VarianceTableOf(const AnovaTable& table);

enum class Device { Screen, Printer };
void ShowAnovaTable(ProgramSession& session, const AnovaTable& table, int decimals, std::span<const Source> order,
                    Device device);

// The program's last words before it ends: also after a file it could not analyse.
struct ClosingWait {
  std::string_view text;
  std::optional<int> color{};  // the text's colour, with light grey again after it
  bool emptyLineFirst = false;
  bool endLine = false;
};

struct AnalysisProgram {
  TitleScreen title;
  Rect window;
  PrintedReport report;
  std::string_view fileQuestion;
  ColumnEntry entry;
  // Without a results screen the results follow in the cleared dialogue window.
  TitleScreen resultsScreen;
  Rect resultsWindow;
  int decimals = 0;
  std::vector<Source> screenOrder;
  std::vector<Source> printerOrder;
  ClosingWait closing;
  // The program's further results from the columns, before the closing wait, paged in
  // the results window or in this one where that takes in its frame's bottom row.
  FurtherResults (*furtherResults)(const ColumnTotals& totals, const AnovaTable& table, real confidencePercent) = nullptr;
  std::optional<Rect> furtherResultsWindow{};
};

void RunAnalysis(ProgramSession& session, const AnalysisProgram& program);

}  // namespace korvo
