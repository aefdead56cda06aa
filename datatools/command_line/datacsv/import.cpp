#include "datatools/command_line/datacsv/import.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>
#include <iterator>
#include <ostream>
#include <string>

#include "common/datafile/datafile.h"
#include "common/ending/ending.h"
#include "datatools/command_line/datacsv/data_directory.h"
#include "datatools/command_line/datacsv/table.h"
#include "datatools/command_line/datacsv/whole_file.h"

namespace korvo::datacsv {
namespace {

namespace fs = std::filesystem;

constexpr real kPairedKindCode = 2;

std::string ReadCsvText(const std::string& fileName, std::istream& in) {
  if (fileName == "-") {
    std::string text(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) EndProgram(Failure::FileOperation, "reading standard input");
    return text;
  }
  const int descriptor = open(fileName.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) EndProgram(Failure::FileOperation, "reading " + fileName + ": " + std::strerror(errno));
  std::string text;
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t count = read(descriptor, chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      const std::string reason = std::strerror(errno);
      close(descriptor);
      EndProgram(Failure::FileOperation, "reading " + fileName + ": " + reason);
    }
    if (count == 0) break;
    text.append(chunk, static_cast<std::size_t>(count));
  }
  close(descriptor);
  return text;
}

void AppendValue(WholeFile& file, real value) { AppendToWholeFile(file, DataForm(value) + "\r\n"); }

void WriteColumnLayout(WholeFile& file, const Table& table) {
  const int columns = static_cast<int>(table.columns.size());
  AppendValue(file, KindCodeFor(columns));
  AppendValue(file, columns);
  for (const Column& column : table.columns) AppendValue(file, static_cast<real>(column.values.size()));
  for (const Column& column : table.columns) {
    for (real value : column.values) AppendValue(file, value);
  }
}

void WritePairedLayout(WholeFile& file, const Table& table) {
  const std::vector<real>& x = table.columns[0].values;
  const std::vector<real>& y = table.columns[1].values;
  AppendValue(file, kPairedKindCode);
  AppendValue(file, static_cast<real>(x.size()));
  for (std::size_t i = 0; i < x.size(); ++i) {
    AppendValue(file, x[i]);
    AppendValue(file, y[i]);
  }
}

std::string Summary(const std::string& name, const Table& table, bool pairs) {
  std::string summary = name + ": ";
  if (pairs) {
    summary += FormatInteger(static_cast<long>(table.columns[0].values.size())) + " pairs";
  } else {
    const long columns = static_cast<long>(table.columns.size());
    summary += FormatInteger(columns) + (columns == 1 ? " column, " : " columns, ") +
               FormatInteger(static_cast<long>(table.values)) + (table.values == 1 ? " value" : " values");
  }
  if (table.labelsLine != 0) summary += "; the labels on line " + FormatInteger(table.labelsLine) + " left out";
  return summary + "\n";
}

}  // namespace

void Import(const Command& command, const fs::path& drive, std::istream& in, std::ostream& out) {
  const std::string& fileName = command.operands[0];
  const std::string& name = command.operands[1];
  const fs::path directory = ExistingDataDirectory(drive);
  const NewFileName target = NewDataFileNamed(directory, name, command.force);
  const std::string shownName = fileName == "-" ? "standard input" : fileName;
  const Table table = ReadTable(ReadCsvText(fileName, in), command, shownName);
  if (command.pairs) CheckPairs(table, shownName);
  WholeFile file;
  StartWholeFile(file, target.path, name);
  if (command.pairs) {
    WritePairedLayout(file, table);
  } else {
    WriteColumnLayout(file, table);
  }
  CommitWholeFile(file);
  out << Summary(name, table, command.pairs);
}

}  // namespace korvo::datacsv
