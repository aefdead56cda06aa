/*
 * Runs datacsv with its help and version options and checks the exit code and the text it prints.
 */
#include "datatools/command_line/datacsv/manual.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/process/command_line.h"
#include "datatools/command_line/datacsv/datacsv_bench.h"

namespace korvo::datacsv {
namespace {

using namespace testbench;

TEST_F(DatacsvTest, HelpIsAManualOfEightyColumns) {
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_TRUE(datacsv.out.starts_with("NAME\n    datacsv - data files to and from CSV\n")) << datacsv.out;
  // The newline in front pins the heading to the start of a line, and codes 0 and 2 must follow it
  // directly.
  EXPECT_NE(datacsv.out.find("\nEXIT STATUS\n      0  converted\n      2  the command line is wrong\n"),
            std::string::npos);
  EXPECT_NE(datacsv.out.find("\n      9  the file to write exists and --force was not given\n"), std::string::npos);
  std::istringstream lines(datacsv.out);
  // size() counts bytes, so a character of several bytes uses up more than one of the 80.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  // -h after a command and its argument still gives the manual.
  EXPECT_EQ(Run({"export", "X.DAT", "-h"}), 0);
  EXPECT_EQ(datacsv.out.substr(0, 4), "NAME");
}

TEST_F(DatacsvTest, VersionIsTheSuitesAsEveryProgramShowsIt) {
  EXPECT_EQ(Run({"--version"}), 0);
  EXPECT_EQ(datacsv.out, VersionLine("datacsv") + "\n");
  EXPECT_EQ(datacsv.errors, "");
}

}  // namespace
}  // namespace korvo::datacsv
