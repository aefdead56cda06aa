#include "datatools/command_line/datacsv/table.h"

#include "datatools/column_header.h"
#include "datatools/command_line/datacsv/cells.h"
#include "datatools/command_line/datacsv/csv.h"
#include "datatools/command_line/datacsv/manual.h"

namespace korvo::datacsv {
namespace {

bool IsLabels(const csv::Record& record, bool decimalComma) {
  bool label = false;
  for (const std::string& cell : record.cells) {
    const CellKind kind = Classify(cell, decimalComma).kind;
    if (kind == CellKind::Empty) continue;
    if (kind != CellKind::Text) return false;
    label = true;
  }
  return label;
}

std::size_t UsedCells(const csv::Record& record) {
  std::size_t used = record.cells.size();
  while (used > 0 && record.cells[used - 1].empty()) --used;
  return used;
}

// Columns up to the record's last cell that is not empty, each ended on `endLine` (0: going
// on).
void AddColumns(Table& table, const csv::Record& record, int endLine) {
  const std::size_t used = UsedCells(record);
  if (used > static_cast<std::size_t>(kColumnLimit)) {
    RefuseCell(record, kColumnLimit, "more than " + FormatInteger(kColumnLimit) + " columns");
  }
  while (table.columns.size() < used) {
    Column column;
    column.firstLine = record.line;
    column.endLine = endLine;
    table.columns.push_back(column);
  }
}

void AddValue(Column& column, const csv::Record& record, std::size_t index, bool decimalComma) {
  if (column.endLine != 0) {
    RefuseCell(record, index, "a value below the end of column " + FormatInteger(static_cast<long>(index) + 1) +
                                  " (its empty cell on line " + FormatInteger(column.endLine) + ")");
  }
  if (column.values.size() == kMostItems) {
    RefuseCell(record, index, "more than " + FormatInteger(static_cast<long>(kMostItems)) + " items in column " +
                                  FormatInteger(static_cast<long>(index) + 1));
  }
  column.values.push_back(ValueOf(record, index, decimalComma));
}

// A column that starts below the first line of values was empty there, so it ended on
// that line.
void AddValues(Table& table, const csv::Record& record, int firstValuesLine, bool decimalComma) {
  AddColumns(table, record, record.line == firstValuesLine ? 0 : firstValuesLine);
  for (std::size_t index = 0; index < table.columns.size(); ++index) {
    Column& column = table.columns[index];
    if (index < record.cells.size() && !record.cells[index].empty()) {
      AddValue(column, record, index, decimalComma);
      ++table.values;
    } else if (column.endLine == 0) {
      column.endLine = record.line;
    }
  }
}

std::string PlaceOf(std::string_view fileName, int line, int column) {
  return std::string(fileName) + ", line " + FormatInteger(line) + ", column " + FormatInteger(column);
}

}  // namespace

Table ReadTable(std::string_view text, const Command& command, const std::string& fileName) {
  const char separator = command.separator != 0 ? command.separator : csv::DetectSeparator(text, command.decimalComma);
  csv::Reader reader = csv::StartReading(text, separator);
  Table table;
  csv::Record record;
  int firstValuesLine = 0;
  try {
    while (csv::ReadRecord(reader, record)) {
      if (table.labelsLine == 0 && firstValuesLine == 0 && IsLabels(record, command.decimalComma)) {
        table.labelsLine = record.line;
        AddColumns(table, record, 0);
        continue;
      }
      if (firstValuesLine == 0) firstValuesLine = record.line;
      AddValues(table, record, firstValuesLine, command.decimalComma);
    }
  } catch (const csv::CsvError& error) {
    Stop(kUnconvertible, PlaceOf(fileName, error.line, error.column) + ": " + error.what());
  }
  if (table.values == 0) Stop(kUnconvertible, fileName + " holds no values");
  return table;
}

void CheckPairs(const Table& table, const std::string& fileName) {
  const auto& columns = table.columns;
  if (columns.size() > 2) {
    Stop(kUnconvertible, PlaceOf(fileName, columns[2].firstLine, 3) + ": a third column, and --pairs takes two");
  }
  if (columns.size() < 2) Stop(kUnconvertible, fileName + " has one column, and --pairs takes two");
  if (columns[0].values.size() == columns[1].values.size()) return;
  const int shorter = columns[0].values.size() < columns[1].values.size() ? 0 : 1;
  Stop(kUnconvertible, PlaceOf(fileName, columns[shorter].endLine, shorter + 1) + ": column " +
                           FormatInteger(shorter + 1) + " ends here and column " + FormatInteger(2 - shorter) +
                           " goes on; --pairs takes two columns of equal length");
}

}  // namespace korvo::datacsv
