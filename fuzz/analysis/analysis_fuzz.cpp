// The analysis programs over arbitrary bytes as their data file: ftest, the three t tests,
// anova and anovarep each read it with a printout and run to their end, and so does dataview,
// paging through its view to the end. Whatever the file
// holds, a run ends normally or with the invalid-number report (a reader of columns refuses a
// file of pairs at its prompt instead), and nothing it shows or
// prints is garbage: every cell on the screen, whenever it is shown, is a printable
// character or a box character, every printer line is printable text, and no number is
// shown or printed as a NaN or an infinity.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "anova/anova/anova.h"
#include "anova/anovarep/anovarep.h"
#include "common/console/console.h"
#include "common/format/data_reader.h"
#include "common/datafile/datafile.h"
#include "common/system/ending.h"
#include "common/testing/memory_bytes.h"
#include "common/testing/program_bench.h"
#include "datatools/dataview/dataview.h"
#include "fuzz/data_file_input.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/shown_output.h"
#include "tests/ftest/ftest.h"
#include "tests/ttest/ttest.h"

namespace korvo {
namespace {

using fuzz::CheckedTerminal;
using fuzz::CheckPaper;
using fuzz::CheckScreen;
using fuzz::Require;

struct Analysis {
  const char* name;
  std::function<void(Session&)> program;
  std::string keys;  // up to the data file's name; "n" and Enter follow for what comes after
  bool readsPairs = false;  // the others refuse a file whose kind code is the paired layout's
  bool refusesFiles = false;  // a file it cannot show ends it as a refused file
};

const std::vector<Analysis>& Analyses() {
  static const std::vector<Analysis> analyses = {
      {"ftest", RunFtest, testbench::Answers({"y", "y", "SOURCE.DAT"})},
      {"ttest of one mean", RunTtest, testbench::Answers({"y", "1", "y", "SOURCE.DAT", "0"})},
      {"ttest of two samples", RunTtest, testbench::Answers({"y", "2", "y", "SOURCE.DAT"})},
      {"ttest of correlated samples", RunTtest, testbench::Answers({"y", "3", "y", "SOURCE.DAT"}), true},
      {"anova", RunAnova, testbench::Answers({"y", "y", "SOURCE.DAT"})},
      {"anovarep", RunAnovarep, testbench::Answers({"y", "y", "SOURCE.DAT"})},
      // An Enter for every page the view can take within the counts let through below.
      {"dataview", RunDataview, testbench::Answers({"y", "SOURCE.DAT"}) + std::string(20000, '\r'), true, true},
  };
  return analyses;
}

// A count above this makes a run read and echo that many items, at no greater risk and
// far more slowly (data_file_input.h).
constexpr real kMostFuzzedItems = 200;

testbench::TemporaryDrive& Drive() {
  static testbench::TemporaryDrive drive;
  return drive;
}

// A reader of columns refuses a file of pairs at its prompt, which then waits for another
// name.
bool RefusedAsPairs(const Analysis& analysis, std::string_view source) {
  if (analysis.readsPairs) return false;
  DataReader reader = testbench::ReaderOf(source, "SOURCE.DAT");
  try {
    return IsPairedKindCode(ReadDataValue(reader));
  } catch (const ProgramEnded&) {
    return false;
  }
}

void RunOver(const Analysis& analysis, const std::string& source) {
  CheckedTerminal keyboard(analysis.keys + testbench::Answers({"n", "n", "n"}));
  Console console(keyboard);
  testbench::FakePrinter printer;
  Session session{console, printer, Drive().root()};
  std::string report;
  const int exitCode = testbench::RunScripted(session, analysis.program, &report);
  CheckScreen(ScreenOf(console));
  if (RefusedAsPairs(analysis, source)) {
    Require(exitCode == testbench::kStillWaiting, "a file of pairs is refused at the prompt");
  } else {
    const bool refused = analysis.refusesFiles && exitCode == ExitCodeOf(Failure::FileRefused);
    Require(exitCode == 0 || exitCode == ExitCodeOf(Failure::InvalidNumber) || refused,
            "a run over any file ends normally, with the invalid-number report or as a refused file");
  }
  CheckPaper(printer.paper);
  Require(Drive().Read("SOURCE.DAT") == source, "the data file stays as it was");
}

}  // namespace
}  // namespace korvo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvo;
  const std::string source(reinterpret_cast<const char*>(data), size);
  if (fuzz::PromisesManyItems(source, kMostFuzzedItems)) return -1;
  Drive().Write("SOURCE.DAT", source);
  for (const Analysis& analysis : Analyses()) RunOver(analysis, source);
  return 0;
}
