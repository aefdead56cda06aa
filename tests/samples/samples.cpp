/*
 * Takes in the samples of the two-sample tests, typed or from a data file, and turns them into
 * column summaries while echoing each value. The typed paths ask for a size until it is large
 * enough; the file paths take the counts from the header and give up, closing the file, when one
 * is too small. Both then add the items one by one, numbered from 1. File values come one after
 * another, so the header, the first column and the second column must be read in that order.
 */
#include "tests/samples/samples.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/report/report.h"

namespace korvo {
namespace {

constexpr std::string_view kSampleTooSmall = "A sample needs at least 2 items, please re-enter";
constexpr std::string_view kTooFewPairs = "A test needs at least 2 pairs, please re-enter";
constexpr std::string_view kTooFewPairsInFile = "FEWER THAN 2 PAIRS IN THE DATA SET, NO TEST CAN BE MADE";

constexpr std::string_view kFirstSampleFilePrompt = "ENTER DATA FILE NAME : ";
constexpr std::string_view kTwoSamplesFilePrompt = "ENTER DATA FILE NAME: ";
constexpr std::string_view kPairsFilePrompt = "ENTER DATA FILE : ";
constexpr std::string_view kPairsLayoutHint = "ENTER PAIRS IN THE FORM X,Y.";
constexpr std::string_view kPairsCountPrompt = "NUMBER OF PAIRS = ";
constexpr std::string_view kYPrompt = "         Y = ";  // 8 blanks, then " Y = "

// No bell, and after Enter the prompt comes again below the message.
constexpr OpenVariant kFirstSampleFile{.clearBeforeMessage = true,
                                       .bell = false,
                                       .lineAfterMessage = "Press enter to continue...",
                                       .endLineAfterMessage = true,
                                       .clearAfterEnter = false,
                                       .printedNamePrefix = "ENTER FILE NAME TO CALL THE DATA: ",
                                       .pairsRefusal = open_variant::kHoldsPairsInCapitals};

// Works on a copy, so kFirstSampleFile keeps its own setting and the variants share everything
// else.
constexpr OpenVariant WithEmptyLineBeforeMessage(OpenVariant variant) {
  variant.emptyLineBeforeMessage = true;
  return variant;
}
// An empty refusal lets a file of pairs through, where the other variants turn it down at the
// prompt.
constexpr OpenVariant ReadingPairs(OpenVariant variant) {
  variant.pairsRefusal = {};
  return variant;
}
constexpr OpenVariant kTwoSamplesFile = WithEmptyLineBeforeMessage(kFirstSampleFile);
constexpr OpenVariant kPairsFile = ReadingPairs(kTwoSamplesFile);

// Without the blank after "ITEM" that anova's lines have.
constexpr ItemForm kItemForm{.label = "ITEM"};

// The pair number takes 3 places and x 10 with 5 decimals, so pair 1 with x = 5 reads "PAIR   1 X
// =    5.00000".
std::string XLine(int pair, const DecimalReal& x) {
  return "PAIR " + FormatInteger(pair, 3) + " X = " + FormatFixed(x, 10, 5);
}

std::string YLine(const DecimalReal& y) { return std::string(kYPrompt) + FormatFixed(y, 10, 5); }

// The counts of a file of samples, whatever its kind code says of the layout, each beyond 16
// bits ending the program as an invalid number; `shown` is told of each value as it is read.
std::vector<std::int16_t> ReadSampleCounts(DataSource& file, std::function<real(real, real)> countsAfter,
                                           const std::function<void(const HeaderValue&)>& shown,
                                           LayoutReading::Kind kind = LayoutReading::Kind::kColumns) {
  const HeaderValues header = ReadHeaderValues(file, {.kind = kind,
                                                      .sixteenBitColumns = false,
                                                      .sixteenBitCounts = true,
                                                      .countsAfter = std::move(countsAfter),
                                                      .take = [&](const HeaderValue& value) {
                                                        // ReadTwoSamples and ReadPairs pass an empty
                                                        // function, and calling that would throw
                                                        // std::bad_function_call.
                                                        if (shown) shown(value);
                                                        return true;
                                                      }});
  std::vector<std::int16_t> counts;
  for (const HeaderValue& value : header.values) {
    // The kind code and the number of columns are in the same list, so only count places are kept,
    // in file order: the header 3, 2, 3, 2 gives {3, 2}.
    if (value.place == HeaderPlace::kCount) counts.push_back(WholeCount(value));
  }
  return counts;
}

std::string CountLine(int column, std::int16_t count) {
  return "NUMBER OF ITEMS IN COLUMN # " + FormatInteger(column) + " = " + FormatInteger(count);
}

std::string MeanLine(std::string_view label, const ColumnSummary& sample) {
  return std::string(label) + FormatFixed(ShownMeanOf(sample, 5), 10, 5);
}

// Passing x and y as their own references shifts each column by its own first value, since a
// reference is taken at the first item only. The pairs 5,3 and 7,4 add 2 and 3 to the differences,
// whose sum is then 5.
void AddPair(const ProgramSession& session, PairSummary& pairs, int pair, const DecimalReal& x, const DecimalReal& y) {
  AddDifference(pairs.differences, pair, x, y);
  AddItem(pairs.xColumn, pair, x, x);
  AddItem(pairs.yColumn, pair, y, y);
  if (session.settings.furtherResults) {
    pairs.x.push_back(x.value);
    pairs.y.push_back(y.value);
  }
}

// Returns only sizes from 2 to 32767, so the typed paths need no ReportIfTooFew and the size fits
// the 16-bit count.
std::int16_t ReadSize(Console& console, const EntryTexts& texts, std::string_view tooSmall) {
  return ReadIntegerEntry(console, texts, {kLeastItems, INT16_MAX, tooSmall});
}

// Says why no test can be made when a count read from a file is too small; true then.
bool ReportIfTooFew(ProgramSession& session, std::int16_t count, std::string_view why) {
  if (count >= kLeastItems) return false;
  WriteAndPrint(session, why);
  return true;
}

bool ReportIfTooFewItems(ProgramSession& session, int column, std::int16_t count) {
  return ReportIfTooFew(session, count,
                    "FEWER THAN 2 ITEMS IN COLUMN # " + FormatInteger(column) + ", NO TEST CAN BE MADE");
}

// The items shifted by `reference`, or by the column's own first item (a shift is taken at the
// first item only); each also added to `items` when it is given.
ColumnSummary ReadColumn(ProgramSession& session, DataSource& file, std::int16_t count,
                         const std::optional<DecimalReal>& reference = std::nullopt,
                         std::vector<real>* items = nullptr) {
  ColumnSummary sample{.count = count};
  ItemEchoLines line(session.console, kItemForm);
  // The loop variable is wider than the count: a 16-bit one could not pass a count of 32767, and
  // the loop would not end.
  for (int item = 1; item <= count; ++item) {
    const DecimalReal x = ReadDataDecimal(file);
    WriteAndPrintItem(session, line, item, x);
    AddItem(sample, item, x, reference.value_or(x));
    if (items != nullptr) items->push_back(x.value);
  }
  return sample;
}

void ShowPairMeans(ProgramSession& session, const PairSummary& pairs) {
  WriteAndPrint(session, MeanLine(kMeanSample1, pairs.xColumn));
  WriteAndPrint(session, MeanLine(kMeanSample2, pairs.yColumn));
}

void ShowPair(ProgramSession& session, int pair, const DecimalReal& x, const DecimalReal& y) {
  WriteAndPrint(session, XLine(pair, x));
  WriteAndPrint(session, YLine(y));
}

}  // namespace

// The pointer is to the caller's vector, which must outlive the reading; null tells EnterSample
// and ReadColumn to keep no items.
std::vector<real>* ItemsKeptFor(const ProgramSession& session, std::vector<real>& items) {
  return session.settings.furtherResults ? &items : nullptr;
}

ColumnSummary EnterSample(ProgramSession& session, const SampleEntry& entry, const std::optional<DecimalReal>& reference,
                          std::vector<real>* items) {
  Console& console = session.console;
  if (entry.clearFirst) ClearWindow(console);
  // The buffer length decides what a long entry means: 000000000002x is cut to a valid 2 in 12
  // characters, but refused where the buffer holds all 13.
  const std::int16_t size =
      ReadSize(console, {entry.sizePrompt, kEntryError, false, entry.sizeBuffer}, kSampleTooSmall);
  // Printed only once the size is accepted, so refused sizes do not reach the paper.
  PrintLine(session, std::string(entry.sizePrompt) + FormatInteger(size));
  ColumnSummary sample{.count = size};
  ItemEcho line(kItemForm);
  for (int item = 1; item <= size; ++item) {
    const std::string prompt = std::string(kItemForm.label) + FormatInteger(item) + std::string(kItemForm.is);
    const DecimalReal x = ReadDecimalEntry(console, {prompt, kEntryError, false, kLongEntryBuffer});
    // This goes to the printer alone: the window already shows the item as it was typed, while the
    // paper gets it with 5 decimals.
    PrintLine(session, ComposeItemEcho(line, item, x));
    AddItem(sample, item, x, reference.value_or(x));
    if (items != nullptr) items->push_back(x.value);
  }
  if (!entry.meanLabel.empty()) WriteAndPrint(session, MeanLine(entry.meanLabel, sample));
  return sample;
}

// On success the file is left open just behind the first column, and ReadSecondSample goes on from
// there.
std::optional<ColumnSummary> ReadFirstSample(ProgramSession& session, SampleFile& sampleFile) {
  sampleFile.file = OpenDataFile(session, session.settings.drive, kFirstSampleFilePrompt, kFirstSampleFile);
  DataSource& file = sampleFile.file;
  // Any number is a kind code: it is only compared with 1, so it is not held in a count. The
  // number of columns is not used; a code above 1 gives a second count for the second sample.
  const std::vector<std::int16_t> counts =
      ReadSampleCounts(file, [](real kindCode, real) { return kindCode > 1 ? 2 : 1; }, [&](const HeaderValue& value) {
        // The first count is announced while the header is still being read; the second is left
        // for ReadSecondSample to show.
        if (value.place == HeaderPlace::kCount && value.column == 1) {
          WriteAndPrint(session, CountLine(1, WholeCount(value)));
        }
      });
  const std::int16_t firstCount = counts.front();
  // With a single count front and back are the same element, so a one-column file of 3 items gives
  // 3 as the second count too.
  sampleFile.secondCount = counts.back();
  // A second count that is too small is not looked at here: ReadSecondSample reports it, after the
  // first sample has been shown.
  if (ReportIfTooFewItems(session, 1, firstCount)) {
    CloseSampleFile(sampleFile);
    return std::nullopt;
  }
  const ColumnSummary sample = ReadColumn(session, file, firstCount);
  // Must be stored before ReadSecondSample runs, which passes it on as the shift of its own
  // column.
  sampleFile.reference = sample.firstItem;
  ClearWindow(session.console);
  WriteAndPrint(session, MeanLine(kMeanSample1, sample));
  return sample;
}

// Needs the open file, the count and the reference that a successful ReadFirstSample left in
// sampleFile, and closes the file on both returns.
std::optional<ColumnSummary> ReadSecondSample(ProgramSession& session, SampleFile& sampleFile) {
  const std::int16_t count = sampleFile.secondCount;
  WriteAndPrint(session, std::string(kSecondSampleSize) + FormatInteger(count));
  if (ReportIfTooFewItems(session, 2, count)) {
    CloseSampleFile(sampleFile);
    return std::nullopt;
  }
  // The count ends the column, not the data: where the file has run out, the items come in as 0.
  const ColumnSummary sample = ReadColumn(session, sampleFile.file, count, sampleFile.reference);
  WriteAndPrint(session, MeanLine(kMeanSample2, sample));
  CloseSampleFile(sampleFile);
  return sample;
}

// Does nothing when the file is not open, so calling it again after a reader has closed the file
// is harmless.
void CloseSampleFile(SampleFile& sampleFile) {
  if (IsOpen(sampleFile.file)) CloseDataFile(sampleFile.file);
}

std::optional<TwoSamples> ReadTwoSamples(ProgramSession& session) {
  DataSource file = OpenDataFile(session, session.settings.drive, kTwoSamplesFilePrompt, kTwoSamplesFile);
  // Two counts are asked for whatever the kind code is, so counts[1] is there below; in a
  // one-column file the first item is taken for it.
  const std::vector<std::int16_t> counts = ReadSampleCounts(file, [](real, real) { return 2; }, {});
  const std::int16_t firstCount = counts[0];
  const std::int16_t secondCount = counts[1];
  WriteAndPrint(session, CountLine(1, firstCount));
  WriteAndPrint(session, CountLine(2, secondCount));
  // Both checks run before their results are joined, so a file with two short columns gets both
  // messages. Called inside the || the second would be skipped.
  const bool firstTooFew = ReportIfTooFewItems(session, 1, firstCount);
  const bool secondTooFew = ReportIfTooFewItems(session, 2, secondCount);
  if (firstTooFew || secondTooFew) {
    CloseDataFile(file);
    return std::nullopt;
  }
  TwoSamples samples;
  samples.first = ReadColumn(session, file, firstCount, std::nullopt, ItemsKeptFor(session, samples.firstItems));
  ClearWindow(session.console);
  WriteAndPrint(session, "SECOND SAMPLE");
  // The shift is the first sample's first item, not this column's own, so the first column has to
  // be read through before this call.
  samples.second =
      ReadColumn(session, file, secondCount, samples.first.firstItem, ItemsKeptFor(session, samples.secondItems));
  CloseDataFile(file);
  return samples;
}

PairSummary EnterPairs(ProgramSession& session) {
  Console& console = session.console;
  const std::int16_t count = ReadSize(console, {kPairsCountPrompt, kEntryError}, kTooFewPairs);
  PrintLine(session, std::string(kPairsCountPrompt) + FormatInteger(count));
  // One count serves all three, since each pair gives one X, one Y and one difference.
  PairSummary pairs{.xColumn = {.count = count}, .yColumn = {.count = count}, .differences = {.count = count}};
  WriteText(console, kPairsLayoutHint);
  EndLine(console);
  for (int pair = 1; pair <= count; ++pair) {
    const std::string xPrompt = "PAIR " + FormatInteger(pair, 3) + " X = ";
    const DecimalReal x = ReadDecimalEntry(console, {xPrompt, kEntryError, false, kLongEntryBuffer});
    const DecimalReal y = ReadDecimalEntry(console, {kYPrompt, kEntryError, false, kLongEntryBuffer});
    // Printing waits until both values are accepted, so an entry broken off after X leaves no half
    // pair on the paper.
    PrintLine(session, XLine(pair, x));
    PrintLine(session, YLine(y));
    AddPair(session, pairs, pair, x, y);
  }
  ShowPairMeans(session, pairs);
  return pairs;
}

std::optional<PairSummary> ReadPairs(ProgramSession& session) {
  DataSource file = OpenDataFile(session, session.settings.drive, kPairsFilePrompt, kPairsFile);
  // The header of a file of pairs is just the kind code and one count, so no countsAfter is given
  // and the first count is the only one used.
  const std::int16_t count = ReadSampleCounts(file, {}, {}, LayoutReading::Kind::kPairs).front();
  WriteAndPrint(session, "NUMBER OF PAIRS IN THE DATA SET = " + FormatInteger(count));
  if (ReportIfTooFew(session, count, kTooFewPairsInFile)) {
    CloseDataFile(file);
    return std::nullopt;
  }
  PairSummary pairs{.xColumn = {.count = count}, .yColumn = {.count = count}, .differences = {.count = count}};
  for (int pair = 1; pair <= count; ++pair) {
    // X and Y alternate in the file. Two statements fix the order of the reads; as arguments of
    // one call they could be evaluated in either order and swap the values.
    const DecimalReal x = ReadDataDecimal(file);
    const DecimalReal y = ReadDataDecimal(file);
    ShowPair(session, pair, x, y);
    AddPair(session, pairs, pair, x, y);
  }
  ClearWindow(session.console);
  // Leaves the top row of the cleared window empty, with the means below it.
  EndLine(session.console);
  ShowPairMeans(session, pairs);
  CloseDataFile(file);
  return pairs;
}

}  // namespace korvo
