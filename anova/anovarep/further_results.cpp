/*
 * Turns the kept items and the variance table of a repeated-measures analysis into labelled
 * figures and report lines. AnovarepFurtherResults chooses the form of the data, has all
 * statistics computed in one call, and then passes one FurtherResults through the helpers in the
 * order the parts are to be added. Apart from the corrected degrees of freedom, which Times forms,
 * the helpers only label and hand on values. An Estimate may hold a reason in place of a value, so
 * a value is read only after HasValue().
 */
#include "anova/anovarep/further_results.h"

#include "common/statistics/repeated_measures.h"

namespace korvo {
namespace {

std::string Condition(int index) { return "CONDITION " + FormatInteger(index + 1); }

void AddConditions(FurtherResults& results, const RepeatedMeasuresResults& figures, real confidencePercent) {
  for (std::size_t i = 0; i < figures.conditions.size(); ++i) {
    const MeanInterval& condition = figures.conditions[i];
    const std::string name = Condition(static_cast<int>(i));
    AddFigure(results, name + " MEAN", condition.mean);
    AddFigure(results, name + " SD", condition.standardDeviation);
    AddInterval(results, name + " " + ConfidenceText(confidencePercent) + "% CI", condition.interval);
  }
}

// Without W the test has none of its figures: one line says why.
void AddMauchly(FurtherResults& results, const Sphericity& mauchly) {
  if (!mauchly.w.HasValue()) {
    AddText(results, "MAUCHLY'S TEST OF SPHERICITY: NO VALUE, " + std::string(NoValueText(mauchly.w.Reason())));
    return;
  }
  AddFigure(results, "MAUCHLY W", mauchly.w);
  AddFigure(results, "MAUCHLY CHI-SQUARE", mauchly.chiSquare);
  AddDegreesOfFreedom(results, "MAUCHLY DF", mauchly.degreesOfFreedom);
  AddSignificance(results, "MAUCHLY SIGNIFICANCE", mauchly.significance);
}

// A missing Mauchly W ends only AddMauchly: both epsilons and their significances are still added,
// each with its own value or reason.
void AddSphericity(FurtherResults& results, const RepeatedMeasuresResults& figures) {
  AddMauchly(results, figures.mauchly);
  AddFigure(results, "GREENHOUSE-GEISSER EPSILON", figures.greenhouseGeisserEpsilon);
  AddSignificance(results, "GREENHOUSE-GEISSER SIGNIFICANCE", figures.greenhouseGeisserSignificance);
  AddFigure(results, "HUYNH-FELDT EPSILON", figures.huynhFeldtEpsilon);
  AddSignificance(results, "HUYNH-FELDT SIGNIFICANCE", figures.huynhFeldtSignificance);
}

// Multiplies two estimates and passes on the reason of a missing one, that of the degrees first if
// both are missing. Degrees of 2 and 6 with an epsilon of 0.75 become 1.5 and 4.5, so the results
// need not be whole numbers.
Estimate Times(const Estimate& degrees, const Estimate& epsilon) {
  if (!degrees.HasValue()) return degrees;
  if (!epsilon.HasValue()) return epsilon;
  return degrees.Value() * epsilon.Value();
}

// The F test with both degrees of freedom times the correction's epsilon.
ReportLine CorrectedLine(std::string_view name, const FTest& analysis, const Estimate& epsilon,
                         const Estimate& significance) {
  // The correction leaves F itself as it is and changes only the degrees of freedom and the
  // significance. The significance must therefore be the one that belongs to the same epsilon.
  ReportLine line;
  AddStatistic(line, name, {Times(analysis.numeratorDf, epsilon), Times(analysis.denominatorDf, epsilon)},
               analysis.f);
  AddP(line, significance);
  AddProportion(line, "epsilon", epsilon);
  return line;
}

void AddReportLines(FurtherResults& results, const RepeatedMeasuresResults& figures) {
  // The uncorrected test comes first and alone carries the effect size; the two corrected lines
  // carry their epsilon in its place.
  ReportLine line = FTestLine("F", figures.analysis);
  AddProportion(line, "partial eta^2", figures.partialEtaSquared);
  AddReportLine(results, line);
  AddReportLine(results, CorrectedLine("Greenhouse-Geisser F", figures.analysis, figures.greenhouseGeisserEpsilon,
                                       figures.greenhouseGeisserSignificance));
  AddReportLine(results, CorrectedLine("Huynh-Feldt F", figures.analysis, figures.huynhFeldtEpsilon,
                                       figures.huynhFeldtSignificance));
}

// "CONDITIONS 3 - 1 ...": condition j less condition i, as the difference is formed.
void AddPairs(FurtherResults& results, const RepeatedMeasuresResults& figures, std::int32_t subjects) {
  for (const PairedConditions& pair : figures.pairs) {
    const std::string conditions = FormatInteger(pair.second + 1) + " - " + FormatInteger(pair.first + 1);
    const std::string name = "CONDITIONS " + conditions;
    AddFigure(results, name + " MEAN DIFFERENCE", pair.meanDifference);
    AddFigure(results, name + " T", pair.t);
    AddSignificance(results, name + " SIGNIFICANCE", pair.significance);
    AddSignificance(results, name + " HOLM SIGNIFICANCE", pair.adjustedSignificance);
    ReportLine line;
    // A report line pasted alone still names its pair, as Tukey's do.
    AddStatistic(line, "Conditions " + conditions + ": t", {real(subjects - 1)}, pair.t);
    // The figures above give both significances, but the report line has only the one adjusted for
    // the number of pairs, and names it as Holm's. The t has one degree of freedom fewer than
    // there are subjects: 3 for 4 subjects.
    AddP(line, "Holm p", pair.adjustedSignificance);
    AddReportLine(results, line);
  }
}

}  // namespace

FurtherResults AnovarepFurtherResults(const ColumnTotals& totals, const AnovaTable& table, real confidencePercent) {
  // The items' distances from the first, formed from their digits, where every item has one.
  const bool distances = totals.keptDistances.size() == totals.keptItems.size();
  // Taking the same first item from every value leaves all differences between items unchanged,
  // and small distances keep digits that large items lose. If the two counts differ, the items
  // themselves are used for the whole analysis, never a mixture.
  const RepeatedMeasures data{distances ? totals.keptDistances : totals.keptItems, totals.columns,
                              totals.itemsPerColumn, totals.summaries, VarianceTableOf(table)};
  // The confidence goes in as a fraction, 0.95 for 95, while the labels below take the percentage.
  const RepeatedMeasuresResults figures = RepeatedMeasuresFurtherResults(data, confidencePercent / 100);
  FurtherResults results;
  AddConditions(results, figures, confidencePercent);
  AddSignificance(results, "EXACT SIGNIFICANCE", figures.analysis.significance);
  AddFigure(results, "PARTIAL ETA SQUARED", figures.partialEtaSquared);
  AddSphericity(results, figures);
  AddReportLines(results, figures);
  AddPairs(results, figures, totals.itemsPerColumn);
  return results;
}

}  // namespace korvo
