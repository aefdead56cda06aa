#pragma once
// Sample entry of the two-sample tests: one sample, two samples or X,Y pairs, typed at the
// keyboard or read from a data file. Every item is echoed as it comes in and kept only in
// running sums, so only the 16-bit count bounds a sample.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "common/statistics/column_summary.h"
#include "common/datafile/datafile.h"
#include "common/dialogue/dialogue.h"
#include "common/report/program_session.h"

namespace korvo {

struct TwoSamples {
  ColumnSummary first;
  ColumnSummary second;
  // The items themselves, kept only for the further results (their medians).
  std::vector<real> firstItems = {};
  std::vector<real> secondItems = {};
};

// Where a sample's items are kept: `items` when the session shows further results, else
// nowhere.
std::vector<real>* ItemsKeptFor(const ProgramSession& session, std::vector<real>& items);

struct PairSummary {
  ColumnSummary xColumn;  // of the pairs' X and Y, for their means
  ColumnSummary yColumn;
  // d = X - Y for each pair; its count is the number of pairs.
  ColumnSummary differences;
  // The pairs themselves, kept only for the further results (the correlation of X and Y).
  std::vector<real> x = {};
  std::vector<real> y = {};
};

// A test needs at least this many items in a sample, or pairs: with fewer the variance
// divides by zero.
inline constexpr std::int16_t kLeastItems = 2;

// The error text of every number the two-sample tests ask for.
inline constexpr std::string_view kEntryError = "That was not a valid numeric entry, please re-enter";
inline constexpr std::string_view kFirstSampleSize = "FIRST SAMPLE SIZE = ";
inline constexpr std::string_view kSecondSampleSize = "SECOND SAMPLE SIZE = ";
inline constexpr std::string_view kMeanSample1 = "MEAN SAMPLE 1 = ";
inline constexpr std::string_view kMeanSample2 = "MEAN SAMPLE 2 = ";

// How one sample is typed in a program.
struct SampleEntry {
  std::string_view sizePrompt;
  std::string_view meanLabel;  // empty: no mean is shown
  std::size_t sizeBuffer = kEntryBuffer;
  bool clearFirst = false;
};

// Asks the size again until it is at least kLeastItems. The items are shifted by `reference`
// (the first item of the test, so that two samples' means are compared through distances
// formed from the digits), by default the sample's own first item. Each item is also added
// to `items` when it is given.
ColumnSummary EnterSample(ProgramSession& session, const SampleEntry& entry,
                          const std::optional<DecimalReal>& reference = std::nullopt,
                          std::vector<real>* items = nullptr);

// ttest's data file, open from ReadFirstSample to the end of ReadSecondSample.
struct SampleFile {
  DataSource file;
  std::int16_t secondCount = 0;
  DecimalReal reference;  // the first item of the file, the shift of both samples
};

// The file readers say on the screen why no test can be made, and return nothing, when a
// count that the test uses is below kLeastItems; the file is then closed.
std::optional<ColumnSummary> ReadFirstSample(ProgramSession& session, SampleFile& sampleFile);
std::optional<ColumnSummary> ReadSecondSample(ProgramSession& session, SampleFile& sampleFile);
void CloseSampleFile(SampleFile& sampleFile);

std::optional<TwoSamples> ReadTwoSamples(ProgramSession& session);

PairSummary EnterPairs(ProgramSession& session);
std::optional<PairSummary> ReadPairs(ProgramSession& session);

}  // namespace korvo
