#include "tests/ttest/ttest.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

#include "common/dialogue/dialogue.h"
#include "common/report/report.h"
#include "common/report/run_loop.h"
#include "common/significance/significance.h"
#include "common/dialogue/title_screen.h"
#include "tests/samples/samples.h"

namespace korvo {
namespace {

const TitleScreen& TtestTitle() {
  static const TitleScreen title = [] {
    TitleScreen pieces = CommonFrame(2, 24);
    pieces.push_back({27, 3, "Veltra Scientific Co. t-Test"});
    const TitleScreen box = BoxInFrame(5, 16, 3);
    pieces.insert(pieces.end(), box.begin(), box.end());
    pieces.push_back({1, 18, " ║    Note:"});
    pieces.push_back({1, 19, " ║    A significance value of .05 or less is generally accepted as an         ║"});
    pieces.push_back({1, 20, " ║    indication of a significant difference."});
    return pieces;
  }();
  return title;
}

constexpr Rect kWindow{7, 6, 70, 15};

const PrintedReport kReport{
    .question = "DO YOU WANT A PRINTOUT (Y/N)",
    .heading = "T-TEST",
    .retry = {.clearFirst = false,
              .bell = false,
              .lines = {"Printer error, please check your printer and press enter"},
              .endLastLine = true},
    .clearAfterAnswer = true,
};

constexpr AnotherRunTexts kAnotherRun{
    "DO YOU WANT ANOTHER RUN, (Y/N): ", "TYPE Y FOR YES, OR N FOR NO: ", false};


constexpr std::array<std::string_view, 3> kMenu{
    "TEST 1: ONE POPULATION, ONE MEAN.",
    "TEST 2: TWO SAMPLES.",
    "TEST 3: TWO CORRELATED SAMPLES.",
};
constexpr std::string_view kMenuPrompt = "CHOOSE HYPOTHESIS BY ENTERING A 1, 2 OR 3.  ";

constexpr std::string_view kOneMeanFileQuestion = "DO YOU WANT TO READ DATA FROM AN EXISTING FILE (Y/N)";
constexpr std::string_view kFileQuestion = "Do you want to read from an existing data file? (Y/N)";
constexpr std::string_view kPopulationMean = "POPULATION MEAN = ";
constexpr std::string_view kCloseCorrelation = "CORRELATION IS CLOSE TO 1, T APPROACHES INFINITY";

// The lines shown in place of a t value that has none.
using Lines = std::span<const std::string_view>;
constexpr std::array<std::string_view, 1> kZeroVariance{"T-VALUE CANNOT BE FORMED, THE SAMPLE VARIANCE IS 0"};
constexpr std::array<std::string_view, 1> kZeroPooledDeviation{
    "T-VALUE CANNOT BE FORMED, THE POOLED STANDARD DEVIATION IS 0"};
constexpr std::array<std::string_view, 1> kEqualDifferences{"T-VALUE CANNOT BE FORMED, ALL DIFFERENCES ARE EQUAL"};
// Items that differ by too little for their size leave the variance no digit. Shifting
// every item (and the population mean) by one constant changes no t and gives the digits
// back; the differences of pairs cannot be shifted without changing t.
constexpr std::string_view kSpreadOfItemsLost = "T-VALUE CANNOT BE FORMED, THE SPREAD OF THE ITEMS IS TOO SMALL";
constexpr std::string_view kLostForTheirSize = "FOR THEIR SIZE AND WAS LOST TO ROUNDING.";
constexpr std::array<std::string_view, 4> kVarianceLost{
    kSpreadOfItemsLost, kLostForTheirSize, "SUBTRACT THE SAME CONSTANT FROM EVERY ITEM AND FROM THE",
    "POPULATION MEAN, WHICH CHANGES NO T."};
constexpr std::array<std::string_view, 4> kPooledVarianceLost{
    kSpreadOfItemsLost, kLostForTheirSize, "SUBTRACT THE SAME CONSTANT FROM EVERY ITEM OF BOTH SAMPLES,",
    "WHICH CHANGES NO T."};
constexpr std::array<std::string_view, 2> kDifferencesLost{
    "T-VALUE CANNOT BE FORMED, THE SPREAD OF THE DIFFERENCES IS TOO", "SMALL FOR THEIR SIZE AND WAS LOST TO ROUNDING."};

constexpr SampleEntry kFirstEntry{kFirstSampleSize, kMeanSample1};
constexpr SampleEntry kSecondEntry{kSecondSampleSize, kMeanSample2};

struct TValue {
  real t = 0;
  std::int32_t degreesOfFreedom = 0;
};

// What a test leaves for the result lines. Neither a value nor a reason: the sample
// reader has already said why no test can be made.
struct TestResult {
  std::optional<TValue> value;
  Lines noValue;
};

TestResult NoTest() { return {std::nullopt, {}}; }
TestResult NoValue(Lines why) { return {std::nullopt, why}; }
TestResult Value(real t, int degreesOfFreedom) {
  return {TValue{t, degreesOfFreedom}, {}};
}

std::int16_t ChooseTest(Session& session) {
  Console& console = session.console;
  for (std::string_view line : kMenu) {
    WriteText(console, line);
    EndLine(console);
  }
  const std::int16_t choice = ReadIntegerEntry(console, {kMenuPrompt, kEntryError}, {1, 3, kEntryError});
  ClearWindow(console);
  for (std::string_view line : kMenu) PrintLine(session, line);
  PrintLine(session, std::string(kMenuPrompt) + FormatInteger(choice));
  return choice;
}

TestResult TestOneMean(Session& session) {
  std::optional<ColumnSummary> sample;
  if (IsYes(AskYesNo(session.console, kOneMeanFileQuestion))) {
    SampleFile file;
    sample = ReadFirstSample(session, file);
    CloseSampleFile(file);
  } else {
    sample = EnterSample(session, kFirstEntry);
  }
  if (!sample) return NoTest();
  const real mu = ReadRealEntry(session.console, {kPopulationMean, kEntryError});
  PrintLine(session, std::string(kPopulationMean) + FormatFixed(mu, 10, 5));
  switch (SpreadOf(*sample)) {
    case Spread::kAllItemsEqual: return NoValue(kZeroVariance);
    case Spread::kLostToRounding: return NoValue(kVarianceLost);
    case Spread::kPresent: break;
  }
  const real n = sample->count;
  return Value((MeanOf(*sample) - mu) * std::sqrt(n / VarianceOf(*sample)), sample->count - 1);
}

std::optional<TwoSamples> ReadOrEnterTwoSamples(Session& session) {
  if (!IsYes(AskYesNo(session.console, kFileQuestion))) {
    const ColumnSummary first = EnterSample(session, kFirstEntry);
    return TwoSamples{first, EnterSample(session, kSecondEntry)};
  }
  SampleFile file;
  const std::optional<ColumnSummary> first = ReadFirstSample(session, file);
  if (!first) return std::nullopt;
  const std::optional<ColumnSummary> second = ReadSecondSample(session, file);
  if (!second) return std::nullopt;
  return TwoSamples{*first, *second};
}

TestResult TestTwoSamples(Session& session) {
  const std::optional<TwoSamples> samples = ReadOrEnterTwoSamples(session);
  if (!samples) return NoTest();
  const real n1 = samples->first.count;
  const real n2 = samples->second.count;
  // Two counts of up to 32767 each can leave more degrees of freedom than a count holds.
  const std::int32_t degrees = samples->first.count + samples->second.count - 2;
  const std::array<ColumnSummary, 2> both{samples->first, samples->second};
  switch (PooledSpreadOf(both)) {
    case Spread::kAllItemsEqual: return NoValue(kZeroPooledDeviation);
    case Spread::kLostToRounding: return NoValue(kPooledVarianceLost);
    case Spread::kPresent: break;
  }
  const real pooledVariance =
      ((n1 - 1) * VarianceOf(samples->first) + (n2 - 1) * VarianceOf(samples->second)) / degrees;
  const real difference = MeanOf(samples->first) - MeanOf(samples->second);
  const real t = (difference / std::sqrt(1 / n1 + 1 / n2)) / std::sqrt(pooledVariance);
  return Value(t, degrees);
}

TestResult TestCorrelatedSamples(Session& session) {
  const std::optional<PairSummary> pairs =
      IsYes(AskYesNo(session.console, kFileQuestion)) ? ReadPairs(session) : EnterPairs(session);
  if (!pairs) return NoTest();
  const ColumnSummary& d = pairs->differences;
  const real n = d.count;
  const real q = n * d.sumOfSquares - d.sum * d.sum;
  // The sums leave q a rounding error off 0 where the differences are all equal, and only
  // rounding where their spread is lost: either way they are nearly equal for their size.
  const Spread spread = SpreadOf(d);
  if (q < 0.01 || spread != Spread::kPresent) WriteAndPrint(session, kCloseCorrelation);
  if (spread == Spread::kAllItemsEqual) return NoValue(kEqualDifferences);
  if (spread == Spread::kLostToRounding) return NoValue(kDifferencesLost);
  const real s = std::sqrt(q / (n - 1));
  return Value(d.sum / s, d.count - 1);
}

TestResult RunChosenTest(Session& session, std::int16_t choice) {
  switch (choice) {
    case 1: return TestOneMean(session);
    case 2: return TestTwoSamples(session);
    default: return TestCorrelatedSamples(session);
  }
}

void ShowResult(Session& session, const TestResult& result) {
  if (!result.value && result.noValue.empty()) return;
  ClearWindow(session.console);
  if (!result.value) {
    for (std::string_view line : result.noValue) WriteAndPrint(session, line);
    return;
  }
  const TValue& value = *result.value;
  WriteAndPrint(session, "T-VALUE = " + FormatFixed(std::fabs(value.t), 10, 5));
  WriteAndPrint(session, "DEGREES OF FREEDOM = " + FormatInteger(value.degreesOfFreedom, 4));
  FSignificance(session, value.t, 1, value.degreesOfFreedom, kTtestSignificance);
}

void RunTTestOnce(Session& session) {
  ShowResult(session, RunChosenTest(session, ChooseTest(session)));
}

}  // namespace

void RunTtest(Session& session) {
  StartProgramScreen(session.console, TtestTitle(), kWindow);
  RepeatRuns(session, {kReport, kAnotherRun, true}, RunTTestOnce);
}

}  // namespace korvo
