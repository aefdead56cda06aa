/*
 * Turns the columns' totals and the finished variance table into the labelled figures and report
 * lines of a one-way analysis. AnovaFurtherResults first has the statistics computed, then passes
 * one FurtherResults by reference through the helpers, so the order of its calls is the order in
 * which figures and lines are added. The helpers compute no statistics; they only build labels and
 * hand on values. Group labels and pair labels count from 1, the indices behind them from 0.
 */
#include "anova/anova/further_results.h"

#include <span>
#include <vector>

#include "common/statistics/brown_forsythe.h"
#include "common/statistics/one_way.h"
#include "common/statistics/tukey_kramer.h"

namespace korvo {
namespace {

std::string Group(std::size_t index) { return "GROUP " + FormatInteger(static_cast<long>(index + 1)); }

void AddGroups(FurtherResults& results, const OneWayResults& figures, real confidencePercent) {
  for (std::size_t i = 0; i < figures.groups.size(); ++i) {
    const MeanInterval& group = figures.groups[i];
    AddCount(results, Group(i) + " ITEMS", group.items);
    AddFigure(results, Group(i) + " MEAN", group.mean);
    AddFigure(results, Group(i) + " SD", group.standardDeviation);
    AddInterval(results, Group(i) + " " + ConfidenceText(confidencePercent) + "% CI", group.interval);
  }
}

// The kept items, column after column, as one span a group.
std::vector<std::span<const real>> GroupItems(const ColumnTotals& totals) {
  // The spans point into totals.keptItems and copy nothing, so totals must outlive them. The
  // counts must add up to no more than the kept items: counts of 3 and 2 give spans starting at 0
  // and 3.
  std::vector<std::span<const real>> groups;
  std::size_t start = 0;
  for (const ColumnSummary& summary : totals.summaries) {
    const auto count = static_cast<std::size_t>(summary.count);
    groups.emplace_back(totals.keptItems.data() + start, count);
    start += count;
  }
  return groups;
}

// "TUKEY GROUPS 3 - 1 ...": group j less group i, as the difference is formed; the
// interval is simultaneous over every pair and the significance adjusted for them all.
void AddTukeyPairs(FurtherResults& results, std::span<const PairComparison> pairs, real confidencePercent) {
  const std::string interval = ConfidenceText(confidencePercent) + "% CI";
  for (const PairComparison& pair : pairs) {
    // The indices are raised by one for display: first 0 and second 2 read "3 - 1".
    const std::string groups = FormatInteger(pair.second + 1) + " - " + FormatInteger(pair.first + 1);
    const std::string name = "TUKEY GROUPS " + groups + " ";
    AddFigure(results, name + "DIFFERENCE", pair.difference);
    AddInterval(results, name + interval, pair.interval);
    AddSignificance(results, name + "ADJUSTED SIGNIFICANCE", pair.adjustedSignificance);
    ReportLine line;
    AddEffect(line, "Tukey " + groups + ": difference", pair.difference);
    AddP(line, pair.adjustedSignificance);
    AddConfidenceInterval(line, confidencePercent, pair.interval);
    AddReportLine(results, line);
  }
}

}  // namespace

FurtherResults AnovaFurtherResults(const ColumnTotals& totals, const AnovaTable& table, real confidencePercent) {
  // The statistics take the confidence as a fraction, the labels as a percentage: 95 is passed
  // here as 0.95 and stays 95 for the texts.
  const OneWayResults figures = OneWayFurtherResults(totals.summaries, VarianceTableOf(table), confidencePercent / 100);
  const FTest brownForsythe = BrownForsytheTest(GroupItems(totals));
  FurtherResults results;
  AddGroups(results, figures, confidencePercent);
  AddSignificance(results, "EXACT SIGNIFICANCE", figures.analysis.significance);
  AddFigure(results, "ETA SQUARED", figures.etaSquared);
  AddFigure(results, "OMEGA SQUARED", figures.omegaSquared);
  ReportLine analysis = FTestLine("F", figures.analysis);
  AddProportion(analysis, "eta^2", figures.etaSquared);
  AddProportion(analysis, "omega^2", figures.omegaSquared);
  AddReportLine(results, analysis);
  AddFTest(results, "BROWN-FORSYTHE", brownForsythe);
  AddReportLine(results, FTestLine("Brown-Forsythe F", brownForsythe));
  AddFTest(results, "WELCH", figures.welch);
  AddReportLine(results, FTestLine("Welch's F", figures.welch));
  AddTukeyPairs(results, TukeyKramer(totals.summaries, confidencePercent / 100), confidencePercent);
  return results;
}

}  // namespace korvo
