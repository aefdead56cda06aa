/*
 * Lists the score and two areas from a single NormalAreaOf result and builds the report line from
 * the same score and two-sided area, for instance z = -1.96, p = .050.
 */
#include "probability/normprob/further_results.h"

#include "common/statistics/normal_area.h"

namespace korvo {

FurtherResults NormprobFurtherResults(const NormalInputs& inputs) {
  const NormalArea area = NormalAreaOf(inputs.x, inputs.mean, inputs.standardDeviation);
  FurtherResults results;
  AddFigure(results, "Z", area.z);
  AddSignificance(results, "AREA BELOW X", area.lowerTail);
  AddSignificance(results, "TWO-SIDED AREA BEYOND |Z|", area.twoSidedArea);
  ReportLine line;
  AddStatistic(line, "z", {}, area.z);
  AddP(line, area.twoSidedArea);
  AddReportLine(results, line);
  return results;
}

}  // namespace korvo
