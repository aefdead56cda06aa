/*
 * Compares the spreads of two samples by the ratio of the larger variance to the smaller and shows
 * its significance. RunFtest prepares the screen and hands RunFTestOnce to the run loop; each run
 * gets both samples from a data file or the keyboard, clears the window and shows the ratio, then
 * further results if the session asks for them. A run without usable samples, or with a sample of
 * equal items, ends with no significance.
 */
#include "tests/ftest/ftest.h"

#include <array>
#include <cstdint>
#include <optional>

#include "common/dialogue/dialogue.h"
#include "common/report/report.h"
#include "common/report/run_loop.h"
#include "common/significance/significance.h"
#include "common/dialogue/title_screen.h"
#include "tests/samples/samples.h"
#include "tests/ftest/further_results.h"

namespace korvo {
namespace {

const TitleScreen& FtestTitle() {
  static const TitleScreen title = [] {
    TitleScreen pieces = CommonFrame(2, 24);
    pieces.push_back({27, 3, "Veltra Scientific Co. F-Test"});
    Append(pieces, BoxInFrame(6, 17, 8));
    Append(pieces, {
                       {12, 18, "Note:"},
                       {12, 19, "A significance of .05 or less is generally considered to"},
                       {12, 20, "indicate a significant difference."},
                   });
    return pieces;
  }();
  return title;
}

constexpr Rect kWindow{12, 7, 68, 16};

const PrintedReport kReport{
    .question = "DO YOU WANT A PRINTOUT (Y/N)",
    .heading = "F-TEST",
    // The two texts stand on one line, the second straight after the first.
    .retry = {.lines = {"Printer error - check printer and press ENTER to retry"
                        "or ctrl+break to return to the main menu"}},
    .showsSignificance = true,
};

constexpr AnotherRunTexts kAnotherRun{
    "DO YOU WANT ANOTHER RUN, (Y/N): ", "TYPE Y FOR YES, OR N FOR NO: ", false};

constexpr std::string_view kFileQuestion = "DO YOU WANT TO READ FROM AN EXISTING DATA FILE? (Y/N)";
constexpr std::string_view kZeroVariance = "F CANNOT BE FORMED, A SAMPLE VARIANCE IS 0";
constexpr SampleEntry kFirstEntry{kFirstSampleSize, "", kLongEntryBuffer, true};
constexpr SampleEntry kSecondEntry{kSecondSampleSize, "", kLongEntryBuffer, true};

std::optional<TwoSamples> ReadOrEnterSamples(Session& session) {
  if (IsYes(AskYesNo(session.console, kFileQuestion))) return ReadTwoSamples(session);
  TwoSamples samples;
  // The first entry has no earlier sample to refer to, hence nullopt; the second is given the
  // first sample's firstItem, so the order of the two calls matters.
  samples.first = EnterSample(session, kFirstEntry, std::nullopt, ItemsKeptFor(session, samples.firstItems));
  samples.second =
      EnterSample(session, kSecondEntry, samples.first.firstItem, ItemsKeptFor(session, samples.secondItems));
  return samples;
}

struct VarianceRatio {
  real f = 1;
  std::int16_t numeratorDegrees = 0;
  std::int16_t denominatorDegrees = 0;
};

// The larger variance goes on top, with its own sample's degrees of freedom.
VarianceRatio FormRatio(const TwoSamples& samples) {
  const real first = VarianceOf(samples.first);
  const real second = VarianceOf(samples.second);
  const auto firstDegrees = static_cast<std::int16_t>(samples.first.count - 1);
  const auto secondDegrees = static_cast<std::int16_t>(samples.second.count - 1);
  // On a tie the first sample stays on top, so samples of 2 and 9 items with equal variances give
  // 1 and 8 degrees of freedom. The ratio is at least 1 either way.
  if (first >= second) return {first / second, firstDegrees, secondDegrees};
  return {second / first, secondDegrees, firstDegrees};
}

void ShowRatio(Session& session, const TwoSamples& samples) {
  // Tested before FormRatio divides, and by the items themselves: a variance worked out from sums
  // can come out slightly above 0 for equal items.
  if (samples.first.allItemsEqual || samples.second.allItemsEqual) {
    WriteAndPrint(session, kZeroVariance);
    return;
  }
  const VarianceRatio ratio = FormRatio(samples);
  // The window shows two decimals and the paper five, so 8/3 appears as 2.67 and as 2.66667.
  WriteText(session.console, "F = " + FormatFixed(ratio.f, 7, 2));
  EndLine(session.console);
  PrintLine(session, "F = " + FormatFixed(ratio.f, 10, 5));
  FSignificance(session, ratio.f, ratio.numeratorDegrees, ratio.denominatorDegrees, kFtestSignificance);
}

void RunFTestOnce(Session& session) {
  const std::optional<TwoSamples> samples = ReadOrEnterSamples(session);
  // Returning before the window is cleared leaves the reader's message, such as too few items in a
  // column, on the screen above the another-run question.
  if (!samples) return;
  ClearWindow(session.console);
  ShowRatio(session, *samples);
  if (session.furtherResults.shown) {
    ShowFurtherResults(session, FtestFurtherResults(*samples, session.furtherResults.confidencePercent));
  }
}

}  // namespace

void RunFtest(Session& session) {
  StartProgramScreen(session.console, FtestTitle(), kWindow);
  RepeatRuns(session, {kReport, kAnotherRun, true}, RunFTestOnce);
}

}  // namespace korvo
