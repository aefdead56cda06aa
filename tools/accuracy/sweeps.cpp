/*
 * Runs the programs' own probability routines over grids of inputs and measures them against
 * Boost.Math. Each evaluation becomes a Sample holding the inputs, the value shown and the exact
 * value, and AddSample folds it into the ErrorRow whose range covers its degrees of freedom or
 * trials. The larger sweeps number their input combinations from 0, and InParallel hands those
 * numbers to worker threads that fill private copies of the empty rows. Grids, ranges and tables
 * are therefore built before the workers start and only read by them, and the copies are merged
 * after the last join.
 */
#include "tools/accuracy/sweeps.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

#include "anova/analysis.h"
#include "common/significance/significance.h"
#include "probability/binprob/binprob.h"
#include "probability/normprob/normprob.h"
#include "tests/ftest/ftest.h"
#include "tests/ttest/ttest.h"

namespace korvo::accuracy {
namespace {

namespace bm = boost::math;

// Ratios are swept up to the one whose exact tail is this small: every program shows 0
// there to its decimals.
constexpr double kSmallestTail = 1e-6;
// Counts of points asked of LogGrid, which may return fewer once rounding makes neighbours equal.
constexpr int kRatioPoints = 1000;
constexpr double kSmallestRatio = 0.001;
constexpr int kBelowOnePoints = 500;
// z up to 8 and t up to 10, in steps of 0.001.
constexpr int kStepsPerUnit = 1000;
// The loops include both ends, so these give 8001 values of z and 10001 of t.
constexpr int kZSteps = 8 * kStepsPerUnit;
constexpr int kTSteps = 10 * kStepsPerUnit;

// The values pass through C varargs, so their types must match the format exactly. Text beyond 159
// characters is cut off.
template <typename... Values>
std::string Printed(const char* format, Values... values) {
  char text[160];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// The separator depends on the text gathered so far, so an empty part at the front brings no comma
// with it.
std::string Joined(std::initializer_list<std::string> parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

std::string Int(int value) { return std::to_string(value); }

// --- How each program's samples are written -------------------------------------------

std::string NormalWhere(const Sample& s) {
  return Printed("z = %g: %.6g (exact %.6g)", s.x, s.shown, s.exact);
}
std::string NormalInitializer(const Sample& s) {
  // The initializers leave out the shown value: they carry just the inputs and the exact result.
  return Joined({ShortestText(s.x), ShortestText(s.exact)});
}
std::string RatioWhere(const Sample& s) {
  return Printed("F = %g, nu1 = %d, nu2 = %d: %.6g (exact %.6g)", s.x, s.first, s.second, s.shown, s.exact);
}
std::string RatioInitializer(const Sample& s) {
  return Joined({ShortestText(s.x), Int(s.first), Int(s.second), ShortestText(s.exact)});
}
std::string TWhere(const Sample& s) {
  return Printed("t = %g, nu = %d: %.6g (exact %.6g)", s.x, s.first, s.shown, s.exact);
}
std::string TInitializer(const Sample& s) {
  return Joined({ShortestText(s.x), Int(s.first), ShortestText(s.exact)});
}
// Relative errors of about 1e-12 leave the two values alike in any short form.
std::string BinomialWhere(const Sample& s) {
  return Printed("n = %d, k = %d, p = %g: exact %.6g", s.first, s.second, s.x, s.exact);
}
std::string BinomialInitializer(const Sample& s) {
  return Joined({Int(s.first), Int(s.second), ShortestText(s.x), ShortestText(s.exact)});
}

// Each pair reads Sample's x, first and second in its own way, so a sweep must fill those fields
// as the writing of its rows expects.
constexpr SampleWriting kNormalWriting{NormalWhere, NormalInitializer};
constexpr SampleWriting kRatioWriting{RatioWhere, RatioInitializer};
constexpr SampleWriting kTWriting{TWhere, TInitializer};
constexpr SampleWriting kBinomialWriting{BinomialWhere, BinomialInitializer};

// --- Rows by ranges -----------------------------------------------------------------------

struct Range {
  // Both ends are included.
  int from;
  int to;
};

// The small-denominator correction takes 1, 2 and 3 apart; beyond them the error shrinks
// steadily.
std::vector<Range> DegreesRanges(int largest) {
  // Ranges starting above `largest` are dropped and the one containing it is cut short. For 499
  // the last range is 31 to 499; for 32767 all seven remain.
  std::vector<Range> ranges;
  const std::vector<Range> all = {{1, 1}, {2, 2}, {3, 3}, {4, 9}, {10, 30}, {31, 1000}, {1001, largest}};
  for (const Range& r : all) {
    if (r.from <= largest) ranges.push_back({r.from, std::min(r.to, largest)});
  }
  return ranges;
}

// `name` is what the range counts ("nu2 = "), with what holds for the whole row before it.
std::string RangeText(const std::string& name, const Range& r) {
  // With "nu2 = ", the range 4 to 9 gives "nu2 = 4 to 9" and the range 3 to 3 gives "nu2 = 3".
  if (r.from == r.to) return name + Int(r.from);
  return name + Int(r.from) + " to " + Int(r.to);
}

std::vector<ErrorRow> Rows(const std::string& program, const std::string& name,
                           const std::vector<Range>& ranges, const SampleWriting& writing) {
  std::vector<ErrorRow> rows;
  for (const Range& r : ranges) rows.push_back({program, RangeText(name, r), writing, {}, {}, {}, {}});
  return rows;
}

// Only upper ends are compared, so the ranges must ascend without gaps, and a value past the last
// range still lands in it. With the ranges for 499, a value of 12 passes 1, 2, 3 and 9 and stops
// at index 4, the range 10 to 30.
std::size_t RangeIndex(const std::vector<Range>& ranges, int value) {
  std::size_t i = 0;
  while (i + 1 < ranges.size() && value > ranges[i].to) ++i;
  return i;
}

// Runs sweep(i, rows) for every i below `count` on `threads` threads, each into rows of
// its own, and merges them.
std::vector<ErrorRow> InParallel(std::size_t count, int threads, const std::vector<ErrorRow>& empty,
                                 const std::function<void(std::size_t, std::vector<ErrorRow>&)>& sweep) {
  // Workers draw the next index when they finish one, instead of getting fixed shares, because the
  // cost per index can differ widely: a binomial sweep takes 1 sample for n = 0 and 1755 for n =
  // 1754.
  std::atomic<std::size_t> next{0};
  // Sized in full before any thread starts, since the workers hold references to the elements. A
  // thread count of zero or less still gives one worker.
  std::vector<std::vector<ErrorRow>> parts(static_cast<std::size_t>(std::max(threads, 1)), empty);
  std::vector<std::thread> workers;
  for (auto& part : parts) {
    workers.emplace_back([&] {
      for (std::size_t i = next++; i < count; i = next++) sweep(i, part);
    });
  }
  // The parts may be read only after every worker has ended; the joins also keep the callers'
  // locals, captured by reference, alive long enough.
  for (std::thread& worker : workers) worker.join();
  std::vector<ErrorRow> rows = empty;
  for (const auto& part : parts) MergeRows(rows, part);
  return rows;
}

// The tail is the one beyond |z|, the same for either sign.
std::vector<Sample> NormprobSamples() {
  std::vector<Sample> samples;
  const bm::normal_distribution<long double> normal;
  for (int step = 0; step <= kZSteps; ++step) {
    // Dividing the step number avoids the rounding error that adding 0.001 repeatedly would build
    // up.
    const double z = static_cast<double>(step) / kStepsPerUnit;
    // The complement computes the upper tail directly. Near z = 8 the tail is about 6e-16, and
    // subtracting a cdf from 1 would lose nearly all its digits.
    const long double exact = bm::cdf(bm::complement(normal, static_cast<long double>(z)));
    samples.push_back({z, 0, 0, NormalTailArea(z), static_cast<double>(exact)});
  }
  return samples;
}

// --- The F ratio ----------------------------------------------------------------------------

double ExactFTail(const bm::fisher_f& distribution, double ratio) {
  return bm::cdf(bm::complement(distribution, ratio));
}

void SweepRatiosFromOne(int a, int b, const SignificanceSettings& settings, ErrorRow& row) {
  const bm::fisher_f distribution(a, b);
  // The end of the sweep depends on the degrees of freedom: for 1 and 1 the tail falls to 1e-6
  // only at a ratio of about 4e11, while for very large degrees it does so a little above 1.
  const double largest = bm::quantile(bm::complement(distribution, kSmallestTail));
  for (const double ratio : LogGrid(1, largest, kRatioPoints)) {
    const double shown = FSignificanceValue(ratio, a, b, settings);
    AddSample(row, {ratio, a, b, shown, ExactFTail(distribution, ratio)});
  }
}

// The inverted branch: ratios from 0.001 up to, not including, 1.
void SweepRatiosBelowOne(int a, int b, const SignificanceSettings& settings, ErrorRow& row) {
  const bm::fisher_f distribution(a, b);
  for (const double ratio : LogGrid(kSmallestRatio, 1, kBelowOnePoints)) {
    // The grid's last point rounds to 1, which SweepRatiosFromOne already takes as its first.
    if (ratio >= 1) break;
    const double shown = FSignificanceValue(ratio, a, b, settings);
    AddSample(row, {ratio, a, b, shown, ExactFTail(distribution, ratio)});
  }
}

}  // namespace

// `largest` must be at least 1, or the grid is empty when its last element is read.
std::vector<int> DegreesGrid(int largest) {
  std::vector<int> grid;
  for (int nu = 1; nu <= std::min(30, largest); ++nu) grid.push_back(nu);
  // The running value stays unrounded, so rounding doesn't feed into the next step: 36, 43.2,
  // 51.84 and 62.208 give 36, 43, 52 and 62.
  for (double nu = 30 * 1.2; nu < 1000; nu *= 1.2) grid.push_back(static_cast<int>(std::lround(nu)));
  for (const int nu : {1000, 2000, 5000, 10000, 20000}) grid.push_back(nu);
  std::erase_if(grid, [largest](int nu) { return nu > largest; });
  // The limit itself is always swept. For 499 the geometric part ends at 462 and 499 is added
  // here.
  if (grid.back() != largest) grid.push_back(largest);
  return grid;
}

// Both ends must be positive and `points` at least 2, as the step divides by one less. From 1 to
// 1000 with 4 points gives 1, 10, 100 and 1000.
std::vector<double> LogGrid(double from, double to, int points) {
  std::vector<double> grid;
  const double step = std::log(to / from) / (points - 1);
  for (int i = 0; i < points; ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", from * std::exp(step * i));
    const double value = std::strtod(text, nullptr);
    // Points that round to the same six digits are kept once, so the grid strictly ascends.
    if (grid.empty() || value > grid.back()) grid.push_back(value);
  }
  return grid;
}

std::vector<ErrorRow> SweepNormprob() {
  std::vector<ErrorRow> rows = {{"normprob", "z from -8 to 8", kNormalWriting, {}, {}, {}, {}}};
  for (const Sample& sample : NormprobSamples()) AddSample(rows[0], sample);
  return rows;
}

// A first pass finds the worst error; a second keeps the largest sample of the current sign and
// stores it when the sign turns. Errors of 4, 9, 0.5, -6, -10 and 3 yield the samples with 9, -10
// and 3; the 0.5 is below a tenth of the worst and is passed over.
std::vector<Sample> NormprobErrorSwings() {
  const std::vector<Sample> samples = NormprobSamples();
  double worst = 0;
  for (const Sample& s : samples) worst = std::max(worst, std::fabs(s.shown - s.exact));
  // Swings below a tenth of the worst are the fit's far tail, not one of its swings.
  std::vector<Sample> swings;
  std::optional<Sample> largest;
  for (const Sample& s : samples) {
    const double error = s.shown - s.exact;
    if (std::fabs(error) < worst / 10) continue;
    if (largest && (error > 0) != (largest->shown > largest->exact)) {
      swings.push_back(*largest);
      largest.reset();
    }
    if (!largest || std::fabs(error) > std::fabs(largest->shown - largest->exact)) largest = s;
  }
  // No change of sign follows the last swing, so it is stored here.
  if (largest) swings.push_back(*largest);
  return swings;
}

std::vector<ErrorRow> SweepFtest(int threads) {
  const std::vector<int> grid = DegreesGrid(kFtestLargestDf);
  const std::vector<Range> ranges = DegreesRanges(kFtestLargestDf);
  const std::vector<ErrorRow> empty = Rows("ftest", "nu2 = ", ranges, kRatioWriting);
  // One index stands for a pair: the quotient by the grid size picks nu1 and the remainder nu2.
  const std::size_t count = grid.size() * grid.size();
  return InParallel(count, threads, empty, [&](std::size_t i, std::vector<ErrorRow>& rows) {
    const int a = grid[i / grid.size()];
    const int b = grid[i % grid.size()];
    SweepRatiosFromOne(a, b, kFtestSignificance, rows[RangeIndex(ranges, b)]);
  });
}

// Rows by nu2 for ratios of 1 or more, then by nu1 for the inverted ratios below 1, whose
// correction depends on nu1.
std::vector<ErrorRow> SweepAnova(int threads) {
  const std::string kAnova = "anova, anovarep";
  const std::vector<int> numerators = DegreesGrid(kAnovaLargestNumeratorDf);
  const std::vector<int> denominators = DegreesGrid(kAnovaLargestDenominatorDf);
  const std::vector<Range> byDenominator = DegreesRanges(kAnovaLargestDenominatorDf);
  const std::vector<Range> byNumerator = DegreesRanges(kAnovaLargestNumeratorDf);
  // Both groups share one vector, the rows by nu2 first. The sweep relies on this order when it
  // offsets the second group by the size of the first.
  std::vector<ErrorRow> empty = Rows(kAnova, "F >= 1, nu2 = ", byDenominator, kRatioWriting);
  for (const ErrorRow& row : Rows(kAnova, "F < 1, nu1 = ", byNumerator, kRatioWriting)) {
    empty.push_back(row);
  }
  const std::size_t count = numerators.size() * denominators.size();
  return InParallel(count, threads, empty, [&](std::size_t i, std::vector<ErrorRow>& rows) {
    const int a = numerators[i / denominators.size()];
    const int b = denominators[i % denominators.size()];
    SweepRatiosFromOne(a, b, kAnovaSignificance, rows[RangeIndex(byDenominator, b)]);
    // For nu1 = 12 this is row 7 + 4 = 11, after the seven rows by nu2.
    ErrorRow& belowOne = rows[byDenominator.size() + RangeIndex(byNumerator, a)];
    SweepRatiosBelowOne(a, b, kAnovaSignificance, belowOne);
  });
}

// The ttest shows the one-sided value, half the two-sided tail of |t|.
std::vector<ErrorRow> SweepTtest(int threads) {
  const std::vector<int> grid = DegreesGrid(kTtestLargestDf);
  const std::vector<Range> ranges = DegreesRanges(kTtestLargestDf);
  const std::vector<ErrorRow> empty = Rows("ttest", "nu = ", ranges, kTWriting);
  return InParallel(grid.size(), threads, empty, [&](std::size_t i, std::vector<ErrorRow>& rows) {
    const int nu = grid[i];
    const bm::students_t distribution(nu);
    ErrorRow& row = rows[RangeIndex(ranges, nu)];
    for (int step = 0; step <= kTSteps; ++step) {
      const double t = static_cast<double>(step) / kStepsPerUnit;
      const double shown = FSignificanceValue(t, 1, nu, kTtestSignificance);
      // The second degrees of freedom stay 0, as the t writing doesn't read them.
      AddSample(row, {t, nu, 0, shown, bm::cdf(bm::complement(distribution, t))});
    }
  });
}

std::vector<ErrorRow> SweepBinprob(int threads) {
  std::vector<int> trials;
  for (int n = 0; n <= 100; ++n) trials.push_back(n);
  for (const int n : {120, 150, 200, 250, 300, 400, 500, 600, 800, 1000, 1200, 1400, 1600, 1700}) {
    trials.push_back(n);
  }
  // The two largest trial counts are swept as well, so the limit itself is tested.
  trials.push_back(kBinprobMostTrials - 1);
  trials.push_back(kBinprobMostTrials);
  const std::vector<double> probabilities = {0.001, 0.01, 0.05, 0.1, 0.25, 0.5, 0.8, 0.9, 0.99};
  // The log-factorials as the program keeps them, in a real; formed once.
  std::vector<real> lnFactorial;
  // Entry m holds the value for m, from 0 up to the largest n, so n, k and n - k can all index the
  // table directly.
  for (int m = 0; m <= kBinprobMostTrials; ++m) {
    lnFactorial.push_back(static_cast<real>(LnFactorial(static_cast<std::int16_t>(m))));
  }
  const std::vector<Range> ranges = {{0, 100}, {101, 1000}, {1001, kBinprobMostTrials}};
  const std::vector<ErrorRow> empty = Rows("binprob", "n = ", ranges, kBinomialWriting);
  const std::size_t count = trials.size() * probabilities.size();
  return InParallel(count, threads, empty, [&](std::size_t i, std::vector<ErrorRow>& rows) {
    const int n = trials[i / probabilities.size()];
    const double p = probabilities[i % probabilities.size()];
    // The exact value is worked out in long double and narrowed to double only once it is
    // complete.
    const bm::binomial_distribution<long double> distribution(n, p);
    ErrorRow& row = rows[RangeIndex(ranges, n)];
    for (int k = 0; k <= n; ++k) {
      // The inputs as the program's entries leave them.
      BinomialInputs inputs;
      inputs.trials = static_cast<std::int16_t>(n);
      inputs.successes = static_cast<std::int16_t>(k);
      inputs.successProbability = p;
      inputs.lnTrialsFactorial = lnFactorial[static_cast<std::size_t>(n)];
      inputs.lnSuccessesFactorial = lnFactorial[static_cast<std::size_t>(k)];
      inputs.lnFailuresFactorial = lnFactorial[static_cast<std::size_t>(n - k)];
      const auto exact = static_cast<double>(bm::pdf(distribution, k));
      AddSample(row, {p, n, k, BinomialProbability(inputs), exact});
    }
  });
}

}  // namespace korvo::accuracy
