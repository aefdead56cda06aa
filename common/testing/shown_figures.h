#pragma once
// What a program shows of its further results, as a transcript records them, and the test
// that a figure shown is the reference figure rounded to the digits shown.

#include <map>
#include <string>
#include <vector>

#include "common/console/console.h"
#include "common/numbers/numbers.h"
#include "common/testing/program_bench.h"

namespace korvo::testbench {


// The text of the dialogue as a transcript is told it, line by line.
struct RecordedTranscript final : ConsoleTextSink {
  void Put(char32_t character) override;
  void LineFeed() override { text += '\n'; }
  void LeaveLine() override {}
  std::string text;
};

// A program on the test bench with the further results on at 95 %, its dialogue recorded
// as a transcript, so that the lines follow the described results without a page wait.
struct FurtherResultsBench : ProgramBench {
  FurtherResultsBench();
  RecordedTranscript transcript;
};

// A value as it is typed at a prompt: every digit a short decimal has.
std::string TypedValue(real value);
// A sample typed at the prompts of the two-sample tests: its size, then its items.
std::string TypedSample(const std::vector<real>& items);

// A data file of the columns as the programs read it: the kind code of their number, the
// counts, then the items column after column, each as TypedValue writes it.
std::string DataFileOfColumns(const std::vector<std::vector<real>>& columns);

// The "LABEL = value" lines of a text by label, the value without its leading blanks; an interval "LABEL = LOW TO HIGH" as
// "LABEL FROM" and "LABEL TO". A label shown twice keeps its first value.
std::map<std::string, std::string> ShownFigures(const std::string& text);

// The reference rounded to the digits the shown figure has: its decimals in fixed form, its
// significant digits in E notation.
std::string RoundedAsShown(real reference, const std::string& shown);

}  // namespace korvo::testbench
