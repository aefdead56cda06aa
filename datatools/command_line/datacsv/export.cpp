#include "datatools/command_line/datacsv/export.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/datafile/datafile.h"
#include "common/ending/ending.h"
#include "datatools/column_header.h"
#include "datatools/command_line/datacsv/csv.h"
#include "datatools/command_line/datacsv/data_directory.h"
#include "datatools/command_line/datacsv/manual.h"
#include "datatools/command_line/datacsv/whole_file.h"

namespace korvo::datacsv {
namespace {

namespace fs = std::filesystem;

constexpr real kPairedKindCode = 2;

using Columns = std::vector<std::vector<real>>;

std::vector<real> ReadValues(DataFile& file, int count) {
  std::vector<real> values;
  values.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) values.push_back(ReadDataValue(file));
  return values;
}

// The kind code 2 is the one the column layout never has: such a file read as columns
// would turn its number of pairs into a number of columns.
Columns ReadColumnLayout(DataFile& file) {
  if (std::round(ReadDataValue(file)) == kPairedKindCode) {
    Stop(kUnconvertible, NameOf(file) + " has the kind code 2 of the paired layout: give --pairs");
  }
  const int count = ReadDataCount(file);
  if (count > kColumnLimit) {
    Stop(kUnconvertible, NameOf(file) + " has " + FormatInteger(count) + " columns, more than " +
                             FormatInteger(kColumnLimit));
  }
  std::vector<int> counts;
  for (int i = 0; i < count; ++i) counts.push_back(ReadDataCount(file));
  Columns columns;
  for (int items : counts) columns.push_back(ReadValues(file, items));
  return columns;
}

Columns ReadPairedLayout(DataFile& file) {
  ReadDataValue(file);  // the code, which no reader examines
  const std::vector<real> values = ReadValues(file, 2 * ReadDataCount(file));
  Columns columns(2);
  for (std::size_t i = 0; i < values.size(); ++i) columns[i % 2].push_back(values[i]);
  return columns;
}

Columns ReadDataColumns(const fs::path& drive, const std::string& name, bool pairs) {
  DataFile file = OpenDataFileOnDrive(drive, name);
  Columns columns = pairs ? ReadPairedLayout(file) : ReadColumnLayout(file);
  CloseDataFile(file);
  return columns;
}

// std::to_chars without a format is the shortest text that reads back to the same double.
std::string Shortest(real value, bool decimalComma) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  std::string shortest(text, result.ptr);
  if (decimalComma) std::replace(shortest.begin(), shortest.end(), '.', ',');
  return shortest;
}

void WriteRows(const Columns& columns, const Command& command, const std::function<void(std::string_view)>& write) {
  const char separator = command.separator != 0 ? command.separator : command.decimalComma ? ';' : ',';
  std::size_t rows = 0;
  for (const auto& column : columns) rows = std::max(rows, column.size());
  std::vector<std::string> cells(columns.size());
  for (std::size_t row = 0; row < rows; ++row) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      cells[c] = row < columns[c].size() ? Shortest(columns[c][row], command.decimalComma) : "";
    }
    write(csv::WriteRecord(cells, separator));
  }
}

}  // namespace

void Export(const Command& command, const fs::path& drive, std::ostream& out) {
  const std::string& name = command.operands[0];
  if (!IsStandardOutput(command)) {
    std::error_code error;
    const std::string& fileName = command.operands[1];
    if (fs::exists(fs::symlink_status(fileName, error)) && !command.force) {
      Stop(kExists, fileName + " already exists: give --force to replace it");
    }
  }
  const Columns columns = ReadDataColumns(drive, name, command.pairs);
  if (IsStandardOutput(command)) {
    WriteRows(columns, command, [&](std::string_view line) { out << line; });
    if (!out.flush()) EndProgram(Failure::FileOperation, "writing standard output");
    return;
  }
  WholeFile file;
  StartWholeFile(file, command.operands[1], command.operands[1]);
  WriteRows(columns, command, [&](std::string_view line) { AppendToWholeFile(file, line); });
  CommitWholeFile(file);
}

}  // namespace korvo::datacsv
