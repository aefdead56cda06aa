/*
 * Turns binprob's accepted inputs into single figures and one report line, both filled from the
 * same BinomialFiguresOf result, so the two presentations cannot rest on different values.
 */
#include "probability/binprob/further_results.h"

#include "common/statistics/binomial_figures.h"

namespace korvo {

FurtherResults BinprobFurtherResults(const BinomialInputs& inputs) {
  const BinomialFigures figures = BinomialFiguresOf(inputs.trials, inputs.successes, inputs.successProbability);
  const std::string k = FormatInteger(inputs.successes);
  FurtherResults results;
  AddSignificance(results, "PROBABILITY OF EXACTLY " + k + " SUCCESSES", figures.exactly);
  AddSignificance(results, "PROBABILITY OF AT MOST " + k + " SUCCESSES", figures.atMost);
  AddSignificance(results, "PROBABILITY OF AT LEAST " + k + " SUCCESSES", figures.atLeast);
  AddFigure(results, "MEAN N*P", figures.mean);
  AddFigure(results, "SD SQRT(N*P*Q)", figures.standardDeviation);
  ReportLine line;
  AddP(line, "P(X = " + k + ")", figures.exactly);
  AddP(line, "P(X <= " + k + ")", figures.atMost);
  AddP(line, "P(X >= " + k + ")", figures.atLeast);
  // The distribution goes in front after AddP has filled the text, giving for instance B(1000,
  // 0.5): P(X = 480) = .011 and so on.
  line.text = "B(" + FormatInteger(inputs.trials) + ", " + CompactFigure(inputs.successProbability) + "): " + line.text;
  AddReportLine(results, line);
  return results;
}

}  // namespace korvo
