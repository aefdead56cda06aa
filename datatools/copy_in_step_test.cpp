#include "datatools/copy_in_step.h"

#include <gtest/gtest.h>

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
      [&](Session& session) {
        DataFile from = OpenDataFile(session, "Source: ", OpenVariant{});
        DataFile to = CreateDataFile(session, "New: ", "Overwrite?");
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

TEST(CopyValues, EchoesEachValueWithItsPosition) {
  std::vector<std::pair<int, real>> echoed;
  CopyThenOneMore(CrLfLines({"10", "20", "30"}), 2, &echoed);
  EXPECT_EQ(echoed, (std::vector<std::pair<int, real>>{{1, 10}, {2, 20}}));
}

}  // namespace
}  // namespace korvo
