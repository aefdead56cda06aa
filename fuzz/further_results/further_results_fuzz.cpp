// The further results of the analyses over arbitrary bytes: the first byte sets the
// confidence level (above 50 and below 100), the second how many pages are seen before Q
// skips the rest and, by its lowest bit, whether the dialogue is a transcript; the rest is
// the data file that ftest, the three t tests, anova and anovarep read with a printout and
// KORVO_RESULTS=full. Whatever the file holds, a run ends as it would without them, nothing
// shown or printed is garbage, the printed heading names the level, and every printed
// further line is "LABEL = value" in capitals with figures of at least six significant
// digits (a count or whole degrees of freedom as its digits), an interval "LOW TO HIGH", a
// line saying why a figure has no value, or a report line.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "anova/anova/anova.h"
#include "anova/anovarep/anovarep.h"
#include "common/console/console.h"
#include "common/format/data_reader.h"
#include "common/system/ending.h"
#include "common/report/further_results.h"
#include "common/testing/memory_bytes.h"
#include "common/testing/program_bench.h"
#include "common/testing/shown_figures.h"
#include "fuzz/data_file_input.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/shown_output.h"
#include "tests/ftest/ftest.h"
#include "tests/ttest/ttest.h"

namespace korvo {
namespace {

using fuzz::Require;

struct Analysis {
  std::function<void(ProgramSession&)> program;
  std::string keys;  // up to the data file's name
};

const std::vector<Analysis>& Analyses() {
  static const std::vector<Analysis> analyses = {
      {RunFtest, testbench::Answers({"y", "y", "SOURCE.DAT"})},
      {RunTtest, testbench::Answers({"y", "1", "y", "SOURCE.DAT", "0"})},
      {RunTtest, testbench::Answers({"y", "2", "y", "SOURCE.DAT"})},
      {RunTtest, testbench::Answers({"y", "3", "y", "SOURCE.DAT"})},
      {RunAnova, testbench::Answers({"y", "y", "SOURCE.DAT"})},
      {RunAnovarep, testbench::Answers({"y", "y", "SOURCE.DAT"})},
  };
  return analyses;
}

// Fewer than the analysis target lets through: the pairs of the groups grow as their square.
constexpr real kMostItems = 60;

testbench::TemporaryDrive& Drive() {
  static testbench::TemporaryDrive drive;
  return drive;
}

bool IsNumber(std::string_view text) {
  if (text.empty()) return false;
  const std::string copy(text);
  char* end = nullptr;
  std::strtod(copy.c_str(), &end);
  return end == copy.c_str() + copy.size();
}

// The digits from the first that is not 0, in a fixed or an E form.
int SignificantDigits(std::string_view figure) {
  const std::string_view mantissa = figure.substr(0, figure.find('E'));
  int digits = 0;
  bool started = false;
  for (char c : mantissa) {
    if (!std::isdigit(static_cast<unsigned char>(c))) continue;
    started = started || c != '0';
    if (started) ++digits;
  }
  return digits;
}

bool IsFigure(std::string_view value) {
  // A tail below the range of a real is shown as below the smallest real held.
  if (value.starts_with("BELOW ")) value.remove_prefix(6);
  if (!IsNumber(value)) return false;
  const bool whole = value.find_first_of(".E") == std::string_view::npos;
  const bool zero = value.substr(0, value.find('E')).find_first_not_of("-0.") == std::string_view::npos;
  return whole || zero || SignificantDigits(value) >= 6;
}

bool IsLabel(std::string_view label) {
  if (label.empty()) return false;
  for (char c : label) {
    if (std::islower(static_cast<unsigned char>(c)) || c < 32 || c >= 127) return false;
  }
  return true;
}

void CheckFurtherLine(std::string_view line) {
  const auto require = [line](bool holds, const char* property) {
    if (!holds) std::fprintf(stderr, "printed: %.*s\n", static_cast<int>(line.size()), line.data());
    Require(holds, property);
  };
  if (line.starts_with("REPORT LINE = ") || line.starts_with("REPORT LINE: NO VALUE, ")) return;
  if (const std::size_t why = line.find(": NO VALUE, "); why != std::string_view::npos) {
    require(IsLabel(line.substr(0, why)), "a figure without a value is named in capitals");
    return;
  }
  const std::size_t equals = line.find(" = ");
  require(equals != std::string_view::npos, "a further line is LABEL = value");
  require(IsLabel(line.substr(0, equals)), "a label is in capitals");
  const std::string_view value = line.substr(equals + 3);
  const std::size_t to = value.find(" TO ");
  if (to == std::string_view::npos) {
    require(IsFigure(value), "a figure has six significant digits");
  } else {
    require(IsFigure(value.substr(0, to)) && IsFigure(value.substr(to + 4)), "an interval is two figures");
  }
}

void CheckFurtherPaper(std::string_view paper, real confidence) {
  const std::string heading = FurtherResultsHeading(confidence) + "\r\n";
  const std::size_t start = paper.find(heading);
  if (start == std::string_view::npos) return;
  Require(paper.find(heading, start + 1) == std::string_view::npos, "the further results are printed once");
  for (std::size_t at = start + heading.size(); at < paper.size();) {
    const std::size_t end = paper.find("\r\n", at);
    CheckFurtherLine(paper.substr(at, end - at));
    at = end + 2;
  }
}

void RunOver(const Analysis& analysis, real confidence, int pagesSeen, bool transcript) {
  // Enter or Space for the pages seen, Q for the rest; then no other run, and the closing wait.
  std::string keys = analysis.keys;
  for (int page = 0; page < pagesSeen; ++page) keys += page % 2 == 0 ? '\r' : ' ';
  keys += "q" + testbench::Answers({"n", "n", "n"});
  fuzz::CheckedTerminal keyboard(keys);
  testbench::RecordedTranscript text;
  Console console(keyboard, transcript ? &text : nullptr);
  testbench::FakePrinter printer;
  ProgramSession session{{console, printer}, DefaultSettingsOn(Drive().root())};
  session.settings.furtherResults = true;
  session.settings.confidencePercent = confidence;
  std::string report;
  const int exitCode = testbench::RunScripted(session, analysis.program, &report);
  fuzz::CheckScreen(ScreenOf(console));
  Require(exitCode == 0 || exitCode == ExitCodeOf(Failure::InvalidNumber) || exitCode == testbench::kStillWaiting,
          "a run ends normally, with the invalid-number report, or waits at a prompt that refused the file");
  fuzz::CheckPaper(printer.paper);
  CheckFurtherPaper(printer.paper, confidence);
}

}  // namespace
}  // namespace korvo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvo;
  if (size < 2) return -1;
  const real confidence = 50 + (data[0] + 1) * (49.9 / 256);
  const int pagesSeen = data[1] >> 1;
  const bool transcript = (data[1] & 1) != 0;
  const std::string source(reinterpret_cast<const char*>(data + 2), size - 2);
  if (fuzz::PromisesManyItems(source, kMostItems)) return -1;
  Drive().Write("SOURCE.DAT", source);
  for (const Analysis& analysis : Analyses()) RunOver(analysis, confidence, pagesSeen, transcript);
  return 0;
}
