// The whole run of datafix and of datadel, with nothing to correct or delete, over arbitrary
// bytes as the source: the new file is again a file in the data form whose counts match its
// values, and it holds what the source holds; or the program ends with its error report,
// the new file as far as it was written (or removed, for a refused source), and the source
// byte for byte as it was. The two programs make the same new file.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/format/data_reader.h"
#include "common/datafile/datafile.h"
#include "common/system/ending.h"
#include "common/testing/memory_bytes.h"
#include "common/testing/program_bench.h"
#include "datatools/column_header.h"
#include "datatools/datadel/datadel.h"
#include "datatools/datafix/datafix.h"
#include "fuzz/fuzz_check.h"

namespace korvo {
namespace {

using fuzz::Require;

// Sources promising more values than this are left out: the run would copy them all (a
// missing value reads as 0), at no greater risk and far more slowly.
constexpr std::int64_t kMostValues = 5000;

std::int16_t Rounded(real value) { return static_cast<std::int16_t>(std::round(value)); }

// A source's new file, read by the rules of the data reader: the kind code and the number of
// columns as read, the counts rounded, then the values; as far as it gets when the reading
// fails, with the failure's exit code. A source of too many columns is the refusal.
struct Expected {
  std::string file;
  int exitCode = 0;
  std::int64_t values = 0;
};

Expected ExpectedNewFile(std::string_view source) {
  Expected expected;
  DataReader reader = testbench::ReaderOf(source, "SOURCE.DAT");
  auto put = [&](real value) { expected.file += DataForm(value) + "\r\n"; };
  try {
    const real kindCode = ReadDataValue(reader);
    // A file of pairs is refused at the source prompt, which then waits for another name.
    if (IsPairedKindCode(kindCode)) return {"", testbench::kStillWaiting, 0};
    put(kindCode);
    // The number of columns is copied as read.
    const real columns = ReadDataValue(reader);
    const real rounded = std::round(columns);
    if (rounded < INT16_MIN || rounded > INT16_MAX) {
      expected.exitCode = ExitCodeOf(Failure::InvalidNumber);
      return expected;
    }
    put(columns);
    if (rounded > kColumnLimit) return {"", ExitCodeOf(Failure::SourceRefused), 0};
    std::vector<std::int16_t> counts;
    for (int column = 0; column < rounded; ++column) {
      counts.push_back(ReadDataCount(reader));
      put(counts.back());
    }
    for (std::int16_t items : counts) {
      for (int item = 0; item < items; ++item, ++expected.values) put(ReadDataValue(reader));
    }
  } catch (const ProgramEnded& ended) {
    expected.exitCode = ended.exitCode;
  }
  return expected;
}

// The most values a run over the source would copy.
std::int64_t ValuesPromised(std::string_view source) {
  DataReader reader = testbench::ReaderOf(source, "SOURCE.DAT");
  try {
    ReadDataValue(reader);
    const std::int16_t columns = ReadDataCount(reader);
    if (columns > kColumnLimit) return 0;
    std::int64_t values = 0;
    for (int column = 0; column < columns; ++column) values += std::max<std::int16_t>(ReadDataCount(reader), 0);
    return values;
  } catch (const ProgramEnded&) {
    return 0;
  }
}

// " d.ddddddddddE+dd" or with "-" first, then CR LF.
bool IsDataFormLine(std::string_view line) {
  constexpr std::string_view kShape = "sd.ddddddddddEsdd\r\n";
  if (line.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const char c = line[i];
    const bool fits = kShape[i] == 'd'   ? c >= '0' && c <= '9'
                      : kShape[i] == 's' ? (i == 0 ? c == ' ' || c == '-' : c == '+' || c == '-')
                                         : c == kShape[i];
    if (!fits) return false;
  }
  return true;
}

// Every line in the data form; the number of columns, rounded, gives the counts that follow
// it, and the values that follow them are as many as the counts (a count below 0 holds none).
void CheckIsDataFile(std::string_view file) {
  std::vector<real> values;
  for (std::size_t at = 0; at < file.size(); at += 19) {
    const std::string_view line = file.substr(at, 19);
    Require(IsDataFormLine(line), "every line of the new file is a value in the data form");
    values.push_back(*ParseReal(line.substr(0, 17)));
  }
  Require(values.size() >= 2, "the new file holds a kind code and a number of columns");
  const std::int16_t columns = Rounded(values[1]);
  const std::size_t counted = 2 + static_cast<std::size_t>(std::max<std::int16_t>(columns, 0));
  Require(values.size() >= counted, "the new file holds a count for every column");
  std::size_t items = 0;
  for (std::size_t column = 2; column < counted; ++column) {
    Require(values[column] == Rounded(values[column]), "a count in the new file is a whole number");
    items += static_cast<std::size_t>(std::max<std::int16_t>(Rounded(values[column]), 0));
  }
  Require(values.size() == counted + items, "the new file's counts match its values");
}

testbench::TemporaryDrive& Drive() {
  static testbench::TemporaryDrive drive;
  return drive;
}

// The run's new file, or nullopt when it was removed.
std::optional<std::string> RunWithNothingToEdit(const std::function<void(ProgramSession&)>& program,
                                                 const std::string& source, const Expected& expected) {
  testbench::TemporaryDrive& drive = Drive();
  std::filesystem::remove(drive.DataDirectory() / "NEW.DAT");
  drive.Write("SOURCE.DAT", source);
  std::string keys = testbench::Answers({"n", "SOURCE.DAT", "NEW.DAT"});
  for (int column = 0; column < kColumnLimit; ++column) keys += "0\r";
  testbench::ScriptedTerminal keyboard(keys);
  Console console(keyboard);
  testbench::FakePrinter printer;
  ProgramSession session{{console, printer}, DefaultSettingsOn(drive.root())};
  std::string report;
  const int exitCode = testbench::RunScripted(session, program, &report);
  Require(exitCode == expected.exitCode, "the run ends as the reading of its source does");
  Require(drive.Read("SOURCE.DAT") == source, "the source stays byte for byte as it was");
  if (exitCode == 0) {
    Require(report.empty(), "a run that ends normally reports nothing");
  } else if (exitCode != testbench::kStillWaiting) {
    Require(report.rfind(exitCode == ExitCodeOf(Failure::InvalidNumber) ? ReportOf(Failure::InvalidNumber)
                                                                        : ReportOf(Failure::SourceRefused),
                         0) == 0,
            "a run that fails ends with the report of its failure");
  }
  if (!drive.Exists("NEW.DAT")) return std::nullopt;
  return drive.Read("NEW.DAT");
}

}  // namespace
}  // namespace korvo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvo;
  const std::string source(reinterpret_cast<const char*>(data), size);
  if (ValuesPromised(source) > kMostValues) return -1;
  const Expected expected = ExpectedNewFile(source);
  const auto fixed = RunWithNothingToEdit(RunDatafix, source, expected);
  const auto trimmed = RunWithNothingToEdit(RunDatadel, source, expected);
  Require(fixed == trimmed, "datafix and datadel make the same new file when nothing is edited");
  if (expected.exitCode != 0) {
    Require(!fixed, "a run that fails leaves no new file");
    return 0;
  }
  Require(fixed.has_value(), "the new file is there");
  Require(*fixed == expected.file, "the new file holds the source's values");
  CheckIsDataFile(*fixed);
  return 0;
}
