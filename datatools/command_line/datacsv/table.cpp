#include "datatools/command_line/datacsv/table.h"

#include <algorithm>
#include <cmath>
#include <deque>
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

// The records of the text one after the other, with one looked at ahead: what the first
// line is may show only in the second.
struct Records {
  csv::Reader reader;
  std::deque<csv::Record> ahead;

  bool Next(csv::Record& record) {
    if (ahead.empty()) return csv::ReadRecord(reader, record);
    record = std::move(ahead.front());
    ahead.pop_front();
    return true;
  }
  const csv::Record* Peek() {
    if (ahead.empty()) {
      csv::Record record;
      if (!csv::ReadRecord(reader, record)) return nullptr;
      ahead.push_back(std::move(record));
    }
    return &ahead.front();
  }
  void PutBack(csv::Record record) { ahead.push_front(std::move(record)); }
};

struct Reading {
  const Command& command;
  std::string fileName;
  Table table{};
  std::vector<std::string> labels{};  // one a file column, "" where there is none
  std::size_t skipped = 0;            // the leading column of row names
  Missing missing{};
  char separator = ',';
  std::size_t emptyRun = 0;         // empty lines in a row, up to the last one read
  // The labels were one cell short of the values, and every line of values reads as one
  // number with a decimal comma as well: the commas would be a guess either way.
  bool commasReadTwoWays = false;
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

// With decimal commas and no separator given, a line without a tab or a semicolon is one
// column; a comma there outside a number separates cells, and reading it as part of one
// would turn "a,b" / "1,2" into one column of 1.2.
void CheckDecimalCommaSeparator(const Reading& reading, const csv::Record& first) {
  if (!reading.command.decimalComma || reading.command.separator != 0 || reading.separator != ';') return;
  if (first.cells.size() != 1 || first.quoted[0] || first.cells[0].find(',') == std::string::npos) return;
  if (Classify(first.cells[0], true).kind == CellKind::Number) return;
  Stop(kUnconvertible, PlaceOf(reading.fileName, first.line, 1) + ": " + Shown(first.cells[0]) +
                           " holds a comma that is no decimal comma, so the file is comma-separated: give "
                           "--separator , with --decimal-comma, and quote the numbers that hold a comma");
}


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

bool HasValue(const csv::Record& record) { return UsedCells(record) > 0; }

// R quotes every label and writes numbers bare: a first line all in quotes above a line
// with a bare cell is labels, whatever the labels say ("0.5","1","2" for numeric names).
bool IsQuotedLabels(const csv::Record& first, const csv::Record* second) {
  if (second == nullptr || !HasValue(first)) return false;
  for (std::size_t i = 0; i < first.cells.size(); ++i) {
    if (!first.cells[i].empty() && !first.quoted[i]) return false;
  }
  for (std::size_t i = 0; i < second->cells.size(); ++i) {
    if (!second->cells[i].empty() && !second->quoted[i]) return true;
  }
  return false;
}

// pandas writes the numeric names of a frame's columns after an empty cell over its index
// (,0,1,2). Read as values, column 1 would lack its first value, which is refused anyway.
bool IsNumberLabelsOverRowNames(const csv::Record& first, const csv::Record* second) {
  if (second == nullptr || first.cells.size() < 2 || !first.cells[0].empty()) return false;
  if (second->cells.empty() || IsMissing(second->cells[0])) return false;
  return std::none_of(first.cells.begin() + 1, first.cells.end(), [](const std::string& cell) { return cell.empty(); });
}

bool TakesLabels(const csv::Record& first, Records& records, const Command& command) {
  if (command.header != Header::Found) return command.header == Header::Labels;
  if (IsLabels(first, command.decimalComma)) return true;
  const csv::Record* second = records.Peek();
  return IsQuotedLabels(first, second) || IsNumberLabelsOverRowNames(first, second);
}

// R's write.csv and pandas write an empty first label over the row names.
bool HasRowNamesLabel(const std::vector<std::string>& labels) {
  if (labels.size() < 2 || !labels[0].empty()) return false;
  for (std::size_t i = 1; i < labels.size(); ++i) {
    if (labels[i].empty()) return false;
  }
  return true;
}

// pandas' pivot() writes a second line naming the index: its name in the first cell, the
// others empty.
bool IsIndexNameLine(const Reading& reading, const csv::Record* record) {
  if (record == nullptr || reading.labels.size() < 2 || record->cells.size() != reading.labels.size()) return false;
  if (IsMissing(record->cells[0]) || record->quoted[0] || UsedCells(*record) != 1) return false;
  return Classify(record->cells[0], reading.command.decimalComma).kind == CellKind::Text;
}

void TakeLabelLine(Reading& reading, const csv::Record& record, Records& records) {
  reading.table.labelsLine = record.line;
  reading.labels = record.cells;
  reading.labels.resize(UsedCells(record));
  if (HasRowNamesLabel(reading.labels)) reading.skipped = 1;
  if (IsIndexNameLine(reading, records.Peek())) {
    csv::Record indexName;
    records.Next(indexName);
    reading.table.indexNameLine = indexName.line;
    reading.skipped = 1;
  }
}

// Two bare cells of a comma-separated line that make one number with a decimal comma when
// the comma between them is put back (12,5).
bool IsDecimalWhenJoined(const Reading& reading, const csv::Record& record) {
  const Command& command = reading.command;
  if (reading.separator != ',' || command.separator != 0 || command.decimalComma || command.rowNames ||
      record.cells.size() != 2) {
    return false;
  }
  if (record.quoted[0] || record.quoted[1] || record.cells[0].empty() || record.cells[1].empty()) return false;
  const std::string joined = record.cells[0] + "," + record.cells[1];
  return joined.find_first_not_of("+-0123456789,") == std::string::npos &&
         (Classify(joined, false).kind == CellKind::DecimalComma ||
          Classify(joined, false).kind == CellKind::GroupedOrDecimal);
}

// R's write.table writes no label over the row names: the first line of values is one
// cell longer than the labels.
void FindUnlabelledRowNames(Reading& reading, const csv::Record& firstValues) {
  if (reading.table.labelsLine == 0 || reading.labels.empty()) return;
  if (reading.labels[0].empty() || UsedCells(firstValues) != reading.labels.size() + 1) return;
  reading.labels.insert(reading.labels.begin(), "");
  reading.skipped = 1;
  reading.commasReadTwoWays = reading.labels.size() == 2 && IsDecimalWhenJoined(reading, firstValues);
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

// However many empty lines follow the last values, reading them ends.
void CountEmptyLines(Reading& reading, const csv::Record& record) {
  if (UsedCells(record) > reading.skipped) {
    reading.emptyRun = 0;
  } else if (++reading.emptyRun > kMostItems) {
    throw csv::CsvError(record.line, 1, "more than " + Count(kMostItems) + " lines without values in a row");
  }
}

[[noreturn]] void RefuseCommasReadTwoWays(const Reading& reading, const csv::Record& firstValues) {
  const std::string& whole = firstValues.cells[0];
  const std::string& fraction = firstValues.cells[1];
  Stop(kUnconvertible, reading.fileName + ": the commas read two ways, and datacsv guesses neither: as separators, "
                           "line " + FormatInteger(firstValues.line) + " holds the row name " + whole + " and the value " +
                           fraction + " (give --separator ,); as decimal commas, one column with " + whole + "." +
                           fraction + " on line " + FormatInteger(firstValues.line) + " (give --decimal-comma)");
}

void ReadWide(Reading& reading, Records& records) {
  Grid grid;
  csv::Record firstValues;
  for (csv::Record record; records.Next(record);) {
    if (grid.rowLines.empty()) {
      FindUnlabelledRowNames(reading, record);
      firstValues = record;
    } else if (reading.commasReadTwoWays && HasValue(record)) {
      reading.commasReadTwoWays = IsDecimalWhenJoined(reading, record);
    }
    CountEmptyLines(reading, record);
    AddGridRow(reading, grid, record);
  }
  if (reading.commasReadTwoWays) RefuseCommasReadTwoWays(reading, firstValues);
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
std::size_t ColumnNamed(const Reading& reading, const std::string& name, std::string_view option,
                        std::size_t columns) {
  for (std::size_t i = 0; i < reading.labels.size(); ++i) {
    if (reading.labels[i] == name && i >= reading.skipped) return i;
  }
  if (const auto number = ParseInteger(name); number && *number >= 1) {
    const auto column = static_cast<std::size_t>(*number - 1);
    if (column >= columns) {
      Stop(kUnconvertible, std::string(option) + " names column " + name + ", and " + reading.fileName + " has " +
                               Count(columns) + (columns == 1 ? " column" : " columns"));
    }
    if (column < reading.skipped) {
      Stop(kUnconvertible, std::string(option) + " names column " + name + ", which holds the row names of " +
                               reading.fileName + ", left out");
    }
    return column;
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

// The columns of the file as its labels or the cells of its first line of values count them.
std::size_t FileColumns(const Reading& reading, const csv::Record* firstValues) {
  return std::max(reading.labels.size(), firstValues == nullptr ? 0 : firstValues->cells.size());
}

// Each of the long layout's columns a column of its own.
void CheckLongColumnsDiffer(const Reading& reading, const LongLayout& layout) {
  const auto refuseTwice = [&](std::size_t column, std::string_view options) {
    Stop(kUnconvertible, std::string(options) + " name column " + FormatInteger(static_cast<long>(column) + 1) +
                             " twice: each of their columns must be another column of " + reading.fileName);
  };
  if (layout.value == layout.group) refuseTwice(layout.value, "the two columns of --long");
  if (layout.subject && (*layout.subject == layout.value || *layout.subject == layout.group)) {
    refuseTwice(*layout.subject, "--long and --subject");
  }
}

void ReadLong(Reading& reading, Records& records) {
  LongLayout layout;
  const csv::Record* firstValues = records.Peek();
  if (firstValues != nullptr) FindUnlabelledRowNames(reading, *firstValues);
  const std::size_t columns = FileColumns(reading, firstValues);
  layout.value = ColumnNamed(reading, reading.command.longValue, "--long", columns);
  layout.group = ColumnNamed(reading, reading.command.longGroup, "--long", columns);
  if (!reading.command.subject.empty()) {
    layout.subject = ColumnNamed(reading, reading.command.subject, "--subject", columns);
  }
  CheckLongColumnsDiffer(reading, layout);
  for (csv::Record record; records.Next(record);) {
    CountEmptyLines(reading, record);
    AddLongRow(reading, layout, record);
  }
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
  Records records{csv::StartReading(source), {}};
  Reading reading{.command = command, .fileName = fileName};
  try {
    csv::Reader& reader = records.reader;
    reader.separator = command.separator != 0 ? command.separator : csv::DetectSeparator(reader, command.decimalComma);
    reading.separator = reader.separator;
    reading.skipped = command.rowNames ? 1 : 0;
    csv::Record first;
    if (records.Next(first)) {
      CheckDecimalCommaSeparator(reading, first);
      if (TakesLabels(first, records, command)) {
        TakeLabelLine(reading, first, records);
      } else {
        records.PutBack(std::move(first));
      }
    }
    if (command.longValue.empty()) {
      ReadWide(reading, records);
    } else {
      ReadLong(reading, records);
    }
  } catch (const csv::CsvError& error) {
    Stop(kUnconvertible, PlaceOf(fileName, error.line, error.column) + ": " + error.what());
  }
  if (reading.table.values == 0) Stop(kUnconvertible, fileName + " holds no values");
  reading.table.rowNames = reading.skipped != 0;
  return reading.table;
}

}  // namespace korvo::datacsv
