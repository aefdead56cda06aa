/*
 * Runs datacsv on whole command lines and compares the exit code, both output streams and the
 * names left on the test drive. One test goes through refused lines, the other shows that names
 * beginning with a dash can be used after "--".
 */
#include "datatools/command_line/datacsv/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "datatools/command_line/datacsv/datacsv_bench.h"

namespace korvo::datacsv {
namespace {

using namespace testbench;

TEST_F(DatacsvTest, AWrongCommandLineShowsTheUsage) {
  // The cases with control characters expect "?" in their place, so that a message cannot steer
  // the terminal. U+009B is one character of two bytes and gives one "?", while the bytes FF and
  // 9B are not valid UTF-8 and give one each. The literal is split before "2J" because \x would
  // take the 2 as a further hex digit.
  const std::vector<std::pair<Arguments, std::string>> cases = {
      {{}, "no command: import or export"},
      {{"convert", "a.csv"}, "unknown command \"convert\": import or export"},
      {{"import", "a.csv"}, "import takes FILE.csv and NAME"},
      {{"import", "a.csv", "A.DAT", "B.DAT"}, "import takes FILE.csv and NAME"},
      {{"export"}, "export takes NAME and at most FILE.csv"},
      {{"import", "--pair", "a.csv", "A.DAT"}, "unknown option --pair"},
      {{"import", "a.csv", "A.DAT", "--separator"}, "--separator needs a value: \",\", \";\", tab or space"},
      {{"import", "--separator", "|", "a.csv", "A.DAT"}, "unknown separator \"|\": give \",\", \";\", tab or space"},
      {{"import", "--x\x1B[2J", "a.csv", "A.DAT"}, "unknown option --x?[2J"},
      {{"convert\u009B" "2J"}, "unknown command \"convert?2J\": import or export"},
      {{"\xFF\x9B" "2J\u00C4"}, "unknown command \"??2J\u00C4\": import or export"},
      {{"import", "--long", "a,a", "a.csv", "A.DAT"}, "--long names \"a\" twice: the values and the group names are two columns"},
      {{"export", "--row-names", "A.DAT"}, "--long, --subject, --drop-missing and --row-names are options of import"},
  };
  for (const auto& [arguments, message] : cases) {
    EXPECT_EQ(Run(arguments), 2) << message;
    EXPECT_EQ(datacsv.errors, "datacsv: " + message +
                                  "\nusage: datacsv import [OPTION]... FILE.csv NAME\n"
                                  "       datacsv export [OPTION]... NAME [FILE.csv]\n"
                                  "Try 'datacsv --help' for more.\n");
    EXPECT_EQ(datacsv.out, "");
  }
  // The cases share one drive, so a single look after the loop shows that none of them wrote a
  // data file.
  EXPECT_EQ(drive.Names(), Names{});
}

TEST_F(DatacsvTest, DoubleDashEndsTheOptions) {
  // Without "--", ParseCommandLine would hand "-X.DAT" to TakeOption, which ends with an unknown
  // option.
  EXPECT_EQ(Run({"import", "--", Csv("1\n", "-x.csv"), "-X.DAT"}), 0) << datacsv.errors;
  EXPECT_EQ(drive.Names(), Names{"-X.DAT"});
}

}  // namespace
}  // namespace korvo::datacsv
