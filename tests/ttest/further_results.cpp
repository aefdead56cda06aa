/*
 * Turns the summaries of the data into labelled figures and report lines for the three forms of
 * the t test. A public function runs its test once, with the confidence as a fraction, and then
 * adds the figures in the order in which they are to stand. AddTTest and AddTReportLine read the
 * same TTest, so the figures and the report line cannot come from different calculations.
 */
#include "tests/ttest/further_results.h"

#include "common/statistics/paired_samples.h"
#include "common/statistics/t_test.h"
#include "common/statistics/two_samples.h"

namespace korvo {
namespace {

// Callers give the confidence in percent and the tests take a fraction: 95 becomes 0.95.
real Fraction(real percent) { return percent / 100; }

std::string IntervalLabel(real confidencePercent, std::string_view of) {
  return ConfidenceText(confidencePercent) + "% CI OF " + std::string(of);
}

// The one-sided tail the described results show, exactly: half the two-sided one.
Estimate OneSided(const Estimate& twoSided) {
  // An estimate without a value is passed on unchanged, so the reason it carries still reaches the
  // shown line.
  return twoSided.HasValue() ? Estimate(twoSided.Value() / 2) : twoSided;
}

// The prefix tells two tests in one block apart, as "POOLED T" and "WELCH T", and must bring its
// own trailing space. It is empty where the block holds one test.
void AddTTest(FurtherResults& results, std::string_view prefix, const TTest& test) {
  const std::string p(prefix);
  AddFigure(results, p + "T", test.t);
  AddDegreesOfFreedom(results, p + "DEGREES OF FREEDOM", test.degreesOfFreedom);
  AddSignificance(results, p + "SIGNIFICANCE TWO-SIDED", test.twoSidedSignificance);
}

// "t(df) = t, p = .xxx", the effect where it is named, and the interval.
struct Effect {
  // An empty name leaves the effect out of the report line, and the value is then not read.
  std::string_view name;
  Estimate value = NoValue::kTooFewItems;
};

// The order of the calls is the order of the text: statistic, p, effect, interval, as in "t(9) =
// 1.33, p = .218, d = 0.42, 95% CI [-0.53, 2.03]".
void AddTReportLine(FurtherResults& results, std::string_view name, const TTest& test, const Effect& effect,
                    const Interval& interval, real confidencePercent) {
  ReportLine line;
  AddStatistic(line, name, {test.degreesOfFreedom}, test.t);
  AddP(line, test.twoSidedSignificance);
  if (!effect.name.empty()) AddEffect(line, effect.name, effect.value);
  AddConfidenceInterval(line, confidencePercent, interval);
  AddReportLine(results, line);
}

}  // namespace

FurtherResults OneMeanFurtherResults(const ColumnSummary& sample, const DecimalReal& mu, real confidencePercent) {
  const OneSampleTest one = TestOneSample(sample, mu, Fraction(confidencePercent));
  FurtherResults results;
  AddFigure(results, "MEAN", one.sample.mean);
  AddFigure(results, "SD", one.sample.standardDeviation);
  AddFigure(results, "STANDARD ERROR", one.sample.standardError);
  AddInterval(results, IntervalLabel(confidencePercent, "THE MEAN"), one.sample.interval);
  AddTTest(results, "", one.test);
  AddSignificance(results, "SIGNIFICANCE ONE-SIDED", OneSided(one.test.twoSidedSignificance));
  AddFigure(results, "COHEN D", one.cohenD);
  AddTReportLine(results, "t", one.test, {"d", one.cohenD}, one.sample.interval, confidencePercent);
  return results;
}

FurtherResults TwoSamplesFurtherResults(const TwoSamples& samples, real confidencePercent) {
  const TwoSampleTests two = TestTwoSamples(samples.first, samples.second, Fraction(confidencePercent));
  const std::string ofDifference = IntervalLabel(confidencePercent, "THE DIFFERENCE");
  FurtherResults results;
  AddFigure(results, "MEAN 1", two.first.mean);
  AddFigure(results, "SD 1", two.first.standardDeviation);
  AddFigure(results, "MEAN 2", two.second.mean);
  AddFigure(results, "SD 2", two.second.standardDeviation);
  AddFigure(results, "DIFFERENCE OF MEANS (1 - 2)", two.difference);
  AddTTest(results, "POOLED ", two.pooled);
  AddInterval(results, "POOLED " + ofDifference, two.pooled.interval);
  AddTTest(results, "WELCH ", two.welch);
  AddInterval(results, "WELCH " + ofDifference, two.welch.interval);
  AddFigure(results, "COHEN D", two.cohenD);
  AddFigure(results, "HEDGES G", two.hedgesG);
  AddTReportLine(results, "t", two.pooled, {"d", two.cohenD}, two.pooled.interval, confidencePercent);
  // Welch's line comes after the pooled one and names no effect. Its degrees of freedom can be
  // fractional, as in t(9.11).
  AddTReportLine(results, "Welch's t", two.welch, {}, two.welch.interval, confidencePercent);
  return results;
}

FurtherResults CorrelatedSamplesFurtherResults(const PairSummary& pairs, real confidencePercent) {
  // The differences are x minus y, so t is negative where y has the larger mean. The sign is kept
  // here, while the T-VALUE line of ttest drops it.
  const PairedTest paired = TestPairs(pairs.differences, pairs.x, pairs.y, Fraction(confidencePercent));
  FurtherResults results;
  AddFigure(results, "MEAN DIFFERENCE (X - Y)", paired.meanDifference);
  AddFigure(results, "SD OF THE DIFFERENCES", paired.sdDifference);
  AddInterval(results, IntervalLabel(confidencePercent, "THE MEAN DIFFERENCE"), paired.test.interval);
  AddTTest(results, "", paired.test);
  AddFigure(results, "COHEN DZ", paired.cohenDz);
  AddFigure(results, "CORRELATION R OF X AND Y", paired.correlation);
  AddTReportLine(results, "t", paired.test, {"dz", paired.cohenDz}, paired.test.interval, confidencePercent);
  return results;
}

}  // namespace korvo
