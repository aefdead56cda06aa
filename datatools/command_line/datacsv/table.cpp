#include "datatools/command_line/datacsv/table.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "common/system/signal_notes.h"
#include "common/format/layout.h"
#include "datatools/command_line/datacsv/cells.h"
#include "datatools/command_line/datacsv/csv.h"
#include "datatools/command_line/datacsv/manual.h"

namespace korvo::datacsv {
namespace {

constexpr real kNoValue = std::numeric_limits<real>::quiet_NaN();

std::string Count(std::size_t count) { return FormatInteger(static_cast<long>(count)); }

std::string PlaceOf(std::string_view fileName, int line, int column) {
  return std::string(fileName) + ", line " + FormatInteger(line) + ", column " + FormatInteger(column);
}

// The missing cells met where a value was wanted: how many, and the first.
struct Missing {
  std::size_t count = 0;
  int line = 0;
  int column = 0;
};

void NoteMissing(Missing& missing, int line, int column) {
  if (missing.count++ == 0) {
    missing.line = line;
    missing.column = column;
  }
}

struct Reading {
  const Command& command;
  std::string fileName;
  Table table;
  std::vector<std::string> labels;  // one a file column, "" where there is none
  std::size_t skipped = 0;          // the leading column of row names
  Missing missing;
};

std::size_t UsedCells(const csv::Record& record) {
  std::size_t used = record.cells.size();
  while (used > 0 && IsMissing(record.cells[used - 1])) --used;
  return used;
}

const std::string& CellAt(const csv::Record& record, std::size_t column) {
  static const std::string kNone;
  return column < record.cells.size() ? record.cells[column] : kNone;
}

// --- The first line ----------------------------------------------------------------------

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

bool TakesLabels(const csv::Record& first, const Command& command) {
  if (command.header == Header::Found) return IsLabels(first, command.decimalComma);
  return command.header == Header::Labels;
}

// R's write.csv and pandas write an empty first label over the row names.
bool HasRowNamesLabel(const std::vector<std::string>& labels) {
  if (labels.size() < 2 || !labels[0].empty()) return false;
  for (std::size_t i = 1; i < labels.size(); ++i) {
    if (labels[i].empty()) return false;
  }
  return true;
}

void TakeLabelLine(Reading& reading, const csv::Record& record) {
  reading.table.labelsLine = record.line;
  reading.labels = record.cells;
  reading.labels.resize(UsedCells(record));
  if (HasRowNamesLabel(reading.labels)) reading.skipped = 1;
}

// R's write.table writes no label over the row names: the first line of values is one
// cell longer than the labels.
void FindUnlabelledRowNames(Reading& reading, const csv::Record& firstValues) {
  if (reading.table.labelsLine == 0 || reading.skipped != 0 || reading.labels.empty()) return;
  if (reading.labels[0].empty() || UsedCells(firstValues) != reading.labels.size() + 1) return;
  reading.labels.insert(reading.labels.begin(), "");
  reading.skipped = 1;
}

[[noreturn]] void RefuseMissing(const Reading& reading, const std::string& what, const std::string& such) {
  const Missing& missing = reading.missing;
  const std::string howMany = missing.count == 1 ? "the only such " + such + ": give --drop-missing to leave it out"
                                                 : Count(missing.count) + " such " + such +
                                                       "s in all: give --drop-missing to leave them out";
  Stop(kUnconvertible, PlaceOf(reading.fileName, missing.line, missing.column) + ": " + what + "; " + howMany);
}

// --- The wide layout: each column of the file a column of values --------------------------

// The cells of the rows read, a column at a time; kNoValue where one is missing. No row
// past the bound of a column's items is held, whatever follows.
struct Grid {
  std::vector<std::vector<real>> columns;
  std::vector<int> rowLines;
};

void AddGridColumns(Reading& reading, Grid& grid, const csv::Record& record) {
  const std::size_t used = UsedCells(record);
  const std::size_t wanted = std::max(used, reading.labels.size());
  if (wanted > reading.skipped + static_cast<std::size_t>(kMostColumns)) {
    RefuseCell(record, reading.skipped + kMostColumns, "more than " + FormatInteger(kMostColumns) + " columns");
  }
  while (grid.columns.size() + reading.skipped < wanted) {
    grid.columns.emplace_back(grid.rowLines.size(), kNoValue);
  }
}

void AddGridRow(Reading& reading, Grid& grid, const csv::Record& record) {
  AddGridColumns(reading, grid, record);
  if (UsedCells(record) <= reading.skipped) {
    if (grid.rowLines.size() == kMostItems) return;  // nothing held past the bound
  } else if (grid.rowLines.size() == kMostItems) {
    RefuseCell(record, UsedCells(record) - 1, "more than " + Count(kMostItems) + " items in column " +
                                                  FormatInteger(static_cast<long>(UsedCells(record))));
  }
  grid.rowLines.push_back(record.line);
  for (std::size_t c = 0; c < grid.columns.size(); ++c) {
    const std::size_t file = c + reading.skipped;
    const std::string& cell = CellAt(record, file);
    grid.columns[c].push_back(IsMissing(cell) ? kNoValue : ValueOf(record, file, reading.command.decimalComma));
  }
}

std::size_t LastValue(const std::vector<real>& cells) {
  std::size_t end = cells.size();
  while (end > 0 && std::isnan(cells[end - 1])) --end;
  return end;
}

// A column ends at its last value; a missing cell above it is inside the column.
void TakeColumns(Reading& reading, const Grid& grid) {
  for (std::size_t c = 0; c < grid.columns.size(); ++c) {
    const std::vector<real>& cells = grid.columns[c];
    Column column;
    const std::size_t file = c + reading.skipped;
    if (file < reading.labels.size()) column.label = reading.labels[file];
    for (std::size_t row = 0; row < LastValue(cells); ++row) {
      if (std::isnan(cells[row])) {
        NoteMissing(reading.missing, grid.rowLines[row], static_cast<int>(file) + 1);
      } else {
        column.values.push_back(cells[row]);
      }
    }
    reading.table.values += column.values.size();
    reading.table.columns.push_back(std::move(column));
  }
  if (reading.missing.count == 0) return;
  if (!reading.command.dropMissing) {
    RefuseMissing(reading, "a missing value (NA or an empty cell) inside column " +
                               FormatInteger(reading.missing.column), "cell");
  }
  reading.table.dropped = reading.missing.count;
}

// Two columns of equal length, row by row: a row missing a side is a pair with a missing
// value, left out only on request.
void TakePairs(Reading& reading, const Grid& grid) {
  const std::size_t columns = grid.columns.size();
  if (columns > 2) {
    Stop(kUnconvertible, PlaceOf(reading.fileName, reading.table.labelsLine != 0 ? reading.table.labelsLine
                                                                              : grid.rowLines.front(),
                                 static_cast<int>(reading.skipped) + 3) +
                             ": a third column, and --pairs takes two");
  }
  if (columns < 2) Stop(kUnconvertible, reading.fileName + " has one column, and --pairs takes two");
  const std::size_t rows = std::max(LastValue(grid.columns[0]), LastValue(grid.columns[1]));
  Column x{.label = "x", .values = {}};
  Column y{.label = "y", .values = {}};
  for (std::size_t row = 0; row < rows; ++row) {
    const real first = grid.columns[0][row];
    const real second = grid.columns[1][row];
    if (std::isnan(first) || std::isnan(second)) {
      NoteMissing(reading.missing, grid.rowLines[row], static_cast<int>(reading.skipped) + (std::isnan(first) ? 1 : 2));
      continue;
    }
    x.values.push_back(first);
    y.values.push_back(second);
  }
  if (reading.missing.count != 0 && !reading.command.dropMissing) {
    RefuseMissing(reading, "a pair with a missing value (NA or an empty cell)", "pair");
  }
  reading.table.dropped = reading.missing.count;
  reading.table.values = x.values.size() + y.values.size();
  reading.table.columns = {std::move(x), std::move(y)};
}

void ReadWide(Reading& reading, csv::Reader& reader, csv::Record& record, bool haveRecord) {
  Grid grid;
  for (bool more = haveRecord; more; more = csv::ReadRecord(reader, record)) {
    if (grid.rowLines.empty()) FindUnlabelledRowNames(reading, record);
    AddGridRow(reading, grid, record);
  }
  if (grid.columns.empty() && reading.labels.size() > reading.skipped) AddGridColumns(reading, grid, {});
  if (reading.command.pairs) {
    if (grid.rowLines.empty()) return;
    TakePairs(reading, grid);
  } else {
    TakeColumns(reading, grid);
  }
}

// --- The long layout: a column of values and one of group names --------------------------

// A column named by its label on the first line, else by its number.
std::size_t ColumnNamed(const Reading& reading, const std::string& name, std::string_view option) {
  for (std::size_t i = 0; i < reading.labels.size(); ++i) {
    if (reading.labels[i] == name) return i;
  }
  if (const auto number = ParseInteger(name); number && *number >= 1 && *number <= 2 * kMostColumns) {
    return static_cast<std::size_t>(*number - 1);
  }
  std::string known;
  for (const std::string& label : reading.labels) {
    if (!label.empty()) known += (known.empty() ? "" : ", ") + label;
  }
  Stop(kUnconvertible, std::string(option) + " names " + Quoted(name) + ", which is neither a column number nor a label" +
                           (known.empty() ? " (" + reading.fileName + " has no labels)"
                                          : " of line " + FormatInteger(reading.table.labelsLine) + " (" + known + ")"));
}

struct Group {
  std::string name;
  std::vector<real> values;   // by subject when ordered by subject, kNoValue for none
  std::vector<int> lines;     // of each value, by subject
};

struct LongLayout {
  std::size_t value = 0;
  std::size_t group = 0;
  std::optional<std::size_t> subject;
  std::vector<Group> groups;
  std::unordered_map<std::string, std::size_t> groupIndex;
  std::vector<std::string> subjects;
  std::vector<bool> subjectDropped;
  std::unordered_map<std::string, std::size_t> subjectIndex;
};

std::size_t GroupOf(LongLayout& layout, const csv::Record& record, const std::string& name) {
  const auto [found, added] = layout.groupIndex.try_emplace(name, layout.groups.size());
  if (added) {
    if (layout.groups.size() == static_cast<std::size_t>(kMostColumns)) {
      RefuseCell(record, layout.group, "a group " + Shown(name) + " beyond " + FormatInteger(kMostColumns) +
                                           ", the most columns a data file holds");
    }
    layout.groups.push_back({name, std::vector<real>(layout.subjects.size(), kNoValue),
                             std::vector<int>(layout.subjects.size(), 0)});
  }
  return found->second;
}

std::size_t SubjectOf(LongLayout& layout, const csv::Record& record, const std::string& name) {
  const auto [found, added] = layout.subjectIndex.try_emplace(name, layout.subjects.size());
  if (added) {
    if (layout.subjects.size() == kMostItems) {
      RefuseCell(record, *layout.subject, "more than " + Count(kMostItems) + " subjects");
    }
    layout.subjects.push_back(name);
    layout.subjectDropped.push_back(false);
    for (Group& group : layout.groups) {
      group.values.push_back(kNoValue);
      group.lines.push_back(0);
    }
  }
  return found->second;
}

void AddBySubject(LongLayout& layout, const csv::Record& record, Group& group, real value) {
  const std::size_t subject = SubjectOf(layout, record, CellAt(record, *layout.subject));
  if (group.lines[subject] != 0) {
    RefuseCell(record, *layout.subject, "subject " + Shown(layout.subjects[subject]) + " has a second value in group " +
                                            Shown(group.name) + " (the first on line " +
                                            FormatInteger(group.lines[subject]) + ")");
  }
  group.values[subject] = value;
  group.lines[subject] = record.line;
}

// The first missing cell of the row among the value, the group and the subject; or none.
std::optional<std::size_t> MissingCellOf(const LongLayout& layout, const csv::Record& record) {
  for (const std::optional<std::size_t> column : {std::optional(layout.value), std::optional(layout.group),
                                                  layout.subject}) {
    if (column && IsMissing(CellAt(record, *column))) return *column;
  }
  return std::nullopt;
}

void AddLongRow(Reading& reading, LongLayout& layout, const csv::Record& record) {
  if (UsedCells(record) == 0) return;
  if (const auto missing = MissingCellOf(layout, record)) {
    NoteMissing(reading.missing, record.line, static_cast<int>(*missing) + 1);
    if (layout.subject && !IsMissing(CellAt(record, *layout.subject))) {
      layout.subjectDropped[SubjectOf(layout, record, CellAt(record, *layout.subject))] = true;
    }
    return;
  }
  const real value = ValueOf(record, layout.value, reading.command.decimalComma);
  Group& group = layout.groups[GroupOf(layout, record, CellAt(record, layout.group))];
  if (layout.subject) return AddBySubject(layout, record, group, value);
  if (group.values.size() == kMostItems) {
    RefuseCell(record, layout.value, "more than " + Count(kMostItems) + " items in group " + Shown(group.name));
  }
  group.values.push_back(value);
}

// Each subject kept has one value in every group; the columns list them in the order the
// subjects first appear.
void OrderBySubject(Reading& reading, LongLayout& layout) {
  for (std::size_t s = 0; s < layout.subjects.size(); ++s) {
    if (layout.subjectDropped[s]) continue;
    for (const Group& group : layout.groups) {
      if (group.lines[s] == 0) {
        Stop(kUnconvertible, reading.fileName + ": subject " + Shown(layout.subjects[s]) + " has no value in group " +
                                 Shown(group.name) + "; each subject needs one value in each group");
      }
    }
  }
  for (Group& group : layout.groups) {
    std::vector<real> kept;
    for (std::size_t s = 0; s < layout.subjects.size(); ++s) {
      if (!layout.subjectDropped[s]) kept.push_back(group.values[s]);
    }
    group.values = std::move(kept);
  }
  for (bool dropped : layout.subjectDropped) reading.table.subjects += dropped ? 0 : 1;
}

void ReadLong(Reading& reading, csv::Reader& reader, csv::Record& record, bool haveRecord) {
  LongLayout layout;
  if (haveRecord) FindUnlabelledRowNames(reading, record);
  layout.value = ColumnNamed(reading, reading.command.longValue, "--long");
  layout.group = ColumnNamed(reading, reading.command.longGroup, "--long");
  if (!reading.command.subject.empty()) layout.subject = ColumnNamed(reading, reading.command.subject, "--subject");
  for (bool more = haveRecord; more; more = csv::ReadRecord(reader, record)) AddLongRow(reading, layout, record);
  if (reading.missing.count != 0 && !reading.command.dropMissing) {
    RefuseMissing(reading, "a missing value (NA or an empty cell)", "row");
  }
  reading.table.dropped = reading.missing.count;
  if (layout.subject) OrderBySubject(reading, layout);
  for (Group& group : layout.groups) {
    reading.table.values += group.values.size();
    reading.table.columns.push_back({std::move(group.name), std::move(group.values)});
  }
}

}  // namespace

Table ReadTable(ByteSource& source, const Command& command, const std::string& fileName) {
  csv::Reader reader = csv::StartReading(source);
  Reading reading{command, fileName, {}, {}, 0, {}};
  try {
    reader.separator = command.separator != 0 ? command.separator : csv::DetectSeparator(reader, command.decimalComma);
    csv::Record record;
    bool haveRecord = csv::ReadRecord(reader, record);
    if (haveRecord && TakesLabels(record, command)) {
      TakeLabelLine(reading, record);
      haveRecord = csv::ReadRecord(reader, record);
    }
    if (command.longValue.empty()) {
      ReadWide(reading, reader, record, haveRecord);
    } else {
      ReadLong(reading, reader, record, haveRecord);
    }
  } catch (const csv::CsvError& error) {
    Stop(kUnconvertible, PlaceOf(fileName, error.line, error.column) + ": " + error.what());
  }
  if (reading.table.values == 0) Stop(kUnconvertible, fileName + " holds no values");
  reading.table.rowNames = reading.skipped != 0;
  return reading.table;
}

}  // namespace korvo::datacsv
