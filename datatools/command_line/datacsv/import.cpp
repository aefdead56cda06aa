/*
 * Turns a CSV file or standard input into a data file and reports what became of it. The table is
 * read completely before anything on the drive is touched, so a CSV that is refused leaves neither
 * a directory nor a file. The values then go to a new file that is put in place once complete, and
 * the summary is printed last, when the file is there.
 */
#include "datatools/command_line/datacsv/import.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

#include "common/format/data_source.h"
#include "common/format/layout.h"
#include "common/format/names.h"
#include "common/format/new_data_file.h"
#include "common/format/new_file.h"
#include "common/system/ending.h"
#include "datatools/command_line/datacsv/cells.h"
#include "datatools/command_line/datacsv/data_directory.h"
#include "datatools/command_line/datacsv/table.h"

namespace korvo::datacsv {
namespace {

namespace fs = std::filesystem;

// The CSV file open for reading while the table is read from it.
struct CsvFile {
  // A copy would close the same descriptor a second time.
  CsvFile(const CsvFile&) = delete;
  CsvFile& operator=(const CsvFile&) = delete;
  explicit CsvFile(const std::string& fileName) : descriptor(open(fileName.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC)) {
    // Throwing here keeps the destructor from running, so close is not called on a negative
    // descriptor.
    if (descriptor < 0) EndByFileFailure("reading", fileName, errno);
    bytes = BytesOfDescriptor(descriptor, fileName);
  }
  ~CsvFile() { close(descriptor); }

  int descriptor;
  std::unique_ptr<ByteSource> bytes;
};

Table ReadCsv(const Command& command, ByteSource& standardInput, const std::string& shownName) {
  const std::string& fileName = command.operands[0];
  if (fileName == "-") return ReadTable(standardInput, command, shownName);
  CsvFile file(fileName);
  return ReadTable(*file.bytes, command, shownName);
}

// All the counts come before the first value: columns of 5 and 4 items give the counts 5 and 4,
// then five values, then four. The cast needs columns of at most 32767 items.
void WriteColumnLayout(NewDataFile& file, const Table& table) {
  DataLayout layout;
  for (const Column& column : table.columns) layout.counts.push_back(static_cast<std::int16_t>(column.values.size()));
  WriteDataLayout(file, layout);
  for (const Column& column : table.columns) {
    for (real value : column.values) WriteDataValue(file, value);
  }
}

// Needs a table of two columns of equal length, since y is indexed by the size of x. The count is
// of pairs, so one pair 5, 3 has the count 1 and two values.
void WritePairedLayout(NewDataFile& file, const Table& table) {
  const std::vector<real>& x = table.columns[0].values;
  const std::vector<real>& y = table.columns[1].values;
  WriteDataLayout(file, DataLayout{.paired = true, .counts = {static_cast<std::int16_t>(x.size())}});
  for (std::size_t i = 0; i < x.size(); ++i) {
    WriteDataValue(file, x[i]);
    WriteDataValue(file, y[i]);
  }
}

std::string Counted(std::size_t count, const std::string& one, const std::string& many) {
  return FormatInteger(static_cast<long>(count)) + " " + (count == 1 ? one : many);
}

// A line number of 0 means that there was no such line. What the dropped count counts depends on
// the command: pairs, rows of the long form, or single missing values.
std::string WhatWasLeftOut(const Table& table, const Command& command) {
  std::string said = table.labelsLine != 0 ? "; line " + FormatInteger(table.labelsLine) + " taken as labels"
                                           : "; no labels: line 1 read as values";
  if (table.indexNameLine != 0) said += "; line " + FormatInteger(table.indexNameLine) + " naming the row names left out";
  if (table.rowNames) said += "; the row names of column 1 left out";
  if (table.dropped == 0) return said;
  if (command.pairs) return said + "; " + Counted(table.dropped, "pair", "pairs") + " with a missing value left out";
  if (!command.longValue.empty()) {
    said += "; " + Counted(table.dropped, "row", "rows") + " with a missing value left out";
    return said + (command.subject.empty() ? "" : ", and their subjects");
  }
  return said + "; " + Counted(table.dropped, "missing value", "missing values") + " left out";
}

// Which column of the data file each group or labelled column became, so that a column
// kept that was meant to be left out (an index) shows.
std::string ColumnList(const Table& table, const Command& command) {
  // Pairs have fixed roles and need no list. The long form is listed even without a label line,
  // while plain columns are listed only when a line gave them labels.
  if (command.pairs || (command.longValue.empty() && table.labelsLine == 0)) return "";
  std::string list;
  for (std::size_t c = 0; c < table.columns.size(); ++c) {
    const Column& column = table.columns[c];
    list += "  column " + FormatInteger(static_cast<long>(c) + 1) + ": " + Shown(column.label) + ", " +
            Counted(column.values.size(), "item", "items") + "\n";
  }
  return list;
}

std::string Summary(const std::string& name, const Table& table, const Command& command) {
  std::string summary = name + ": ";
  if (command.pairs) {
    summary += Counted(table.columns[0].values.size(), "pair", "pairs");
  } else {
    summary += Counted(table.columns.size(), "column", "columns") + ", " +
               Counted(table.values, "value", "values");
  }
  if (table.subjects != 0) summary += ", ordered by " + Counted(table.subjects, "subject", "subjects");
  return summary + WhatWasLeftOut(table, command) + "\n" + ColumnList(table, command);
}

}  // namespace

void Import(const Command& command, const fs::path& drive, ByteSource& standardInput, std::ostream& out) {
  const std::string& fileName = command.operands[0];
  const std::string& name = command.operands[1];
  // A refusal that needs no input comes before a slow input is read.
  NewDataFileNamed(DataDirectory(drive), name, command.force);
  const std::string shownName = fileName == "-" ? "standard input" : fileName;
  const Table table = ReadCsv(command, standardInput, shownName);
  // The directory is made only now, after the table was read without a refusal.
  const fs::path directory = MakeDataDirectory(drive, out);
  // The name is looked up again, because the directory may be new or may have changed while the
  // input was read.
  const NewFileName target = NewDataFileNamed(directory, name, command.force);
  NewDataFile file = StartNewDataFile(target.path, name);
  if (command.pairs) {
    WritePairedLayout(file, table);
  } else {
    WriteColumnLayout(file, table);
  }
  // Without --force, a file that appeared under this name since the lookup is kept and the import
  // refused.
  if (!PutNewFileInPlace(file.output, command.force ? Replacing::Allowed : Replacing::Never)) {
    RefuseExisting(directory, name, name);
  }
  out << Summary(name, table, command);
}

}  // namespace korvo::datacsv
