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
#include "fuzz/fuzz_check.h"
#include "tests/ftest/ftest.h"
#include "tests/ttest/ttest.h"

namespace korvo {
namespace {

using fuzz::Require;

bool IsBoxCharacter(char32_t c) { return c >= U'\u2500' && c <= U'\u257F'; }
bool IsLetter(char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

char Lower(char c) { return static_cast<char>(c | 0x20); }

// "nan" or "inf" as a word of its own, in any case, as printf would write them.
bool ShowsANonNumber(std::string_view text) {
  for (std::size_t at = 0; at + 3 <= text.size(); ++at) {
    const char a = Lower(text[at]);
    const char b = Lower(text[at + 1]);
    const char c = Lower(text[at + 2]);
    if (!((a == 'n' && b == 'a' && c == 'n') || (a == 'i' && b == 'n' && c == 'f'))) continue;
    const bool wordStarts = at == 0 || !IsLetter(text[at - 1]);
    const bool wordEnds = at + 3 == text.size() || !IsLetter(text[at + 3]);
    if (wordStarts && wordEnds) return true;
  }
  return false;
}

// Every cell of the screen a printable or a box character, and no NaN or infinity on it.
void CheckScreen(const Screen& screen) {
  for (int row = 1; row <= kScreenRows; ++row) {
    char text[kScreenColumns];
    for (int column = 1; column <= kScreenColumns; ++column) {
      const char32_t c = screen.At(column, row).character;
      Require((c >= 32 && c < 127) || IsBoxCharacter(c), "every cell shows a printable or a box character");
      text[column - 1] = c < 127 ? static_cast<char>(c) : '#';
    }
    const std::string_view shown(text, kScreenColumns);
    if (ShowsANonNumber(shown)) std::fprintf(stderr, "shown: %.*s\n", kScreenColumns, text);
    Require(!ShowsANonNumber(shown), "no number is shown as a NaN or an infinity");
  }
}

// The keys of the script; the screen is checked whenever the program waits for a line (the
// printer gets every line of a run that prints, the screen only keeps the last ones).
class CheckedTerminal final : public ConsoleBackEnd {
 public:
  explicit CheckedTerminal(std::string keys) : keys_(std::move(keys)) {}

  void Show(const Screen& screen) override {
    if (atLineStart_) CheckScreen(screen);
  }
  Key ReadKey() override {
    if (next_ >= keys_.size()) throw testbench::ScriptExhausted();
    const char c = keys_[next_++];
    atLineStart_ = c == '\r';
    return c == '\r' ? Key{Key::Enter, 0} : Key{Key::Character, static_cast<unsigned char>(c)};
  }
  void Beep() override {}
  bool TakeBreak() override { return false; }
  void DiscardKeys() override { next_ = keys_.size(); }

 private:
  std::string keys_;
  std::size_t next_ = 0;
  bool atLineStart_ = true;
};

void CheckPaper(std::string_view paper) {
  for (std::size_t at = 0; at < paper.size();) {
    const std::size_t end = paper.find("\r\n", at);
    Require(end != std::string_view::npos, "every printer line ends in CR LF");
    const std::string_view line = paper.substr(at, end - at);
    for (char c : line) Require(c >= 32 && c < 127, "every printer line is printable text");
    if (ShowsANonNumber(line)) std::fprintf(stderr, "printed: %.*s\n", static_cast<int>(line.size()), line.data());
    Require(!ShowsANonNumber(line), "no number is printed as a NaN or an infinity");
    at = end + 2;
  }
}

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

// Every count a program reads stands among a file's first values; a count above this makes a
// run read and echo that many items (a missing one reads as 0), at no greater risk and far
// more slowly, so such files are left out. A value too large for a count is kept, as the
// reading refuses it at once.
constexpr int kLeadingValues = 12;
constexpr real kMostItems = 200;

bool PromisesManyItems(std::string_view source) {
  DataReader reader = testbench::ReaderOf(source, "SOURCE.DAT");
  try {
    for (int value = 0; value < kLeadingValues; ++value) {
      const real count = std::fabs(std::round(ReadDataValue(reader)));
      if (count > kMostItems && count <= INT16_MAX) return true;
    }
  } catch (const ProgramEnded&) {
  }
  return false;
}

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
  if (PromisesManyItems(source)) return -1;
  Drive().Write("SOURCE.DAT", source);
  for (const Analysis& analysis : Analyses()) RunOver(analysis, source);
  return 0;
}
