#include "common/format/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/format/data_source.h"
#include "common/format/new_data_file.h"
#include "common/system/ending.h"
#include "common/testing/temporary_drive.h"

namespace korvo {
namespace {

struct Told {
  LayoutFault fault;
  int column;
  real value;
  bool operator==(const Told&) const = default;
};

struct Case {
  std::string what;
  std::vector<std::string> header;
  LayoutReading::Kind kind;
  bool paired;
  std::vector<std::int16_t> counts;
  std::vector<Told> told;
};

// The header read once whatever the program: by the code or as the program asks, each value
// beyond the bounds told as it is read, with its column, and taken as read where the program
// lets it pass.
TEST(ReadDataLayout, ReadsTheHeaderAndTellsEachRefusedValue) {
  using Kind = LayoutReading::Kind;
  const std::vector<Case> cases = {
      {"two columns", {"3", "2", "5", "4.5"}, Kind::kByCode, false, {5, 5}, {}},
      {"pairs by their code", {"2", "7"}, Kind::kByCode, true, {7}, {}},
      {"pairs asked for, code 1", {"1", "3"}, Kind::kPairs, true, {3}, {{LayoutFault::kColumnCode, 0, 1}}},
      {"columns asked for, code 2", {"2", "1", "3"}, Kind::kColumns, false, {3},
       {{LayoutFault::kPairedCode, 0, 2}}},
      {"no columns", {"4", "0"}, Kind::kByCode, false, {}, {{LayoutFault::kNoColumns, 0, 0}}},
      {"a negative and a large count", {"4", "2", "-1", "40000"}, Kind::kByCode, false, {-1, 32767},
       {{LayoutFault::kNegativeCount, 1, -1}, {LayoutFault::kMoreItems, 2, 40000}}},
      {"negative pairs", {"2", "-3"}, Kind::kByCode, true, {-3}, {{LayoutFault::kNegativeCount, 0, -3}}},
  };
  for (const Case& c : cases) {
    testbench::TemporaryDrive drive;
    drive.Write("IN.DAT", [&] {
      std::string bytes;
      for (const std::string& line : c.header) bytes += line + "\r\n";
      return bytes;
    }());
    DataSource file = *OpenDataSourceNamed(drive.DataDirectory(), "IN.DAT");
    std::vector<Told> told;
    const DataLayout layout = ReadDataLayout(
        file, {.kind = c.kind, .sixteenBitCounts = false, .refuse = [&](LayoutFault fault, int column, real value) {
                 told.push_back({fault, column, value});
               }});
    EXPECT_EQ(layout.paired, c.paired) << c.what;
    EXPECT_EQ(layout.counts, c.counts) << c.what;
    EXPECT_EQ(told, c.told) << c.what;
  }
}

TEST(ReadDataLayout, MoreColumnsThanTheBoundAreTold) {
  testbench::TemporaryDrive drive;
  std::string bytes = "4\r\n501\r\n";
  for (int column = 0; column < 501; ++column) bytes += "1\r\n";
  drive.Write("IN.DAT", bytes);
  DataSource file = *OpenDataSourceNamed(drive.DataDirectory(), "IN.DAT");
  std::vector<LayoutFault> told;
  const DataLayout layout = ReadDataLayout(file, {.kind = LayoutReading::Kind::kByCode,
                                                  .sixteenBitCounts = true,
                                                  .refuse = [&](LayoutFault fault, int, real) { told.push_back(fault); }});
  EXPECT_EQ(told, std::vector<LayoutFault>{LayoutFault::kMoreColumns});
  EXPECT_EQ(layout.counts.size(), 501u);
}

// One value at a time: each told as read with its text's value and its whole number, the
// counts the program asks for, and the reading stopped where the program stops it.
TEST(ReadHeaderValues, TellsEachValueAsReadAndStopsWhereTheProgramStops) {
  testbench::TemporaryDrive drive;
  drive.Write("IN.DAT", "4.2\r\n0\r\n4.6\r\n-2.5\r\n9\r\n");
  const auto read = [&](const HeaderSteps& steps) {
    DataSource file = *OpenDataSourceNamed(drive.DataDirectory(), "IN.DAT");
    return ReadHeaderValues(file, steps);
  };
  const HeaderValues all = read({.countsAfter = [](real kindCode, real columns) {
    EXPECT_EQ(kindCode, 4);
    EXPECT_EQ(columns, 0);
    return 3;
  }, .take = {}});
  ASSERT_EQ(all.values.size(), 5u);
  EXPECT_FALSE(all.stopped);
  EXPECT_EQ(all.values[0].place, HeaderPlace::kKind);
  EXPECT_EQ(all.values[0].asRead, 4.2);
  EXPECT_EQ(all.values[1].place, HeaderPlace::kColumns);
  EXPECT_EQ(all.values[2].column, 1);
  EXPECT_EQ(all.values[2].asRead, 4.6);
  EXPECT_EQ(all.values[2].whole, 5);
  EXPECT_EQ(all.values[3].whole, -3);
  EXPECT_EQ(all.values[4].column, 3);

  std::vector<int> told;
  const HeaderValues stopped = read({.countsAfter = [](real, real) { return 3; },
                                     .take = [&](const HeaderValue& value) {
                                       told.push_back(value.column);
                                       return value.column < 2;
                                     }});
  EXPECT_TRUE(stopped.stopped);
  EXPECT_EQ(told, (std::vector<int>{0, 0, 1, 2}));
  EXPECT_EQ(stopped.values.size(), 4u);

  // The code read as pairs where asked: one count after it.
  const HeaderValues pairs = read({.kind = LayoutReading::Kind::kPairs, .countsAfter = {}, .take = {}});
  EXPECT_TRUE(pairs.paired);
  ASSERT_EQ(pairs.values.size(), 2u);
  EXPECT_EQ(pairs.values[1].place, HeaderPlace::kCount);
  EXPECT_EQ(pairs.values[1].column, 0);
}

// The utilities read one value of a source between values of another: each as read, its
// whole number rounded half away from zero, and as a 16-bit count where asked.
TEST(ReadHeaderValue, KeepsTheValueAsReadAndRoundsHalvesAwayFromZero) {
  testbench::TemporaryDrive drive;
  drive.Write("SOURCE.DAT", "4.6\r\n2.5\r\n2.4\r\n-2.5\r\n-32768.4\r\n");
  DataSource file = *OpenDataSourceNamed(drive.DataDirectory(), "SOURCE.DAT");
  const std::vector<std::pair<real, int>> expected = {{4.6, 5}, {2.5, 3}, {2.4, 2}, {-2.5, -3}, {-32768.4, -32768}, {0, 0}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const HeaderValue value = ReadHeaderValue(file, HeaderPlace::kCount, static_cast<int>(i) + 1, true);
    EXPECT_EQ(value.place, HeaderPlace::kCount) << i;
    EXPECT_EQ(value.column, static_cast<int>(i) + 1) << i;
    EXPECT_EQ(value.asRead, expected[i].first) << i;
    EXPECT_EQ(WholeCount(value), expected[i].second) << i;
  }
}

TEST(ReadHeaderValue, ACountBeyondSixteenBitsEndsTheProgramAsAnInvalidNumber) {
  for (const char* count : {"32767.6", "-32768.5", "1e6"}) {
    testbench::TemporaryDrive drive;
    drive.Write("SOURCE.DAT", std::string(count) + "\r\n");
    DataSource file = *OpenDataSourceNamed(drive.DataDirectory(), "SOURCE.DAT");
    try {
      ReadHeaderValue(file, HeaderPlace::kCount, 1, true);
      ADD_FAILURE() << count << " was read";
    } catch (const ProgramEnded& ended) {
      EXPECT_EQ(ended.exitCode, ExitCodeOf(Failure::InvalidNumber)) << count;
      EXPECT_NE(std::string(ended.what()).find("SOURCE.DAT"), std::string::npos) << ended.what();
    }
    // Without the 16-bit reading the value passes as read.
    DataSource again = *OpenDataSourceNamed(drive.DataDirectory(), "SOURCE.DAT");
    EXPECT_EQ(ReadHeaderValue(again, HeaderPlace::kColumns, 0, false).asRead, std::stod(count)) << count;
  }
}

std::vector<real> ValuesOf(const std::vector<HeaderValue>& header) {
  std::vector<real> values;
  for (const HeaderValue& value : header) values.push_back(value.asRead);
  return values;
}

// The header a writer puts before the values: the kind code of the number of columns.
TEST(HeaderValuesOf, GivesTheCodeTheCountsAndThePairs) {
  EXPECT_EQ(ValuesOf(HeaderValuesOf({.paired = false, .counts = {4}})), (std::vector<real>{1, 1, 4}));
  EXPECT_EQ(ValuesOf(HeaderValuesOf({.paired = false, .counts = {4, 0}})), (std::vector<real>{3, 2, 4, 0}));
  EXPECT_EQ(ValuesOf(HeaderValuesOf({.paired = false, .counts = {1, 2, 3}})), (std::vector<real>{4, 3, 1, 2, 3}));
  EXPECT_EQ(ValuesOf(HeaderValuesOf({.paired = true, .counts = {9}})), (std::vector<real>{2, 9}));
}

// What the header's writer writes, its reader reads back in the same places: a layout's
// whole values, and a value copied from a source's header as that header held it.
TEST(WriteDataLayout, IsReadBackValueForValueInItsPlaces) {
  testbench::TemporaryDrive drive;
  const DataLayout layouts[] = {{.paired = false, .counts = {4, 0, 32767}}, {.paired = true, .counts = {9}}};
  for (const DataLayout& layout : layouts) {
    NewDataFile written = StartNewDataFile(drive.DataDirectory() / "OUT.DAT", "OUT.DAT");
    WriteDataLayout(written, layout);
    CloseDataFile(written);
    DataSource file = *OpenDataSourceNamed(drive.DataDirectory(), "OUT.DAT");
    const HeaderValues read = ReadHeaderValues(file, {});
    const std::vector<HeaderValue> expected = HeaderValuesOf(layout);
    ASSERT_EQ(read.values.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(read.values[i].place, expected[i].place) << i;
      EXPECT_EQ(read.values[i].column, expected[i].column) << i;
      EXPECT_EQ(read.values[i].asRead, expected[i].asRead) << i;
    }
  }
  drive.Write("IN.DAT", "4\r\n1\r\n3.4\r\n");
  DataSource source = *OpenDataSourceNamed(drive.DataDirectory(), "IN.DAT");
  NewDataFile copy = StartNewDataFile(drive.DataDirectory() / "COPY.DAT", "COPY.DAT");
  ReadHeaderValues(source, {.countsAfter = {}, .take = [&](const HeaderValue& value) {
    WriteHeaderValue(copy, value);
    return true;
  }});
  CloseDataFile(copy);
  DataSource copied = *OpenDataSourceNamed(drive.DataDirectory(), "COPY.DAT");
  EXPECT_EQ(ValuesOf(ReadHeaderValues(copied, {}).values), (std::vector<real>{4, 1, 3.4}));
}

}  // namespace
}  // namespace korvo
