#include "datatools/dataview/dataview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/datafile/datafile.h"
#include "common/dialogue/title_screen.h"
#include "common/testing/program_bench.h"

namespace korvo {
namespace {

using testbench::Answers;
using testbench::RowsOf;
using testbench::RowText;
using Rows = std::vector<std::string>;

TEST(Dataview, TitleScreenWithItsHelpBoxAndTheQuestionInTheWindow) {
  testbench::ProgramBench bench;
  EXPECT_EQ(bench.Run(RunDataview), testbench::kStillWaiting);
  const Screen& screen = bench.console.screen;
  for (int row = 1; row <= 25; ++row) std::printf("%s|\n", RowText(screen, row).c_str());
}

TEST(Dataview, Dump) {
  testbench::ProgramBench bench;
  bench.drive.Write("BOTH.DAT", "3\r\n2\r\n5\r\n3\r\n12.1\r\n12.4\r\n124\r\n12.3\r\n12.2\r\n11.8\r\n11.9\r\n12\r\n");
  EXPECT_EQ(bench.Run(RunDataview, Answers({"y", "BOTH.DAT"})), testbench::kStillWaiting);
  const Screen& screen = bench.console.screen;
  for (int row = 1; row <= 25; ++row) std::printf("%s|\n", RowText(screen, row).c_str());
  std::printf("%s", bench.printer.paper.c_str());
}

}  // namespace
}  // namespace korvo
