/*
 * Builds ftest's further results in two forms from one computation: labelled figures first, then
 * two report lines with the same numbers. The ratio test works from the column summaries and the
 * Brown-Forsythe test from the kept items, so the samples must have been read with further results
 * switched on.
 */
#include "tests/ftest/further_results.h"

#include <array>
#include <span>

#include "common/statistics/brown_forsythe.h"
#include "common/statistics/variance_ratio.h"

namespace korvo {

FurtherResults FtestFurtherResults(const TwoSamples& samples, real confidencePercent) {
  // The setting is a percentage and the test takes a fraction, so 95 goes in as 0.95.
  const VarianceRatioTest ratio = TestVarianceRatio(samples.first, samples.second, confidencePercent / 100);
  const std::array<std::span<const real>, 2> groups{samples.firstItems, samples.secondItems};
  const FTest brownForsythe = BrownForsytheTest(groups);
  FurtherResults results;
  AddFigure(results, "VARIANCE 1", ratio.firstVariance);
  AddFigure(results, "VARIANCE 2", ratio.secondVariance);
  AddFigure(results, "VARIANCE RATIO (1 / 2)", ratio.ratio);
  AddInterval(results, ConfidenceText(confidencePercent) + "% CI OF THE RATIO", ratio.interval);
  AddSignificance(results, "RATIO SIGNIFICANCE TWO-SIDED", ratio.twoSidedSignificance);
  AddFTest(results, "BROWN-FORSYTHE", brownForsythe);
  ReportLine ratioLine;
  AddStatistic(ratioLine, "F", {real(ratio.numeratorDf), real(ratio.denominatorDf)}, ratio.ratio);
  AddP(ratioLine, ratio.twoSidedSignificance);
  AddConfidenceInterval(ratioLine, confidencePercent, ratio.interval);
  AddReportLine(results, ratioLine);
  AddReportLine(results, FTestLine("Brown-Forsythe F", brownForsythe));
  return results;
}

}  // namespace korvo
