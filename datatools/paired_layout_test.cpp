// A file of pairs offered to every program that reads data files: each reader of the column
// layout refuses it at its file prompt and writes nothing; the readers of pairs read it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "anova/anova/anova.h"
#include "anova/anovarep/anovarep.h"
#include "common/testing/program_bench.h"
#include "datatools/datacomb/datacomb.h"
#include "datatools/datadel/datadel.h"
#include "datatools/datafix/datafix.h"
#include "datatools/datamerge/datamerge.h"
#include "datatools/dataview/dataview.h"
#include "tests/ftest/ftest.h"
#include "tests/ttest/ttest.h"

namespace korvo {
namespace {

using testbench::Answers;
using testbench::CrLfLines;

// The example drive's file of five pairs, as datacsv writes it.
const std::string kPairs = CrLfLines({" 2.0000000000E+00", " 5.0000000000E+00", " 5.0000000000E+00",
                                      " 3.0000000000E+00", " 7.0000000000E+00", " 4.0000000000E+00",
                                      " 6.0000000000E+00", " 5.0000000000E+00", " 9.0000000000E+00",
                                      " 6.0000000000E+00", " 8.0000000000E+00", " 7.0000000000E+00"});

constexpr const char* kCapitals = "PAIRS.DAT HOLDS PAIRS, NOT COLUMNS";
constexpr const char* kMixedCase = "PAIRS.DAT holds pairs, not columns";

struct Reader {
  const char* name;
  void (*run)(ProgramSession&);
  std::string answers;  // up to the name of the file of pairs
  const char* refusal;  // nothing for a reader of pairs
  const char* readLine;  // shown once a reader of pairs has read the file
};

bool Shows(const std::vector<std::string>& rows, const std::string& line) {
  return std::find(rows.begin(), rows.end(), line) != rows.end();
}

TEST(PairedLayout, ReadersOfColumnsRefuseItAndReadersOfPairsReadIt) {
  const std::vector<Reader> readers = {
      {"anova", RunAnova, Answers({"y", "y", "PAIRS.DAT"}), kCapitals, nullptr},
      {"anovarep", RunAnovarep, Answers({"y", "y", "PAIRS.DAT"}), kCapitals, nullptr},
      {"ftest", RunFtest, Answers({"y", "y", "PAIRS.DAT"}), kCapitals, nullptr},
      {"ttest, one sample", RunTtest, Answers({"y", "1", "y", "PAIRS.DAT"}), kCapitals, nullptr},
      {"ttest, two samples", RunTtest, Answers({"y", "2", "y", "PAIRS.DAT"}), kCapitals, nullptr},
      {"datafix", RunDatafix, Answers({"y", "PAIRS.DAT"}), kMixedCase, nullptr},
      {"datadel", RunDatadel, Answers({"y", "PAIRS.DAT"}), kMixedCase, nullptr},
      {"datacomb", RunDatacomb, Answers({"y", "NEW.DAT", "PAIRS.DAT"}), kMixedCase, nullptr},
      {"datamerge", RunDatamerge, Answers({"y", "NEW.DAT", "1", "PAIRS.DAT"}), kMixedCase, nullptr},
      {"ttest, correlated samples", RunTtest, Answers({"y", "3", "y", "PAIRS.DAT"}), nullptr,
       "T-VALUE =    4.47214"},
      {"dataview", RunDataview, Answers({"y", "PAIRS.DAT"}), nullptr,
       "DATA FILE PAIRS.DAT, 5 PAIRS AND THEIR DIFFERENCES"},
  };
  for (const Reader& reader : readers) {
    testbench::ProgramBench bench;
    bench.drive.Write("PAIRS.DAT", kPairs);
    EXPECT_EQ(bench.Run(reader.run, reader.answers), testbench::kStillWaiting) << reader.name;
    const std::vector<std::string> rows = bench.WrittenRows();
    if (reader.refusal != nullptr) {
      EXPECT_TRUE(Shows(rows, reader.refusal)) << reader.name << ": " << testing::PrintToString(rows);
      // Refused like a name that does not open: nothing of the file on the paper either.
      EXPECT_EQ(bench.printer.paper.find("5.00000"), std::string::npos) << reader.name;
    } else {
      EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                             [&](const std::string& row) { return row.find(reader.readLine) != std::string::npos; }),
                rows.end())
          << reader.name << ": " << testing::PrintToString(rows);
      EXPECT_FALSE(Shows(rows, kCapitals)) << reader.name;
    }
    EXPECT_EQ(bench.drive.Names(), std::vector<std::string>{"PAIRS.DAT"}) << reader.name;
    EXPECT_EQ(bench.drive.Read("PAIRS.DAT"), kPairs) << reader.name;
  }
}

}  // namespace
}  // namespace korvo
