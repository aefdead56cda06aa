/*
 * Runs the typed entry and the file readers on scripted keys, a temporary drive and a captured
 * printer, and compares the window rows, the paper, the bells and the returned sums. Each test
 * queues its answers before the call that reads them, and the file tests write their data file
 * first. The window shows only what is left after the last clearing, while the paper keeps
 * everything printed, so the two are expected to differ.
 */
#include "tests/samples/samples.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/testing/program_bench.h"
#include "common/testing/temporary_drive.h"

namespace korvo {
namespace {

using testbench::Answers;
using testbench::CrLfLines;
using testbench::RunScripted;

using Rows = std::vector<std::string>;

// The two styles of entry: this one shows a mean and has the default size buffer, while the next
// shows none, has the long buffer and clears the window first.
constexpr SampleEntry kTtestFirst{kFirstSampleSize, kMeanSample1};
constexpr SampleEntry kFtestFirst{kFirstSampleSize, "", kLongEntryBuffer, true};

struct SamplesTest : ::testing::Test, testbench::ProgramBench {

  void SetUp() override {
    SetWindow(console, 1, 1, 64, 20);
    // Without the flag nothing reaches printer.paper, which many tests compare; the test of a
    // silent printer switches it off again.
    session.printFlag = true;
  }
  Rows Window() { return WrittenRows(); }
};

TEST_F(SamplesTest, EnterSampleEchoesEveryItemAndShowsTheMean) {
  // The x is refused at ITEM2 and asked again, so the five answers make a size of 3 and the items
  // 1, 2 and 6.
  keys.Type(Answers({"3", "1", "x", "2", "6"}));
  const ColumnSummary sample = EnterSample(session, kTtestFirst);
  EXPECT_EQ(Window(), (Rows{"FIRST SAMPLE SIZE = 3", "ITEM1 = 1", "ITEM2 = x",
                            "That was not a valid numeric entry, please re-enter", "ITEM2 = 2",
                            "ITEM3 = 6", "MEAN SAMPLE 1 =    3.00000"}));
  EXPECT_EQ(keys.bells, 1);
  // The refused x is not on the paper, and the accepted items come out with 5 decimals rather than
  // as typed.
  EXPECT_EQ(printer.paper,
            "FIRST SAMPLE SIZE = 3\r\nITEM1 =    1.00000\r\nITEM2 =    2.00000\r\n"
            "ITEM3 =    6.00000\r\nMEAN SAMPLE 1 =    3.00000\r\n");
  EXPECT_EQ(sample.count, 3);
  EXPECT_DOUBLE_EQ(MeanOf(sample), 3);
  // ((1 + 4 + 36) - 9^2 / 3) / (3 - 1) = (41 - 27) / 2
  EXPECT_DOUBLE_EQ(VarianceOf(sample), 7);
}

TEST_F(SamplesTest, ASizeBelowTwoIsAskedAgain) {
  // The sizes 1, 0 and -3 fall below the limit and ring the bell once each; 2 is taken, and the
  // items 4 and 5 have the mean 4.5.
  keys.Type(Answers({"1", "0", "-3", "2", "4", "5"}));
  const ColumnSummary sample = EnterSample(session, kTtestFirst);
  const std::string tooSmall = "A sample needs at least 2 items, please re-enter";
  EXPECT_EQ(Window(), (Rows{"FIRST SAMPLE SIZE = 1", tooSmall, "FIRST SAMPLE SIZE = 0", tooSmall,
                            "FIRST SAMPLE SIZE = -3", tooSmall, "FIRST SAMPLE SIZE = 2", "ITEM1 = 4",
                            "ITEM2 = 5", "MEAN SAMPLE 1 =    4.50000"}));
  EXPECT_EQ(keys.bells, 3);
  // A refused size shows in the window but must not be printed.
  EXPECT_EQ(printer.paper.find("SIZE = 1"), std::string::npos);
  EXPECT_EQ(sample.count, 2);
}

TEST_F(SamplesTest, TtestTakesTwelveCharactersOfTheSizeFtestSixteenAndItemsSixteen) {
  // Cut to 12 characters the size reads 000000000002; whole it is not a number.
  keys.Type(Answers({"000000000002x", "00000000000002", "00000000000004"}));
  const ColumnSummary ttest = EnterSample(session, kTtestFirst);
  EXPECT_EQ(ttest.count, 2);
  // 14-character items: cut to 12 they would both read 0.
  EXPECT_DOUBLE_EQ(MeanOf(ttest), 3);

  // The same 13 characters now fit the buffer whole, so the x at their end makes the entry invalid
  // and the size is asked again.
  keys.Type(Answers({"000000000002x", "2", "1", "3"}));
  const ColumnSummary ftest = EnterSample(session, kFtestFirst);
  EXPECT_EQ(Window(), (Rows{"FIRST SAMPLE SIZE = 000000000002x",
                            "That was not a valid numeric entry, please re-enter",
                            "FIRST SAMPLE SIZE = 2", "ITEM1 = 1", "ITEM2 = 3"}));
  EXPECT_EQ(ftest.count, 2);
}

TEST_F(SamplesTest, FtestsEntryClearsTheWindowAndShowsNoMean) {
  // This text would still stand in the window if the entry did not clear it first.
  WriteText(console, "earlier dialogue");
  session.printFlag = false;
  keys.Type(Answers({"2", "1.5", "2.5"}));
  const ColumnSummary sample = EnterSample(session, kFtestFirst);
  EXPECT_EQ(Window(), (Rows{"FIRST SAMPLE SIZE = 2", "ITEM1 = 1.5", "ITEM2 = 2.5"}));
  EXPECT_EQ(printer.paper, "");
  // The mean is 2, so the variance is (0.25 + 0.25) / (2 - 1) = 0.5.
  EXPECT_DOUBLE_EQ(VarianceOf(sample), 0.5);
}

TEST_F(SamplesTest, TtestReadsBothColumnsOfATwoColumnFileNumberingEachFromOne) {
  // The header is kind code 3, 2 columns and the counts 3 and 2; then come 1, 2, 6 of the first
  // column and 10, 20 of the second.
  drive.Write("TWO.DAT", CrLfLines({" 3.0000000000E+00", " 2.0000000000E+00", " 3.0000000000E+00",
                                    " 2.0000000000E+00", " 1.0000000000E+00", " 2.0000000000E+00",
                                    " 6.0000000000E+00", " 1.0000000000E+01", " 2.0000000000E+01"}));
  keys.Type(Answers({"TWO.DAT"}));
  SampleFile file;
  const std::optional<ColumnSummary> first = ReadFirstSample(session, file);
  // The items went by in the window, which is cleared before the mean.
  EXPECT_EQ(Window(), (Rows{"MEAN SAMPLE 1 =    3.00000"}));
  // The file has to stay open between the two calls, as the second reads on where the first
  // stopped.
  EXPECT_TRUE(IsOpen(file.file));
  const std::optional<ColumnSummary> second = ReadSecondSample(session, file);
  EXPECT_FALSE(IsOpen(file.file));
  EXPECT_EQ(Window(), (Rows{"MEAN SAMPLE 1 =    3.00000", "SECOND SAMPLE SIZE = 2", "ITEM1 =   10.00000",
                            "ITEM2 =   20.00000", "MEAN SAMPLE 2 =   15.00000"}));
  // The paper still has the first column's items that were cleared from the window.
  EXPECT_EQ(printer.paper,
            "ENTER FILE NAME TO CALL THE DATA: TWO.DAT\r\n"
            "NUMBER OF ITEMS IN COLUMN # 1 = 3\r\n"
            "ITEM1 =    1.00000\r\nITEM2 =    2.00000\r\nITEM3 =    6.00000\r\n"
            "MEAN SAMPLE 1 =    3.00000\r\n"
            "SECOND SAMPLE SIZE = 2\r\n"
            "ITEM1 =   10.00000\r\nITEM2 =   20.00000\r\n"
            "MEAN SAMPLE 2 =   15.00000\r\n");
  // Ends the test here if either sample is absent, before the values are dereferenced.
  ASSERT_TRUE(first && second);
  EXPECT_DOUBLE_EQ(VarianceOf(*first), 7);
  // ((100 + 400) - 30^2 / 2) / 1
  EXPECT_DOUBLE_EQ(VarianceOf(*second), 50);
}

TEST_F(SamplesTest, AOneColumnFileGivesThreeHeaderValuesAndItsCountTwiceReadingZerosBeyondIt) {
  // Kind code 1, one column and the count 3 make up the header, and 4, 5, 6 are the items.
  drive.Write("ONE.DAT", CrLfLines({"1", "1", "3", "4", "5", "6"}));
  keys.Type(Answers({"ONE.DAT"}));
  SampleFile file;
  const std::optional<ColumnSummary> first = ReadFirstSample(session, file);
  ASSERT_TRUE(first);
  // A fourth header value would have taken the 4 as a count.
  EXPECT_DOUBLE_EQ(MeanOf(*first), 5);
  EXPECT_EQ(file.secondCount, 3);
  const std::optional<ColumnSummary> second = ReadSecondSample(session, file);
  ASSERT_TRUE(second);
  // The first sample used up the data, so all three items of the second read as 0.
  EXPECT_EQ(Window(), (Rows{"MEAN SAMPLE 1 =    5.00000", "SECOND SAMPLE SIZE = 3", "ITEM1 =    0.00000",
                            "ITEM2 =    0.00000", "ITEM3 =    0.00000", "MEAN SAMPLE 2 =    0.00000"}));
  EXPECT_EQ(second->count, 3);
}

TEST_F(SamplesTest, AnyNumberIsAKindCodeRoundedHalfAwayFromZeroAndComparedWithOne) {
  // Above 1 the fourth header value, 2, is the second count and the items are 1, 2, 3;
  // otherwise the second count is the first, 3, and the items are 2, 1, 2. A code that
  // rounds to 2 is the paired layout's, refused at the prompt.
  const std::vector<std::pair<std::string_view, bool>> cases = {
      {"40000", true}, {"2.5", true}, {"3", true}, {" 1.7000000000E+38", true},
      {"1.4", false}, {"1", false}, {"0", false}, {"-1.5", false}, {"-40000", false}, {"-1.7E38", false},
  };
  // The codes 2.5 and 1.4 show the rounding: 2.5 becomes 3 and is accepted, where 2 would be
  // refused, and 1.4 becomes 1, which gives no second count. The codes 40000 and -40000 lie beyond
  // 16 bits and must still be read.
  for (const auto& [kind, aboveOne] : cases) {
    drive.Write("KIND.DAT", CrLfLines({kind, "2", "3", "2", "1", "2", "3", "10", "20"}));
    keys.Type(Answers({"KIND.DAT"}));
    SampleFile file;
    const std::optional<ColumnSummary> first = ReadFirstSample(session, file);
    ASSERT_TRUE(first) << kind;
    EXPECT_EQ(file.secondCount, aboveOne ? 2 : 3) << kind;
    // The sum tells where the items began: 1 + 2 + 3 = 6 after a header of four values, 2 + 1 + 2
    // = 5 after one of three.
    EXPECT_EQ(first->sum, aboveOne ? 6 : 5) << kind;
    // ReadFirstSample left the file open, and the next round writes KIND.DAT anew.
    CloseSampleFile(file);
  }
}

TEST_F(SamplesTest, ReadTwoSamplesTakesFourHeaderValuesFromAnyFile) {
  // A one-column file: its first item, 3, is taken as the second count.
  drive.Write("ONE.DAT", CrLfLines({"1", "1", "3", "3", "4", "5", "6", "7", "8"}));
  // The name is typed in small letters though the file was written as ONE.DAT: it is found all the
  // same and printed as typed.
  keys.Type(Answers({"one.dat"}));
  const std::optional<TwoSamples> samples = ReadTwoSamples(session);
  ASSERT_TRUE(samples);
  // After the header 1, 1, 3, 3 the first sample takes 4, 5, 6, which leaves 7 and 8 for the
  // second and a 0 for its third item.
  EXPECT_EQ(Window(), (Rows{"SECOND SAMPLE", "ITEM1 =    7.00000", "ITEM2 =    8.00000",
                            "ITEM3 =    0.00000"}));
  EXPECT_EQ(printer.paper,
            "ENTER FILE NAME TO CALL THE DATA: one.dat\r\n"
            "NUMBER OF ITEMS IN COLUMN # 1 = 3\r\nNUMBER OF ITEMS IN COLUMN # 2 = 3\r\n"
            "ITEM1 =    4.00000\r\nITEM2 =    5.00000\r\nITEM3 =    6.00000\r\n"
            "SECOND SAMPLE\r\n"
            "ITEM1 =    7.00000\r\nITEM2 =    8.00000\r\nITEM3 =    0.00000\r\n");
  EXPECT_DOUBLE_EQ(VarianceOf(samples->first), 1);
  // The sums are of the items as read, 7 + 8 + 0 = 15 and 49 + 64 + 0 = 113, although the column
  // was given 4 as its reference.
  EXPECT_DOUBLE_EQ(samples->second.sum, 15);
  EXPECT_DOUBLE_EQ(samples->second.sumOfSquares, 113);
}

TEST_F(SamplesTest, EnterPairsAsksXAndYOneAfterTheOther) {
  // The count 1 and the second X, a, are refused, so seven answers make the pairs 5,3 and 7,4.
  // Only the refused value is asked again, not the whole pair.
  keys.Type(Answers({"1", "2", "5", "3", "a", "7", "4"}));
  const PairSummary pairs = EnterPairs(session);
  EXPECT_EQ(Window(), (Rows{"NUMBER OF PAIRS = 1", "A test needs at least 2 pairs, please re-enter",
                            "NUMBER OF PAIRS = 2", "ENTER PAIRS IN THE FORM X,Y.", "PAIR   1 X = 5",
                            "         Y = 3", "PAIR   2 X = a",
                            "That was not a valid numeric entry, please re-enter", "PAIR   2 X = 7",
                            "         Y = 4", "MEAN SAMPLE 1 =    6.00000", "MEAN SAMPLE 2 =    3.50000"}));
  EXPECT_EQ(keys.bells, 2);
  EXPECT_EQ(printer.paper,
            "NUMBER OF PAIRS = 2\r\n"
            "PAIR   1 X =    5.00000\r\n         Y =    3.00000\r\n"
            "PAIR   2 X =    7.00000\r\n         Y =    4.00000\r\n"
            "MEAN SAMPLE 1 =    6.00000\r\nMEAN SAMPLE 2 =    3.50000\r\n");
  EXPECT_EQ(pairs.differences.count, 2);
  EXPECT_DOUBLE_EQ(pairs.differences.sum, 5);         // (5 - 3) + (7 - 4)
  EXPECT_DOUBLE_EQ(pairs.differences.sumOfSquares, 13);  // 2^2 + 3^2
}

TEST_F(SamplesTest, ReadPairsTakesTheValuesAlternatelyAndShowsTheMeansBelowAnEmptyLine) {
  // Kind code 2 and the count 2, then the pairs of the typed test above, so the means and the sum
  // of squares must come out the same.
  drive.Write("PAIRS.DAT", CrLfLines({"2", "2", "5", "3", "7", "4"}));
  keys.Type(Answers({"PAIRS.DAT"}));
  const std::optional<PairSummary> pairs = ReadPairs(session);
  ASSERT_TRUE(pairs);
  EXPECT_EQ(Window(), (Rows{"", "MEAN SAMPLE 1 =    6.00000", "MEAN SAMPLE 2 =    3.50000"}));
  EXPECT_EQ(printer.paper,
            "ENTER FILE NAME TO CALL THE DATA: PAIRS.DAT\r\n"
            "NUMBER OF PAIRS IN THE DATA SET = 2\r\n"
            "PAIR   1 X =    5.00000\r\n         Y =    3.00000\r\n"
            "PAIR   2 X =    7.00000\r\n         Y =    4.00000\r\n"
            "MEAN SAMPLE 1 =    6.00000\r\nMEAN SAMPLE 2 =    3.50000\r\n");
  EXPECT_DOUBLE_EQ(pairs->differences.sumOfSquares, 13);
}

// One reader with the prompt it must come back to; emptyLineFirst is set where an empty line
// stands above the message.
struct FileStep {
  const char* name;
  std::function<void(Session&)> step;
  std::string prompt;
  bool emptyLineFirst;
};

TEST_F(SamplesTest, AMissingFileClearsTheWindowAndAsksAgainBelowWithoutABell) {
  const std::vector<FileStep> steps = {
      {"ReadFirstSample", [](Session& s) { SampleFile file; ReadFirstSample(s, file); }, "ENTER DATA FILE NAME :", false},
      {"ReadTwoSamples", [](Session& s) { ReadTwoSamples(s); }, "ENTER DATA FILE NAME:", true},
      {"ReadPairs", [](Session& s) { ReadPairs(s); }, "ENTER DATA FILE :", true},
  };
  for (const FileStep& step : steps) {
    ClearWindow(console);
    printer.paper.clear();
    // The empty answer is the Enter that the message waits for. No keys are left after it, so the
    // reader stops at the repeated prompt and the run ends as kStillWaiting.
    keys.Type(Answers({"NONE.DAT", ""}));
    EXPECT_EQ(RunScripted(session, step.step), testbench::kStillWaiting) << step.name;
    // The rows come without trailing blanks, so the prompts in the table lack the last blank of
    // the program's texts.
    Rows expected = {"Can not find file NONE.DAT", "Press enter to continue...", "", step.prompt};
    if (step.emptyLineFirst) expected.insert(expected.begin(), "");
    EXPECT_EQ(Window(), expected) << step.name;
    // The name is printed although no such file exists.
    EXPECT_EQ(printer.paper, "ENTER FILE NAME TO CALL THE DATA: NONE.DAT\r\n") << step.name;
  }
  // The count is not reset between the readers, so 0 holds for all three.
  EXPECT_EQ(keys.bells, 0);
}

// One file with a count below 2, the step that must refuse it, and the two rows that must end the
// window.
struct ShortFile {
  const char* name;
  std::vector<std::string_view> lines;
  std::function<bool(Session&)> read;  // true when the step left a sample
  Rows lastRows;
};

TEST_F(SamplesTest, ACountBelowTwoInAFileSaysThatNoTestCanBeMade) {
  const std::vector<ShortFile> cases = {
      {"first column of one item",
       {"1", "1", "1", "5"},
       [](Session& s) { SampleFile file; return ReadFirstSample(s, file).has_value() || IsOpen(file.file); },
       {"NUMBER OF ITEMS IN COLUMN # 1 = 1", "FEWER THAN 2 ITEMS IN COLUMN # 1, NO TEST CAN BE MADE"}},
      {"second column empty",
       {"3", "2", "2", "0", "1", "2"},
       [](Session& s) {
         // The first column has 2 items and must be accepted. The result is false only if that
         // succeeds, the second column is refused and the file is closed.
         SampleFile file;
         const bool first = ReadFirstSample(s, file).has_value();
         return !first || ReadSecondSample(s, file).has_value() || IsOpen(file.file);
       },
       {"SECOND SAMPLE SIZE = 0", "FEWER THAN 2 ITEMS IN COLUMN # 2, NO TEST CAN BE MADE"}},
      {"two samples, the second of one item",
       {"3", "2", "2", "1", "1", "2", "3"},
       [](Session& s) { return ReadTwoSamples(s).has_value(); },
       {"NUMBER OF ITEMS IN COLUMN # 2 = 1", "FEWER THAN 2 ITEMS IN COLUMN # 2, NO TEST CAN BE MADE"}},
      {"a negative number of pairs",
       {"2", "-2", "5", "3"},
       [](Session& s) { return ReadPairs(s).has_value(); },
       {"NUMBER OF PAIRS IN THE DATA SET = -2", "FEWER THAN 2 PAIRS IN THE DATA SET, NO TEST CAN BE MADE"}},
  };
  for (const ShortFile& c : cases) {
    std::string bytes;
    for (std::string_view line : c.lines) bytes += std::string(line) + "\r\n";
    drive.Write("SHORT.DAT", bytes);
    ClearWindow(console);
    printer.paper.clear();
    keys.Type(Answers({"SHORT.DAT"}));
    EXPECT_FALSE(c.read(session)) << c.name;
    Rows rows = Window();
    // With fewer rows, end() - 2 below would point before the beginning, so the test stops here.
    ASSERT_GE(rows.size(), 2U) << c.name;
    // Only the last two rows are compared, as what stands above them differs between the readers.
    EXPECT_EQ(Rows(rows.end() - 2, rows.end()), c.lastRows) << c.name;
    EXPECT_TRUE(printer.paper.ends_with(c.lastRows.back() + "\r\n")) << c.name;
  }
}

}  // namespace
}  // namespace korvo
