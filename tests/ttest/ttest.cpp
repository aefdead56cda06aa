/*
 * Runs the dialogue of the t tests: it asks for a hypothesis, takes the data from the keyboard or
 * a file, and shows t, its degrees of freedom and its significance. RunTtest draws the title once
 * and lets RepeatRuns call RunTTestOnce for a run. The chosen test returns a TestResult, which
 * holds a t value, the lines that say why there is none, or neither, and ShowResult decides from
 * it what to write. Further results are formed from the same summaries when the session asks for
 * them, and are shown last.
 */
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
#include "common/statistics/t_test.h"
#include "tests/samples/samples.h"
#include "tests/ttest/further_results.h"

namespace korvo {
namespace {

// The pieces are put together on the first call and kept, so the returned reference stays valid
// for the rest of the program.
const TitleScreen& TtestTitle() {
  static const TitleScreen title = [] {
    TitleScreen pieces = CommonFrame(2, 24);
    pieces.push_back({27, 3, "Veltra Scientific Co. t-Test"});
    Append(pieces, BoxInFrame(5, 16, 3));
    Append(pieces, {
                       {7, 18, "Note:"},
                       {7, 19, "A significance value of .05 or less is generally accepted as an"},
                       {7, 20, "indication of a significant difference."},
                   });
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
    .showsSignificance = true,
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
// The one-sample test uses this entry too, so its mean is also shown under the label of sample 1.
constexpr SampleEntry kFirstEntry{kFirstSampleSize, kMeanSample1};
constexpr SampleEntry kSecondEntry{kSecondSampleSize, kMeanSample2};

struct TValue {
  real t = 0;
  // A 32-bit type is needed: two samples of 32767 items leave 65532 degrees of freedom.
  std::int32_t degreesOfFreedom = 0;
};

// What a test leaves for the result lines. Neither a value nor a reason: the sample
// reader has already said why no test can be made.
struct TestResult {
  std::optional<TValue> value;
  // This is a view and owns no text. It must point at lines that outlive the result, as the
  // constant arrays above do.
  Lines noValue;
  FurtherResults further = {};  // only when the session shows them
};

TestResult NoTest() { return {std::nullopt, {}}; }
TestResult NoValue(Lines why) { return {std::nullopt, why}; }
TestResult Value(real t, int degreesOfFreedom) {
  return {TValue{t, degreesOfFreedom}, {}};
}

// The menu is written to the console for the question, then goes through PrintLine once the answer
// is known, with the choice after the prompt. The entry is limited to 1 to 3, and RunChosenTest
// relies on that.
std::int16_t ChooseTest(ProgramSession& session) {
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

// Equal items are caught before t is formed, because the standard error it divides by would be 0.
// Otherwise n items leave n - 1 degrees of freedom, so 10 items give 9.
TestResult OneMeanTest(const ColumnSummary& sample, const DecimalReal& mu) {
  if (sample.allItemsEqual) return NoValue(kZeroVariance);
  return Value(OneSampleT(sample, mu), sample.count - 1);
}

TestResult TestOneMean(ProgramSession& session) {
  std::optional<ColumnSummary> sample;
  if (IsYes(AskYesNo(session.console, kOneMeanFileQuestion))) {
    SampleFile file;
    sample = ReadFirstSample(session, file);
    // Closing comes before the sample is checked, so the file is closed whether or not the reading
    // gave a sample.
    CloseSampleFile(file);
  } else {
    sample = EnterSample(session, kFirstEntry);
  }
  // Without a sample the run ends here, before the population mean is asked for.
  if (!sample) return NoTest();
  const DecimalReal mu = ReadDecimalEntry(session.console, {kPopulationMean, kEntryError});
  PrintLine(session, std::string(kPopulationMean) + FormatFixed(mu, 10, 5));
  TestResult result = OneMeanTest(*sample, mu);
  // This does not depend on the result having a t: for equal items the mean and the SD can still
  // be shown.
  if (session.settings.furtherResults) {
    result.further = OneMeanFurtherResults(*sample, mu, session.settings.confidencePercent);
  }
  return result;
}

std::optional<TwoSamples> ReadOrEnterTwoSamples(ProgramSession& session) {
  if (!IsYes(AskYesNo(session.console, kFileQuestion))) {
    const ColumnSummary first = EnterSample(session, kFirstEntry);
    // The first sample must be complete before the second is entered, since its first item is
    // passed to that entry.
    return TwoSamples{first, EnterSample(session, kSecondEntry, first.firstItem)};
  }
  SampleFile file;
  const std::optional<ColumnSummary> first = ReadFirstSample(session, file);
  if (!first) return std::nullopt;
  // The second sample is read through the same SampleFile as the first, so the order of the two
  // calls matters.
  const std::optional<ColumnSummary> second = ReadSecondSample(session, file);
  if (!second) return std::nullopt;
  return TwoSamples{*first, *second};
}

TestResult TwoSamplesTest(const TwoSamples& samples) {
  // Two counts of up to 32767 each can leave more degrees of freedom than a count holds.
  const std::int32_t degrees = samples.first.count + samples.second.count - 2;
  // Both samples must be without spread for t to fail. With 5, 5, 5 and 1, 2, 3 the second sample
  // still gives a pooled deviation above 0.
  if (samples.first.allItemsEqual && samples.second.allItemsEqual) return NoValue(kZeroPooledDeviation);
  return Value(PooledT(samples.first, samples.second), degrees);
}

TestResult TestTwoSamples(ProgramSession& session) {
  const std::optional<TwoSamples> samples = ReadOrEnterTwoSamples(session);
  if (!samples) return NoTest();
  TestResult result = TwoSamplesTest(*samples);
  if (session.settings.furtherResults) {
    result.further = TwoSamplesFurtherResults(*samples, session.settings.confidencePercent);
  }
  return result;
}

TestResult CorrelatedSamplesTest(ProgramSession& session, const PairSummary& pairs) {
  const ColumnSummary& d = pairs.differences;
  const real n = d.count;
  // n·Σd² − (Σd)², formed as n times the squared deviations.
  const real q = static_cast<real>(n * SquaredDeviationsOf(d));
  // This line is a notice and does not stop the test. Differences of 1, 2 and 3 give q = 3 * 2 = 6
  // and no notice; 0.01 and 0.02 give 2 * 0.00005 = 0.0001, so the notice appears and t is still
  // formed. Equal differences give 0, so the notice comes with the reason for the missing t.
  if (q < 0.01) WriteAndPrint(session, kCloseCorrelation);
  if (d.allItemsEqual) return NoValue(kEqualDifferences);
  return Value(PairedT(d), d.count - 1);
}

TestResult TestCorrelatedSamples(ProgramSession& session) {
  const std::optional<PairSummary> pairs =
      IsYes(AskYesNo(session.console, kFileQuestion)) ? ReadPairs(session) : EnterPairs(session);
  if (!pairs) return NoTest();
  TestResult result = CorrelatedSamplesTest(session, *pairs);
  if (session.settings.furtherResults) {
    result.further = CorrelatedSamplesFurtherResults(*pairs, session.settings.confidencePercent);
  }
  return result;
}

TestResult RunChosenTest(ProgramSession& session, std::int16_t choice) {
  switch (choice) {
    case 1: return TestOneMean(session);
    case 2: return TestTwoSamples(session);
    // ChooseTest lets nothing but 1, 2 or 3 through, so this branch stands for 3.
    default: return TestCorrelatedSamples(session);
  }
}

void ShowResult(ProgramSession& session, const TestResult& result) {
  // Returning before the window is cleared leaves the sample reader's own message on the screen.
  if (!result.value && result.noValue.empty()) return;
  ClearWindow(session.console);
  if (!result.value) {
    for (std::string_view line : result.noValue) WriteAndPrint(session, line);
    return;
  }
  const TValue& value = *result.value;
  // The sign is dropped for display, so a t of -4.06 is shown as 4.06; the stored value keeps it.
  WriteAndPrint(session, "T-VALUE = " + FormatFixed(std::fabs(value.t), 10, 5));
  WriteAndPrint(session, "DEGREES OF FREEDOM = " + FormatInteger(value.degreesOfFreedom, 4));
  // With 1 as the numerator degrees of freedom and the settings for t, the value passed is t
  // itself and not its square.
  FSignificance(session, session.settings.exactSignificance, value.t, 1, value.degreesOfFreedom, kTtestSignificance);
}

void RunTTestOnce(ProgramSession& session) {
  // The choice is made while the argument is evaluated, so the menu is answered before any data is
  // asked for.
  const TestResult result = RunChosenTest(session, ChooseTest(session));
  ShowResult(session, result);
  ShowFurtherResults(session, result.further, session.settings.confidencePercent);
}

}  // namespace

void RunTtest(ProgramSession& session) {
  StartProgramScreen(session.console, TtestTitle(), kWindow);
  RepeatRuns(session, {kReport, kAnotherRun, true}, RunTTestOnce);
}

}  // namespace korvo
