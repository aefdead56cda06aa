/*
 * Turns figures into text lines and shows them after a run's described results. Functions that
 * take a FurtherResults append finished lines, while those that take a ReportLine gather pieces,
 * which AddReportLine then turns into one such line. An estimate without a value never reaches the
 * number formatting: its reason is written instead. ShowFurtherResults sends the collected lines
 * to the printer first and then to the transcript or the paged screen, where PagesOf decides from
 * the rows each line takes where the pages begin.
 */
#include "common/report/further_results.h"

#include <cmath>
#include <limits>
#include <cstdio>
#include <span>

#include "common/dialogue/pager.h"
#include "common/dialogue/session.h"
#include "common/numbers/figure.h"
#include "common/report/report.h"

namespace korvo {
namespace {

struct NoValueLine {
  NoValue reason;
  std::string_view text;
};

constexpr NoValueLine kNoValueTexts[] = {
    {NoValue::kTooFewItems, "TOO FEW ITEMS"},
    {NoValue::kZeroVariance, "THE SPREAD IS 0"},
    {NoValue::kOneGroup, "FEWER THAN 2 GROUPS"},
    {NoValue::kTooFewSubjects, "NO MORE SUBJECTS THAN CONDITIONS"},
    {NoValue::kSingularCovariance, "THE CONDITIONS' DIFFERENCES DO NOT VARY IN EVERY DIRECTION"},
    {NoValue::kNoDegreesOfFreedom, "NO DEGREES OF FREEDOM"},
    {NoValue::kBeyondRange, "BEYOND THE RANGE OF THE FIGURES"},
};

std::string Labelled(std::string_view label, std::string_view value) {
  std::string line(label);
  line += " = ";
  line += value;
  return line;
}

std::string WithoutValue(std::string_view label, NoValue reason) {
  std::string line(label);
  line += ": NO VALUE, ";
  line += NoValueText(reason);
  return line;
}

// The bound keeps the callers' cast to long defined even where long has 32 bits; infinities and
// NaN fail it too. So 18 is whole and 17.6 is not.
bool IsWhole(real value) { return std::fabs(value) < 2147483647.0 && value == std::floor(value); }

// Two decimals, as the style guides give statistics and effects; a magnitude beyond what
// two decimals show sensibly keeps six significant digits.
std::string TwoDecimals(real value) {
  constexpr real kLargestInTwoDecimals = 1e6;
  // 1234567.8 takes this way, while 999999.5 is still written as "999999.50".
  if (std::fabs(value) >= kLargestInTwoDecimals) return ShortestFigure(value);
  std::string text = FormatFixed(value, 0, 2);
  // A small negative value such as -0.004 rounds to zero but keeps its sign in the text.
  if (text == "-0.00") text = "0.00";
  return text;
}

// ".26" for 0.26 and "-.26" for -0.26: a figure that cannot exceed 1 has no leading zero.
std::string WithoutLeadingZero(std::string text) {
  // The index of the first digit, after a minus if there is one: "-0.26" has its zero at 1 and
  // becomes "-.26", while "1.00" stays as it is. The text must not be empty.
  const std::size_t zero = text.front() == '-' ? 1 : 0;
  if (text.size() > zero + 1 && text[zero] == '0' && text[zero + 1] == '.') text.erase(zero, 1);
  return text;
}

// 18 is written "18", and 17.6 is written "17.60".
std::string DegreesText(real degrees) { return IsWhole(degrees) ? FormatInteger(static_cast<long>(degrees)) : TwoDecimals(degrees); }

void AppendPiece(ReportLine& line, std::string_view piece) {
  if (!line.text.empty()) line.text += ", ";
  line.text += piece;
}

// A piece without a value leaves the line without one, for the first such piece's reason.
bool Lacks(ReportLine& line, const Estimate& figure) {
  if (figure.HasValue()) return false;
  if (!line.missing) line.missing = figure.Reason();
  return true;
}

void PrintFurtherResults(Session& session, const FurtherResults& results, real confidencePercent) {
  if (!session.printFlag) return;
  PrintLine(session, FurtherResultsHeading(confidencePercent));
  for (const std::string& line : results.lines) PrintLine(session, line);
}

// The page's wait texts, the longest the window holds beside "PAGE 99999 OF 99999".
PagerTexts FurtherPagerTexts(const Console& console) {
  const int width = console.window.right - console.window.left + 1;
  constexpr int kWideForEveryKey = 64;
  constexpr int kWideForTheMainKeys = 44;
  if (width >= kWideForEveryKey) return {", ENTER OR SPACE: NEXT PAGE, ESC OR Q: SKIP THE REST", ", ENTER: GO ON"};
  if (width >= kWideForTheMainKeys) return {", SPACE: NEXT, Q: SKIP", ", ENTER: GO ON"};
  return {"", ""};
}

// Each start is an index into the result lines, not a screen row. The flag says that page 0 is
// written under the described results without clearing the window.
struct FurtherPages {
  std::vector<std::size_t> starts;  // of each page's lines
  bool firstBelowResults = false;
};

// The first page goes on below the described results where the window has room for the
// title and a line, so that they are still seen beside it; every further page is headed by
// the title in the cleared window.
FurtherPages PagesOf(const Console& console, const std::vector<int>& rows) {
  // One row of every page goes to the title.
  const int pageRows = RowsOfAPage(console) - 1;
  // The title takes the cursor's row, and the lines get what is left below it: with 23 rows and
  // the cursor in row 10, 13 rows.
  const int firstRows = RowsOfAPage(console) - WindowRow(console);
  std::size_t first = 0;
  // Only whole lines are taken. With lines of 1, 1 and 2 rows and 3 rows free, the first two fit,
  // and the third would need a fourth row.
  for (int used = 0; first < rows.size() && used + rows[first] <= firstRows; ++first) used += rows[first];
  // Not even one line fits, or there is no room at all, so all pages use a cleared window.
  if (first == 0) return {PageStarts(rows, pageRows), false};
  FurtherPages pages{{0}, true};
  if (first == rows.size()) return pages;
  const std::span<const int> rest(rows.data() + first, rows.size() - first);
  // PageStarts counts from the beginning of the rest, so the lines already placed are added: with
  // 2 placed, starts 0 and 5 become 2 and 7.
  for (const std::size_t start : PageStarts(rest, pageRows)) pages.starts.push_back(first + start);
  return pages;
}

void ShowFurtherPages(Console& console, const FurtherResults& results) {
  const int width = console.window.right - console.window.left + 1;
  std::vector<int> rows;
  rows.reserve(results.lines.size());
  for (const std::string& line : results.lines) rows.push_back(RowsTaken(line, width));
  // This must come before PagesOf, which reads the cursor's row to find the room left.
  if (WindowColumn(console) > 1) EndLine(console);
  const FurtherPages paged = PagesOf(console, rows);
  const int pages = static_cast<int>(paged.starts.size());
  ShowPageRun(console, {paged.starts, results.lines.size(), 1, pages}, FurtherPagerTexts(console),
            [&](std::size_t page, std::size_t from, std::size_t to) {
              // Page 0 clears the window only when it found no room below the described results.
              if (page > 0 || !paged.firstBelowResults) ClearWindow(console);
              WriteLine(console, kFurtherResultsTitle);
              for (std::size_t line = from; line < to; ++line) WriteLine(console, results.lines[line]);
            });
  ClearWindow(console);
}

void WriteFurtherLines(Console& console, const FurtherResults& results) {
  if (WindowColumn(console) > 1) EndLine(console);
  WriteLine(console, kFurtherResultsTitle);
  for (const std::string& line : results.lines) WriteLine(console, line);
  EndLine(console);
}

}  // namespace

// %.6g drops trailing zeros, so 95.0 gives "95"; at six digits the text, even with sign and
// exponent, stays far below 32 characters.
std::string CompactFigure(real value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

std::string_view NoValueText(NoValue reason) {
  for (const NoValueLine& entry : kNoValueTexts) {
    if (entry.reason == reason) return entry.text;
  }
  // A reason that has no entry in the table ends up here, so a new one needs its own entry to be
  // named correctly.
  return "BEYOND THE RANGE OF THE FIGURES";
}

void AddFigure(FurtherResults& results, std::string_view label, const Estimate& figure) {
  results.lines.push_back(figure.HasValue() ? Labelled(label, ShortestFigure(DecimalReal{figure.Value(), figure.Digits()}))
                                            : WithoutValue(label, figure.Reason()));
}

void AddCount(FurtherResults& results, std::string_view label, long count) {
  results.lines.push_back(Labelled(label, FormatInteger(count)));
}

void AddDegreesOfFreedom(FurtherResults& results, std::string_view label, const Estimate& degrees) {
  // HasValue has to be asked before the value is. Degrees without a value go to AddFigure, which
  // writes the reason.
  if (degrees.HasValue() && IsWhole(degrees.Value())) {
    AddCount(results, label, static_cast<long>(degrees.Value()));
  } else {
    AddFigure(results, label, degrees);
  }
}

void AddInterval(FurtherResults& results, std::string_view label, const Interval& interval) {
  // One line is added in any case; if both ends lack a value, the low end's reason is the one
  // given.
  if (!interval.low.HasValue()) return results.lines.push_back(WithoutValue(label, interval.low.Reason()));
  if (!interval.high.HasValue()) return results.lines.push_back(WithoutValue(label, interval.high.Reason()));
  results.lines.push_back(
      Labelled(label, ShortestFigure(interval.low.Value()) + " TO " + ShortestFigure(interval.high.Value())));
}

// A tail beyond the smallest normal real is held as 0 or with fewer digits than it shows, so
// it is shown as below that bound, never as 0.
std::string SignificanceText(real probability) {
  // For a floating type, min() is the smallest positive normal value, not the most negative one.
  constexpr real kSmallestHeld = std::numeric_limits<real>::min();
  if (probability < kSmallestHeld) return "BELOW " + SignificanceFigure(kSmallestHeld);
  return SignificanceFigure(probability);
}

void AddSignificance(FurtherResults& results, std::string_view label, const Estimate& significance) {
  results.lines.push_back(significance.HasValue() ? Labelled(label, SignificanceText(significance.Value()))
                                                  : WithoutValue(label, significance.Reason()));
}

void AddText(FurtherResults& results, std::string_view text) { results.lines.emplace_back(text); }

void AddStatistic(ReportLine& line, std::string_view name, std::initializer_list<Estimate> degrees,
                  const Estimate& value) {
  // The piece is built apart from the line, so a missing figure found halfway leaves no fragment
  // such as "F(2" in the text.
  std::string piece(name);
  if (degrees.size() > 0) {
    piece += '(';
    for (const Estimate& df : degrees) {
      if (Lacks(line, df)) return;
      // True from the second degrees of freedom on, which gives "F(2, 27)" and leaves "t(18)"
      // without a comma.
      if (piece.back() != '(') piece += ", ";
      piece += DegreesText(df.Value());
    }
    piece += ')';
  }
  if (Lacks(line, value)) return;
  AppendPiece(line, piece + " = " + TwoDecimals(value.Value()));
}

// APA: p to three decimals without its leading zero, "p < .001" below that.
void AddP(ReportLine& line, std::string_view name, const Estimate& significance) {
  if (Lacks(line, significance)) return;
  const std::string prefix = std::string(name);
  // The value itself is tested, not its rounded text: 0.0009996 would round to 0.001 but is still
  // reported as below it.
  if (significance.Value() < 0.001) return AppendPiece(line, prefix + " < .001");
  const std::string text = FormatFixed(significance.Value(), 0, 3);
  // 0.9996 rounds to "1.000", which would claim certainty; it is written "> .999", while 0.9994
  // gives "= .999".
  if (text == "1.000") return AppendPiece(line, prefix + " > .999");
  AppendPiece(line, prefix + " = " + WithoutLeadingZero(text));
}

void AddEffect(ReportLine& line, std::string_view name, const Estimate& value) {
  if (Lacks(line, value)) return;
  AppendPiece(line, std::string(name) + " = " + TwoDecimals(value.Value()));
}

void AddProportion(ReportLine& line, std::string_view name, const Estimate& value) {
  if (Lacks(line, value)) return;
  // Rounding comes before the zero is removed: 0.804 becomes "0.80" and then ".80".
  AppendPiece(line, std::string(name) + " = " + WithoutLeadingZero(TwoDecimals(value.Value())));
}

void AddConfidenceInterval(ReportLine& line, real confidencePercent, const Interval& interval) {
  // The high end is looked at only if the low end has a value, and one missing end drops the whole
  // interval.
  if (Lacks(line, interval.low) || Lacks(line, interval.high)) return;
  AppendPiece(line, ConfidenceText(confidencePercent) + "% CI [" + TwoDecimals(interval.low.Value()) + ", " +
                        TwoDecimals(interval.high.Value()) + "]");
}

void AddFTest(FurtherResults& results, std::string_view name, const FTest& test) {
  const std::string prefix = std::string(name) + " ";
  AddFigure(results, prefix + "F", test.f);
  AddDegreesOfFreedom(results, prefix + "NUMERATOR DF", test.numeratorDf);
  AddDegreesOfFreedom(results, prefix + "DENOMINATOR DF", test.denominatorDf);
  AddSignificance(results, prefix + "SIGNIFICANCE", test.significance);
}

ReportLine FTestLine(std::string_view name, const FTest& test) {
  ReportLine line;
  // The pieces appear in the order of these calls. If F has no value, p may still be added to the
  // text, but the reason is already kept in the line.
  AddStatistic(line, name, {test.numeratorDf, test.denominatorDf}, test.f);
  AddP(line, test.significance);
  return line;
}

void AddReportLine(FurtherResults& results, const ReportLine& line) {
  constexpr std::string_view kLabel = "REPORT LINE";
  // A reason wins over any text gathered, so an incomplete report line is never shown as if it
  // were whole.
  results.lines.push_back(line.missing ? WithoutValue(kLabel, *line.missing) : Labelled(kLabel, line.text));
}

std::string FurtherResultsHeading(real confidencePercent) {
  return std::string(kFurtherResultsTitle) + " (" + ConfidenceText(confidencePercent) +
         "% CONFIDENCE, EXACT SIGNIFICANCES)";
}

void ShowFurtherResults(Session& session, const FurtherResults& results, real confidencePercent) {
  // Without lines there is no heading on the printer and no empty page on the screen.
  if (results.lines.empty()) return;
  // Printing comes before the screen, so skipping pages there takes nothing from the printout.
  PrintFurtherResults(session, results, confidencePercent);
  // A text sink marks a transcript, where nobody could answer the waits between pages.
  if (session.console.textSink != nullptr) {
    WriteFurtherLines(session.console, results);
  } else {
    ShowFurtherPages(session.console, results);
  }
}

}  // namespace korvo
