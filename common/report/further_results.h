#pragma once
// The further results of a run (KORVO_RESULTS=full): lines "LABEL = value" beyond the
// described results, each test's last line its report line in the form the style guides
// ask for. They follow the run's described results: on the printer under a heading of their
// own, on the screen a page at a time, in a transcript as lines with no waits.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/numbers/numbers.h"
#include "common/statistics/estimate.h"

namespace korvo {

struct Session;

struct FurtherResults {
  std::vector<std::string> lines;
};

// A number in its shortest form of at most six significant digits, as a setting or an
// entry is written: "95", "99.9", "0.25".
std::string CompactFigure(real value);
// The confidence level as the labels and the heading write it.
inline std::string ConfidenceText(real percent) { return CompactFigure(percent); }

// "LABEL = value", one figure a line; a figure without a value is a line of its own that
// says why ("COHEN D: NO VALUE, THE SPREAD IS 0").
// A figure with at least six significant digits (E notation where fixed would show fewer).
void AddFigure(FurtherResults& results, std::string_view label, const Estimate& figure);
// A count: its digits alone.
void AddCount(FurtherResults& results, std::string_view label, long count);
// Degrees of freedom: a whole number as a count, Welch's as a figure.
void AddDegreesOfFreedom(FurtherResults& results, std::string_view label, const Estimate& degrees);
// An interval: "LABEL = LOW TO HIGH".
void AddInterval(FurtherResults& results, std::string_view label, const Interval& interval);
// A significance: six significant digits, E notation below 0.001.
void AddSignificance(FurtherResults& results, std::string_view label, const Estimate& significance);
// A line of its own, as a heading of the figures below it.
void AddText(FurtherResults& results, std::string_view text);

// What a figure without a value lacks, as its line says.
std::string_view NoValueText(NoValue reason);

// A report line in the style guides' form, "t(18) = 1.86, p = .079, d = 0.83, 95% CI
// [-0.20, 3.36]": statistics and effects with two decimals, a figure that cannot exceed 1
// in magnitude without its leading zero, p with three decimals ("p < .001" below), whole
// degrees of freedom as integers and Welch's with two decimals. A piece without a value
// leaves the whole line without one.
struct ReportLine {
  std::string text;
  std::optional<NoValue> missing;
};
// "name(df1, df2) = value"; no degrees of freedom: "name = value".
void AddStatistic(ReportLine& line, std::string_view name, std::initializer_list<Estimate> degrees,
                  const Estimate& value);
void AddP(ReportLine& line, std::string_view name, const Estimate& significance);
inline void AddP(ReportLine& line, const Estimate& significance) { AddP(line, "p", significance); }
// An effect size, a mean or a difference: "d = 0.83".
void AddEffect(ReportLine& line, std::string_view name, const Estimate& value);
// A figure that cannot exceed 1 in magnitude (r, eta squared, epsilon): "r = .80".
void AddProportion(ReportLine& line, std::string_view name, const Estimate& value);
// "95% CI [-0.20, 3.36]".
void AddConfidenceInterval(ReportLine& line, real confidencePercent, const Interval& interval);
// "REPORT LINE = " and the line, or the reason it has no value.
void AddReportLine(FurtherResults& results, const ReportLine& line);

// An F test's four lines, each label after `name`: "WELCH F", "WELCH NUMERATOR DF",
// "WELCH DENOMINATOR DF", "WELCH SIGNIFICANCE".
void AddFTest(FurtherResults& results, std::string_view name, const FTest& test);
// Its report line: the name, both degrees of freedom, F and p ("F(2, 27) = 4.85, p = .016").
ReportLine FTestLine(std::string_view name, const FTest& test);

// The printer's heading of the further results: "FURTHER RESULTS (95% CONFIDENCE, EXACT
// SIGNIFICANCES)"; the screen's pages are headed "FURTHER RESULTS".
std::string FurtherResultsHeading(real confidencePercent);
inline constexpr std::string_view kFurtherResultsTitle = "FURTHER RESULTS";

// After a run's described results: the lines printed under their heading when the run
// prints, then on the screen a page at a time (Esc or Q skips the rest), or in a transcript
// every line with no wait. The heading names the confidence level of the settings.
void ShowFurtherResults(Session& session, const FurtherResults& results, real confidencePercent);

}  // namespace korvo
