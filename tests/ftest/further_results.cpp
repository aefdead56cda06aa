#include "tests/ftest/further_results.h"

#include <array>
#include <span>

#include "common/statistics/brown_forsythe.h"
#include "common/statistics/variance_ratio.h"

namespace korvo {

FurtherResults FtestFurtherResults(const TwoSamples& samples, real confidencePercent) {
  const VarianceRatioTest ratio = TestVarianceRatio(samples.first, samples.second, confidencePercent / 100);
  const std::array<std::span<const real>, 2> groups{samples.firstItems, samples.secondItems};
  const FTest brownForsythe = BrownForsytheTest(groups);
  FurtherResults results;
  AddFigure(results, "VARIANCE 1", ratio.firstVariance);
  AddFigure(results, "VARIANCE 2", ratio.secondVariance);
  AddFigure(results, "VARIANCE RATIO (1 / 2)", ratio.ratio);
  AddInterval(results, ConfidenceText(confidencePercent) + "% CI OF THE RATIO", ratio.interval);
  AddSignificance(results, "RATIO SIGNIFICANCE TWO-SIDED", ratio.twoSidedSignificance);
  AddFigure(results, "BROWN-FORSYTHE F", brownForsythe.f);
  AddDegreesOfFreedom(results, "BROWN-FORSYTHE NUMERATOR DF", brownForsythe.numeratorDf);
  AddDegreesOfFreedom(results, "BROWN-FORSYTHE DENOMINATOR DF", brownForsythe.denominatorDf);
  AddSignificance(results, "BROWN-FORSYTHE SIGNIFICANCE", brownForsythe.significance);
  ReportLine ratioLine;
  AddStatistic(ratioLine, "F", {real(ratio.numeratorDf), real(ratio.denominatorDf)}, ratio.ratio);
  AddP(ratioLine, ratio.twoSidedSignificance);
  AddConfidenceInterval(ratioLine, confidencePercent, ratio.interval);
  AddReportLine(results, ratioLine);
  ReportLine brownForsytheLine;
  AddStatistic(brownForsytheLine, "Brown-Forsythe F", {brownForsythe.numeratorDf, brownForsythe.denominatorDf},
               brownForsythe.f);
  AddP(brownForsytheLine, brownForsythe.significance);
  AddReportLine(results, brownForsytheLine);
  return results;
}

}  // namespace korvo
