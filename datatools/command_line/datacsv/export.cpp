/*
 * Turns a data file into CSV in two separate steps: the whole file is read into columns in memory,
 * then the rows are written across them. WriteRows makes the records and hands each to a callback,
 * which is all that differs between standard output, a FIFO or device, and a file. For a named CSV
 * file, its destination is settled before the data is read, so an existing file is refused early.
 * Because reading ends before writing starts, an invalid number or the wrong layout leaves no
 * partial CSV behind.
 */
#include "datatools/command_line/datacsv/export.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <charconv>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/format/data_source.h"
#include "common/format/layout.h"
#include "common/format/names.h"
#include "common/format/new_data_file.h"
#include "common/format/new_file.h"
#include "common/system/ending.h"
#include "common/system/io_sizes.h"
#include "common/system/signal_notes.h"
#include "common/system/writing.h"
#include "datatools/command_line/datacsv/csv.h"
#include "datatools/command_line/datacsv/data_directory.h"
#include "datatools/command_line/datacsv/manual.h"
#include "datatools/command_line/datacsv/standard_output.h"

namespace korvo::datacsv {
namespace {

namespace fs = std::filesystem;

using Columns = std::vector<std::vector<real>>;

// std::to_chars without a format is the shortest text that reads back to the same double.
std::string Shortest(real value, bool decimalComma) {
  // The shortest text of a double takes at most 24 characters, as -2.2250738585072014e-308 does,
  // so the conversion cannot run out of room and its error code needs no look.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  std::string shortest(text, result.ptr);
  if (decimalComma) std::replace(shortest.begin(), shortest.end(), '.', ',');
  return shortest;
}

// A negative count gives no values; without the max its cast to size_t would ask reserve for an
// enormous size.
std::vector<real> ReadValues(DataSource& file, int count) {
  std::vector<real> values;
  values.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) values.push_back(ReadDataValue(file));
  return values;
}

// The kind code 2 is the one the column layout never has: such a file read as columns would
// turn its number of pairs into a number of columns; and the readers of pairs take any file as
// pairs, so that one of columns would give pairs made of its counts and values. A count
// beyond 16 bits ends the export as an invalid number; a negative one stands for no items.
void RefuseLayout(const DataSource& file, LayoutFault fault, real value) {
  // The cases that refuse have no break and rely on Stop not returning.
  switch (fault) {
    case LayoutFault::kPairedCode:
      Stop(kUnconvertible, NameOf(file) + " has the kind code 2 of the paired layout: give --pairs");
    case LayoutFault::kColumnCode:
      Stop(kUnconvertible, NameOf(file) + " has the kind code " + Shortest(value, false) +
                               " of the column layout, not the 2 of pairs: leave out --pairs");
    case LayoutFault::kMoreColumns:
      Stop(kUnconvertible, NameOf(file) + " has " + FormatInteger(static_cast<int>(value)) + " columns, more than " +
                               FormatInteger(kMostColumns));
    // Returning from here lets the reading of the layout go on with these counts.
    case LayoutFault::kNoColumns:
    case LayoutFault::kNegativeCount:
    case LayoutFault::kMoreItems: break;
  }
}

Columns ReadLayoutColumns(DataSource& file, bool pairs) {
  const DataLayout layout =
      ReadDataLayout(file, {.kind = pairs ? LayoutReading::Kind::kPairs : LayoutReading::Kind::kColumns,
                            .sixteenBitCounts = true,
                            .refuse = [&file](LayoutFault fault, int, real value) { RefuseLayout(file, fault, value); }});
  if (layout.paired) {
    // The one count is of pairs, and x and y alternate in the file: 2, 1, 5, 3 is kind 2, one
    // pair, x 5 and y 3. Counts of 16 bits keep the doubled count within an int.
    const std::vector<real> values = ReadValues(file, 2 * layout.counts[0]);
    // Both columns exist even when there are no pairs, to match the two labels x and y.
    Columns columns(2);
    for (std::size_t i = 0; i < values.size(); ++i) columns[i % 2].push_back(values[i]);
    return columns;
  }
  Columns columns;
  // The values follow all the counts, one whole column after another, so the columns must be read
  // in the order of their counts.
  for (int items : layout.counts) columns.push_back(ReadValues(file, items));
  return columns;
}

Columns ReadDataColumns(const fs::path& drive, const std::string& name, bool pairs) {
  DataSource file = OpenDataFileOnDrive(drive, name);
  Columns columns = ReadLayoutColumns(file, pairs);
  CloseDataFile(file);
  return columns;
}

// R's write.table and read.table mark a missing value NA: between blanks an empty cell
// would vanish.
std::string MissingCell(char separator) { return separator == csv::kBlanks ? "NA" : ""; }

// The option decides the labels, not the file; the two agree because a file of the other layout
// was refused while its layout was read.
std::vector<std::string> Labels(const Columns& columns, bool pairs) {
  if (pairs) return {"x", "y"};
  std::vector<std::string> labels;
  for (std::size_t c = 1; c <= columns.size(); ++c) labels.push_back("column" + std::to_string(c));
  return labels;
}

void WriteRows(const Columns& columns, const Command& command, const std::function<void(std::string_view)>& write) {
  // A separator given by the user wins. Otherwise decimal commas call for a semicolon, since 0.1
  // and -2.5 are then written 0,1;-2,5 and a comma between them would blur the cells.
  const char separator = command.separator != 0 ? command.separator : command.decimalComma ? ';' : ',';
  if (command.header != Header::Values) write(csv::WriteRecord(Labels(columns, command.pairs), separator));
  std::size_t rows = 0;
  // Columns may differ in length, and the longest sets the number of rows. With columns of 5 and 4
  // items the fifth row still has two cells, the second marked as missing.
  for (const auto& column : columns) rows = std::max(rows, column.size());
  std::vector<std::string> cells(columns.size());
  for (std::size_t row = 0; row < rows; ++row) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      cells[c] = row < columns[c].size() ? Shortest(columns[c][row], command.decimalComma) : MissingCell(separator);
    }
    write(csv::WriteRecord(cells, separator));
  }
}

// Where the CSV file's name leads, through any links.
enum class Destination { NewFile, ReplacedFile, Stream };

// The path is the one found behind the links, which is opened or replaced; messages keep the name
// the user gave.
struct Where {
  fs::path path;
  Destination destination;
};

constexpr int kMostLinks = 40;

// Follows the links one by one with lstat instead of letting stat do it, so that a link whose
// target does not exist yet yields the target's path, and the new file is made there instead of in
// place of the link. Forty links are followed; one more, or a circle, ends as ELOOP.
Where WhereNameLeads(const std::string& fileName) {
  fs::path path = fileName;
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) {
      if (errno == ENOENT) return {path, Destination::NewFile};
      EndByFileFailure("writing", fileName, errno);
    }
    if (S_ISREG(status.st_mode)) return {path, Destination::ReplacedFile};
    if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode)) return {path, Destination::Stream};
    if (!S_ISLNK(status.st_mode)) {
      EndProgram(Failure::FileOperation, "writing " + fileName + ": neither a file, a FIFO nor a device");
    }
    std::error_code error;
    const fs::path target = fs::read_symlink(path, error);
    if (error) EndByFileFailure("writing", fileName, error.value());
    // A relative target counts from the directory that holds the link, not from the working
    // directory: /a/out.csv leading to b/c.csv gives /a/b/c.csv.
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  EndByFileFailure("writing", fileName, ELOOP);
}

void WriteToStream(int descriptor, std::string_view bytes, const std::string& fileName) {
  if (const int reason = WriteEverything(descriptor, bytes); reason != 0) EndByFileFailure("writing", fileName, reason);
}

// A FIFO or a device takes the rows as they come; nothing there is ever replaced.
void WriteToStream(const Columns& columns, const Command& command, const Where& where) {
  const std::string& fileName = command.operands[1];
  int descriptor = -1;
  // Opening a FIFO waits for a reader, and a signal interrupts the wait with EINTR; its note is
  // checked before the next try. Without O_CREAT, a name that has vanished since it was looked up
  // is an error and does not become a plain file.
  while ((descriptor = open(where.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC)) < 0) {
    if (errno != EINTR) EndByFileFailure("writing", fileName, errno);
    CheckSignalNotes();
  }
  // Closes the descriptor also when a failed write leaves the function by an exception.
  struct Closed {
    int descriptor;
    ~Closed() { close(descriptor); }
  } closed{descriptor};
  std::string gathered;
  WriteRows(columns, command, [&](std::string_view line) {
    gathered += line;
    // Rows are gathered so that not each one costs a system call; the write after the loop hands
    // over the rest.
    if (gathered.size() >= kHandOverSize) {
      WriteToStream(descriptor, gathered, fileName);
      gathered.clear();
    }
  });
  WriteToStream(descriptor, gathered, fileName);
}

void WriteToFile(const Columns& columns, const Command& command, const Where& where) {
  const std::string& fileName = command.operands[1];
  // A bare name such as out.csv has an empty parent path, which stands for the working directory.
  RemoveLeftoverNewFiles(where.path.has_parent_path() ? where.path.parent_path() : fs::path("."));
  NewFile file = StartNewFile(where.path, fileName);
  WriteRows(columns, command, [&](std::string_view line) { AppendToNewFile(file, line); });
  // Replacing is allowed only for a file that was there when Export looked and that --force
  // covers. One that appears under a new name while the rows are written is kept, and the export
  // is refused.
  const bool replacing = where.destination == Destination::ReplacedFile;
  if (!PutNewFileInPlace(file, replacing ? Replacing::Allowed : Replacing::Never)) {
    Stop(kExists, fileName + " already exists: give --force to replace it");
  }
}

// The first failed write ends the export: nothing after it could reach the reader.
void WriteToStandardOutput(const Columns& columns, const Command& command, std::ostream& out) {
  WriteRows(columns, command, [&](std::string_view line) {
    if (!(out << line)) EndForStandardOutput(out);
  });
  FinishStandardOutput(out);
}

}  // namespace

void Export(const Command& command, const fs::path& drive, std::ostream& out) {
  const std::string& name = command.operands[0];
  // Must come first: with no CSV file named there may be no second operand to read.
  if (IsStandardOutput(command)) {
    WriteToStandardOutput(ReadDataColumns(drive, name, command.pairs), command, out);
    return;
  }
  const std::string& fileName = command.operands[1];
  const Where where = WhereNameLeads(fileName);
  if (where.destination == Destination::ReplacedFile && !command.force) {
    Stop(kExists, fileName + " already exists: give --force to replace it");
  }
  const Columns columns = ReadDataColumns(drive, name, command.pairs);
  if (where.destination == Destination::Stream) {
    WriteToStream(columns, command, where);
  } else {
    WriteToFile(columns, command, where);
  }
}

}  // namespace korvo::datacsv
