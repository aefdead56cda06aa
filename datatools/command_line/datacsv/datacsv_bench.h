#pragma once
// What the tests of datacsv share: datacsv run on a drive of its own, the files it reads
// and writes, and a table of refusals that must leave everything as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <span>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/format/data_reader.h"
#include "common/numbers/numbers.h"
#include "common/testing/memory_bytes.h"
#include "common/testing/temporary_drive.h"

namespace korvo::testbench {

using Arguments = std::vector<std::string>;
using Names = std::vector<std::string>;

// The path of a fixture file, written as the tool named in it writes by default.
std::string Fixture(const std::string& name);

std::string ReadFile(const std::filesystem::path& path);

// datacsv on a drive, its standard output and error kept.
struct Datacsv {
  explicit Datacsv(const std::filesystem::path& drive) : drive(drive) {}
  int Run(const Arguments& arguments, const std::string& input = "");

  std::filesystem::path drive;
  std::string out;
  std::string errors;
};

struct DatacsvTest : ::testing::Test {
  TemporaryDrive drive;
  Datacsv datacsv{drive.root()};

  int Run(const Arguments& arguments, const std::string& input = "") { return datacsv.Run(arguments, input); }

  // A CSV file beside the data directory; its path, as the messages name it.
  std::string Csv(std::string_view bytes, const std::string& name = "in.csv") const;
};

// In the arguments and the message "@" stands for the CSV file's path and "%" for the data
// directory's.
struct Refusal {
  const char* what;
  Arguments arguments;
  std::string csv;
  int exitCode;
  std::string message;  // the first line on standard error, after "datacsv: "
};

// Each refusal writes nothing: the data directory stays as it was (no file, no temporary
// file), nothing is added beside it, and nothing goes to standard output.
void ExpectRefusals(const std::vector<Refusal>& refusals,
                    const std::function<void(TemporaryDrive&)>& setUp = [](TemporaryDrive&) {});

std::string FirstLine(const std::string& text);

// A CSV line of `cells` copies of a cell; `rows` copies of a line.
std::string Row(int cells, const std::string& cell);
std::string Rows(int rows, const std::string& row);

}  // namespace korvo::testbench
