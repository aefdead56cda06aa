#include "datatools/copy_in_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/testing/program_bench.h"

namespace korvo {
namespace {

using testbench::Answers;
using testbench::CrLfLines;

// Copies `count` values of SOURCE.DAT to NEW.DAT, then one more value from the source into
// the new file, so that the test sees where the copy left the reading position.
std::string CopyThenOneMore(const std::string& source, int count,
                            std::vector<std::pair<int, real>>* echoed = nullptr) {
  testbench::ProgramBench bench;
  bench.drive.Write("SOURCE.DAT", source);
  const int exitCode = bench.Run(
      [&](ProgramSession& session) {
        DataSource from = OpenDataFile(session, session.settings.drive, "Source: ", OpenVariant{});
        NewDataFile to = CreateDataFile(session, session.settings.drive, {"New: ", "Overwrite?"});
        if (echoed == nullptr) {
          CopyValues(from, to, count);
        } else {
          CopyValues(from, to, count, [&](int position, real value) { echoed->emplace_back(position, value); });
        }
        WriteDataValue(to, ReadDataValue(from));
        CloseDataFile(to);
        CloseDataFile(from);
      },
      Answers({"SOURCE.DAT", "NEW.DAT"}));
  EXPECT_EQ(exitCode, 0) << bench.report;
  EXPECT_EQ(bench.drive.Read("SOURCE.DAT"), source);
  return bench.drive.Read("NEW.DAT");
}

TEST(CopyValues, CopiesInStepAndStopsAtTheCount) {
  const std::string source = CrLfLines({"1.5", "-2", "3e2", "4"});
  EXPECT_EQ(CopyThenOneMore(source, 2), CrLfLines({" 1.5000000000E+00", "-2.0000000000E+00",
                                                   " 3.0000000000E+02"}));
  EXPECT_EQ(CopyThenOneMore(source, 0), CrLfLines({" 1.5000000000E+00"}));
  EXPECT_EQ(CopyThenOneMore(source, -3), CrLfLines({" 1.5000000000E+00"}));
}

TEST(CopyValues, ValuesPastTheEndAreCopiedAsZero) {
  EXPECT_EQ(CopyThenOneMore(CrLfLines({"7"}), 2),
            CrLfLines({" 7.0000000000E+00", " 0.0000000000E+00", " 0.0000000000E+00"}));
}

// Bytes already in the data form are copied as they are, everything else is written anew:
// either way each line of the new file is the data form of the value read.
TEST(CopyValues, WritesTheDataFormOfEveryValueWhateverItsSpelling) {
  std::mt19937_64 random(23);
  std::string source;
  std::string expected;
  int count = 0;
  for (int i = 0; i < 3000; ++i) {
    const double value = std::uniform_real_distribution<double>(-1000, 1000)(random) *
                         std::pow(10.0, std::uniform_int_distribution<int>(-20, 34)(random));
    std::string line = DataForm(value);
    switch (random() % 6) {
      case 0: line = std::to_string(value); break;
      case 1: line[13] = 'e'; break;
      case 2: line = line.substr(1) + " and a remark"; break;
      case 3: line = "\t" + line; break;
      default: break;
    }
    source += line + "\r\n";
    const std::size_t start = line.find_first_not_of(" \t");
    const std::string number = line.substr(start, line.find_first_of(" \t", start) - start);
    expected += DataForm(ParseReal(number).value()) + "\r\n";
    ++count;
  }
  const std::string copied = CopyThenOneMore(source, count);
  EXPECT_EQ(copied, expected + DataForm(0) + "\r\n");
}

TEST(CopyValues, EchoesEachValueWithItsPosition) {
  std::vector<std::pair<int, real>> echoed;
  CopyThenOneMore(CrLfLines({"10", "20", "30"}), 2, &echoed);
  EXPECT_EQ(echoed, (std::vector<std::pair<int, real>>{{1, 10}, {2, 20}}));
}

}  // namespace
}  // namespace korvo
