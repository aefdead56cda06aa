#include "common/format/data_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/system/ending.h"
#include "common/system/io_sizes.h"
#include "common/testing/memory_bytes.h"
#include "common/testing/temporary_drive.h"

namespace korvo {
namespace {

using testbench::CrLfLines;
using testbench::MemoryBytes;
using Chunks = std::vector<std::string>;

// The bytes whole, and cut into pieces of 1, 2 and 3 bytes, so that a number, a CR LF or
// the mark falls across the end of a chunk somewhere.
std::vector<Chunks> Chunkings(const std::string& bytes) {
  std::vector<Chunks> chunkings = {{bytes}};
  for (std::size_t size : {1, 2, 3}) {
    Chunks pieces;
    for (std::size_t at = 0; at < bytes.size(); at += size) pieces.push_back(bytes.substr(at, size));
    chunkings.push_back(pieces);
  }
  return chunkings;
}

struct Reading {
  std::vector<real> values;
  std::string failure;  // the report of the failure that ended the reading
};

real ReadCount(DataReader& reader) { return ReadDataCount(reader); }

Reading ReadValues(Chunks chunks, std::size_t count, real (*read)(DataReader&) = ReadDataValue) {
  DataReader reader(std::make_unique<MemoryBytes>(std::move(chunks)), "IN.DAT");
  Reading reading;
  try {
    while (reading.values.size() < count) reading.values.push_back(read(reader));
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exitCode, ExitCodeOf(Failure::InvalidNumber));
    reading.failure = ended.what();
  }
  return reading;
}

struct Case {
  const char* what;
  std::string bytes;
  std::vector<real> values;
};

void ExpectReadInEveryChunking(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    for (const Chunks& chunks : Chunkings(c.bytes)) {
      const Reading reading = ReadValues(chunks, c.values.size());
      EXPECT_EQ(reading.values, c.values) << c.what << ", in " << chunks.size() << " chunks";
      EXPECT_EQ(reading.failure, "") << c.what << ", in " << chunks.size() << " chunks";
    }
  }
}

TEST(ReadDataValue, TakesWhatTheFormatAllows) {
  ExpectReadInEveryChunking({
      {"any decimal notation", CrLfLines({"12", "-0.5", "1e3", "2.50E+01", ".5", "+7."}),
       {12, -0.5, 1000, 25, 0.5, 7}},
      {"the data form", CrLfLines({" 1.2000000000E+01", "-5.0000000000E-01"}), {12, -0.5}},
      {"empty lines, leading blanks and tabs", "\r\n\r\n   7\r\n\t\t8\r\n\r\n9", {7, 8, 9}},
      {"control characters are blanks", std::string("\0\x01\x1f 4\r\n", 7), {4}},
      {"the rest of the line ignored", CrLfLines({"5 apples and 3,4", "6\tsix"}), {5, 6}},
      {"only the first 64 characters count", "2." + std::string(62, '0') + "junk\r\n7\r\n", {2, 7}},
      {"below the range of real", CrLfLines({"1e-45", "-2.8e-39"}), {0, 0}},
      {"at the edge of the range", CrLfLines({"1.7e38", "-1.7E+38"}), {1.7e38, -1.7e38}},
  });
}

TEST(ReadDataValue, EndsALineAtCrAloneCrLfLfOrTheMark) {
  ExpectReadInEveryChunking({
      {"CR alone", "1\r1\r3\r2\r4\r6\r", {1, 1, 3, 2, 4, 6, 0}},
      {"CR alone after the rest of a line", "5 junk\r6", {5, 6}},
      {"CR LF", "5 junk\r\n6 more\r\n7", {5, 6, 7}},
      {"LF alone", "5 junk\n6\n", {5, 6, 0}},
      {"the mark in the rest of a line", "5 junk\x1a" "6\r\n", {5, 0, 0}},
      {"the mark right after a line end", "5\r\x1a" "6\r\n", {5, 0}},
      {"mixed", "1\r\n2\r3\n4 x\r\n\r5\n\r\n6 y\r", {1, 2, 3, 4, 5, 6}},
      {"CR CR LF: an empty line between", "1\r\r\n2", {1, 2}},
      {"LF CR: an empty line between", "1\n\r2", {1, 2}},
  });
}

TEST(ReadDataValue, EveryValueFromTheEndOfTheDataOnIsZero) {
  ExpectReadInEveryChunking({
      {"the end-of-file mark", "1\r\n2\r\n\x1a" "3\r\n", {1, 2, 0, 0}},
      {"a mark right after a number", "4\x1a" "5\r\n", {4, 0}},
      {"nothing after the mark is read", "1\r\n\x1a" "5,3 x\r\n", {1, 0, 0}},
      {"a file shorter than its header", CrLfLines({"1", "1", "3", "10"}), {1, 1, 3, 10, 0, 0, 0}},
      {"an empty file", "", {0, 0}},
  });
  // A source that has once come to its end, as a file that grows while it is read.
  EXPECT_EQ(ReadValues({"1\r\n", "", "2\r\n"}, 3).values, (std::vector<real>{1, 0, 0}));
}

// A number that lies whole in the reader's buffer is taken in one pass; read a byte at a
// time, none is. Both readings of random files must agree value for value.
TEST(ReadDataValue, ANumberInTheBufferReadsAsANumberReadByteByByte) {
  static const char* const kNumbers[] = {"12", "-0.5", "+7.", ".25e+2", "1E-3", "0.000", "-0", "99999999999999999999",
                                         "9007199254740993", "1.2345678901E+37", "3e-40", "1e22", "1e23", "0e9999"};
  static const char* const kEndings[] = {"\r\n", "\n", "\r", " apples\r\n", "\t3,4\n", "\x1a", "\r\n\r\n", "\0\r\n"};
  std::mt19937_64 random(11);
  for (int file = 0; file < 200; ++file) {
    std::string bytes;
    for (int line = 0; line < 30; ++line) {
      const std::string number = kNumbers[random() % std::size(kNumbers)];
      bytes += number;
      if (number.find_first_of("eE") == std::string::npos && random() % 3 == 0) bytes += std::to_string(random() % 1000);
      const std::string ending = kEndings[random() % std::size(kEndings)];
      bytes += ending.empty() ? std::string(1, '\0') : ending;
    }
    const Reading whole = ReadValues({bytes}, 40);
    const Reading byteByByte = ReadValues(Chunkings(bytes)[1], 40);
    ASSERT_EQ(whole.failure, "");
    ASSERT_EQ(whole.values, byteByByte.values) << bytes;
  }
}

// Short decimals that the end of the reader's buffer cuts at every place, and that end
// fewer than eight bytes before it.
TEST(ReadDataValue, ShortDecimalsCutByTheEndOfTheBuffer) {
  const std::string numbers = "-123.4567\r\n.5\r\n1234567.1234567\r\n+7.\r\n";
  for (std::size_t before = 1; before <= numbers.size(); ++before) {
    const std::string bytes = std::string(kReadChunkSize - before, ' ') + numbers;
    const Reading reading = ReadValues({bytes}, 5);
    EXPECT_EQ(reading.values, (std::vector<real>{-123.4567, 0.5, 1234567.1234567, 7, 0})) << before;
    EXPECT_EQ(reading.failure, "") << before;
  }
}

TEST(ReadDataValue, EndsTheProgramAtAValueThatIsNoNumber) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"5,3", "\"5,3\""},
      {"abc", "\"abc\""},
      {"12a", "\"12a\""},
      {"1e", "\"1e\""},
      {"--1", "\"--1\""},
      {"1.7000001e38", "\"1.7000001e38\""},
      {"-2e38", "\"-2e38\""},
      {"1.5e99999", "\"1.5e99999\""},
      {"7\x7f\xc3\xa9", "\"7???\""},
      {std::string(70, 'x'), "\"" + std::string(64, 'x') + "\""},
  };
  for (const auto& [number, shown] : cases) {
    for (const Chunks& chunks : Chunkings(CrLfLines({"1", number, "2"}))) {
      const Reading reading = ReadValues(chunks, 3);
      EXPECT_EQ(reading.values, std::vector<real>{1}) << number;
      EXPECT_EQ(reading.failure, "Input/output error: invalid numeric format: " + shown + " in file IN.DAT");
    }
  }
}

// Every value keeps the digits it was written in, whichever step reads it, as far as 19
// digits; a value read as 0 keeps the digits of 0.
TEST(LastDecimal, TheDigitsOfEachValueAsWritten) {
  const std::string bytes = CrLfLines({" 1.2345000000E+03", "-12.5", "1000000000000.30000", "1.5E30", "1e-50",
                                       "12345678901234567891", "0", "7"});
  const std::vector<std::string> digits = {"12345e-1", "-125e-1", "10000000000003e-1", "15e29", "0e0", "none", "0e0",
                                           "7e0"};
  for (const Chunks& chunks : Chunkings(bytes)) {
    DataReader reader(std::make_unique<MemoryBytes>(chunks), "IN.DAT");
    for (const std::string& expected : digits) {
      const real value = ReadDataValue(reader);
      const DecimalReal read = LastDecimal(reader, value);
      std::string shown = "none";
      if (read.decimal) {
        // The same decimal may come with its trailing zeros or without them.
        DecimalDigits d = *read.decimal;
        for (; d.digits != 0 && d.digits % 10 == 0; d.digits /= 10) ++d.power;
        shown = (d.negative ? "-" : "") + std::to_string(d.digits) + "e" + std::to_string(d.power);
      }
      EXPECT_EQ(shown, expected) << chunks.size();
      EXPECT_EQ(read.value, value);
    }
  }
}

// A copy keeps the bytes of a value written exactly in the data form, and of no other, even
// right after one that was kept. (A value cut by the end of the reader's buffer keeps none:
// its copy is formed from its digits, to the same bytes.)
TEST(ReadDataValueForCopy, KeepsTheBytesOfTheDataFormAlone) {
  const std::string bytes = CrLfLines({" 1.2345000000E+03", "1234.5", "-1.0000000000E-05", "-1.0000000000E-5", "0"});
  const std::vector<std::string> kept = {" 1.2345000000E+03", "", "-1.0000000000E-05", "", ""};
  DataReader reader(std::make_unique<MemoryBytes>(Chunks{bytes}), "IN.DAT");
  for (const std::string& expected : kept) {
    DataFormBytes form;
    form.kept = true;  // as a copy's last value left it
    ReadDataValueForCopy(reader, form);
    EXPECT_EQ(form.kept ? std::string(form.bytes.data(), form.bytes.size()) : "", expected);
  }
}

TEST(ReadDataCount, RoundsHalvesAwayFromZero) {
  const std::string counts = CrLfLines({"2.5", "2.4", "-2.5", "3", "32767.4", "-32768.4"});
  const Reading reading = ReadValues({counts}, 6, ReadCount);
  EXPECT_EQ(reading.failure, "");
  EXPECT_EQ(reading.values, (std::vector<real>{3, 2, -3, 3, 32767, -32768}));
}

TEST(ReadDataCount, EndsTheProgramAtACountBeyondSixteenBits) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"40000", "the count 40000"},
      {"32767.5", "the count 32768"},
      {"-32768.5", "the count -32769"},
      {"1e10", "the count 10000000000"},
  };
  for (const auto& [count, shown] : cases) {
    const Reading reading = ReadValues({CrLfLines({"7", count})}, 2, ReadCount);
    EXPECT_EQ(reading.values, std::vector<real>{7}) << count;
    EXPECT_EQ(reading.failure, "Input/output error: invalid numeric format: " + shown + " in file IN.DAT");
  }
}

}  // namespace
}  // namespace korvo
