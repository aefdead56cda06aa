/*
 * Carries out one datacsv command line, turning CSV text into a data file or a data file into CSV
 * text. RunDatacsv parses the arguments, checks them and hands a Command to Import or Export;
 * failures come back to it as exceptions, which it turns into messages and an exit code. Import
 * collects the records into a Table of columns and writes that in one of two layouts, and Export
 * reads either layout back into columns and writes them as rows. Both finish reading before they
 * start the output, and CommitWholeFile is the last step on a file.
 */
#include "datatools/datacsv/datacsv.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string_view>

#include "common/datafile/datafile.h"
#include "common/dialogue/dialogue.h"
#include "common/ending/ending.h"
#include "common/numbers/numbers.h"
#include "common/process/command_line.h"
#include "datatools/column_header.h"
#include "datatools/datacsv/csv.h"
#include "datatools/datacsv/whole_file.h"

namespace korvo {
namespace {

namespace fs = std::filesystem;

// datacsv's own exit codes, beside those of the programs' failures that it shares.
constexpr int kUsage = 2;
constexpr int kUnconvertible = 7;
constexpr int kNameRefused = 8;
constexpr int kExists = 9;

struct ExitStatus {
  int code;
  std::string_view meaning;
};

std::vector<ExitStatus> ExitStatuses() {
  return {
      {0, "converted"},
      {kUsage, "the command line is wrong"},
      {ExitCodeOf(Failure::InvalidNumber), "an invalid number in the data file exported"},
      {ExitCodeOf(Failure::FileOperation), "a file could not be read, created, written or renamed"},
      {kUnconvertible, "the input cannot be converted: the message says where and why"},
      {kNameRefused, "the data file name is not valid, or no data file has that name"},
      {kExists, "the file to write exists and --force was not given"},
      {ExitCodeOf(Failure::Unexpected), "an unexpected fault"},
  };
}

constexpr std::string_view kShortUsage =
    "usage: datacsv import [OPTION]... FILE.csv NAME\n"
    "       datacsv export [OPTION]... NAME [FILE.csv]\n"
    "Try 'datacsv --help' for more.\n";

// Ends with the heading EXIT STATUS and nothing under it, since Manual adds the rows there; a
// section put after it would part the two.
constexpr std::string_view kManual =
    "NAME\n"
    "    datacsv - data files to and from CSV\n"
    "\n"
    "SYNOPSIS\n"
    "    datacsv import [OPTION]... FILE.csv NAME\n"
    "    datacsv export [OPTION]... NAME [FILE.csv]\n"
    "    datacsv --help\n"
    "    datacsv --version\n"
    "\n"
    "DESCRIPTION\n"
    "    import writes the data file NAME in the data directory from the columns of\n"
    "    FILE.csv (\"-\" for standard input), each CSV column a column of the file,\n"
    "    in the column layout that the programs read. A first line whose cells are\n"
    "    not numbers is taken as labels and left out. Columns may differ in length:\n"
    "    a column ends at its first empty cell, and nothing may stand below that in\n"
    "    it. The kind code is 1 for one column, 3 for two and 4 for more. Values\n"
    "    are written as the programs write them, to 11 significant digits.\n"
    "\n"
    "    export reads the data file NAME and writes its columns side by side as CSV\n"
    "    to FILE.csv, or to standard output when it is left out or \"-\": each value\n"
    "    in the shortest text that reads back to the same number, a shorter column\n"
    "    ending in empty cells, lines ended by CR LF.\n"
    "\n"
    "    The data directory is $KORVO_DRIVE/KORVO/DATA1, or $HOME/KORVO/DATA1 when\n"
    "    KORVO_DRIVE is not set. NAME is a name as typed at the programs' prompts:\n"
    "    at most 12 characters, without \"/\" or \"\\\", not \".\" or \"..\"; an existing\n"
    "    file is found without regard to case. No file is replaced without --force,\n"
    "    and every file is written whole or not at all: after an error nothing has\n"
    "    been written.\n"
    "\n"
    "    FILE.csv may be separated by commas, semicolons or tabs, found from its\n"
    "    first line (a tab, else a semicolon, else a comma) unless --separator is\n"
    "    given. Cells may be quoted, with \"\" for a quote inside; lines may end in\n"
    "    CR LF or LF; a separator at the end of a line and a UTF-8 byte-order mark\n"
    "    are ignored.\n"
    "\n"
    "OPTIONS\n"
    "    --pairs          the paired layout of ttest's correlated samples (kind\n"
    "                     code 2): two CSV columns of equal length, held as x1, y1,\n"
    "                     x2, y2, ...\n"
    "    --force          replace the file to write when it exists\n"
    "    --separator SEP  the separator: \",\" (or comma), \";\" (or semicolon) or tab\n"
    "    --decimal-comma  numbers written with a decimal comma: 5,3 is 5.3, and a\n"
    "                     point is an error. Without it such a number is an error:\n"
    "                     decimal commas are never guessed. The first line then\n"
    "                     decides between a tab and a semicolon only; export writes\n"
    "                     decimal commas, separated by \";\" unless --separator says\n"
    "                     otherwise.\n"
    "    --help           this text\n"
    "    --version        the name and version of the suite\n"
    "\n"
    "EXAMPLES\n"
    "    datacsv import scores.csv SCORES.DAT\n"
    "    datacsv export SCORES.DAT scores.csv\n"
    "    datacsv import --pairs --decimal-comma before-after.csv PAIRS2.DAT\n"
    "\n"
    "EXIT STATUS\n";

std::string Manual() {
  std::string manual(kManual);
  for (const ExitStatus& status : ExitStatuses()) {
    manual += "    " + FormatInteger(status.code, 3) + "  " + std::string(status.meaning) + "\n";
  }
  return manual;
}

// Ends the command from whatever depth: RunDatacsv catches the exception, writes the message and
// returns the code. Being noreturn, it lets SeparatorNamed finish without a return value.
[[noreturn]] void Stop(int exitCode, const std::string& message) { throw ProgramEnded(exitCode, message); }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// --- The command line ------------------------------------------------------------------

struct Command {
  std::string action;
  std::vector<std::string> operands;
  bool help = false;
  bool version = false;
  bool pairs = false;
  bool force = false;
  bool decimalComma = false;
  char separator = 0;  // 0: found from the first line
};

bool IsImport(const Command& command) { return command.action == "import"; }

char SeparatorNamed(std::string_view name) {
  if (name == "," || name == "comma") return ',';
  if (name == ";" || name == "semicolon") return ';';
  if (name == "\t" || name == "tab") return csv::kTab;
  Stop(kUsage, "unknown separator " + Quoted(name) + ": give \",\", \";\" or tab");
}

// Takes the option at i and, for a separator given as a word of its own, moves i on to that word
// so that the caller's loop does not meet it again as a file name. A repeated --separator replaces
// the earlier one.
void TakeOption(Command& command, const std::vector<std::string>& arguments, std::size_t& i) {
  const std::string& option = arguments[i];
  constexpr std::string_view kSeparatorIs = "--separator=";
  if (option == "--help" || option == "-h") {
    command.help = true;
  } else if (option == "--version") {
    command.version = true;
  } else if (option == "--pairs") {
    command.pairs = true;
  } else if (option == "--force") {
    command.force = true;
  } else if (option == "--decimal-comma") {
    command.decimalComma = true;
  } else if (option == "--separator") {
    // The step comes before the comparison, so a --separator at the end of the line stops here
    // instead of indexing past the arguments.
    if (++i == arguments.size()) Stop(kUsage, "--separator needs a value: \",\", \";\" or tab");
    command.separator = SeparatorNamed(arguments[i]);
  } else if (option.starts_with(kSeparatorIs)) {
    command.separator = SeparatorNamed(std::string_view(option).substr(kSeparatorIs.size()));
  } else {
    Stop(kUsage, "unknown option " + option);
  }
}

// Options may stand anywhere; "--" ends them, and "-" is a file: standard input or output.
Command ParseCommandLine(const std::vector<std::string>& arguments) {
  Command command;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
      // A lone "-" is too short for this branch and goes on as a word. After "--" the branch is
      // closed, so -a.csv can be a file name and a second "--" an operand.
      TakeOption(command, arguments, i);
    } else if (command.action.empty()) {
      command.action = argument;
    } else {
      command.operands.push_back(argument);
    }
  }
  return command;
}

// Import and Export index the operands without looking, relying on the counts checked here: two
// for import, one or two for export. The help and version options are served before this, so they
// need no command.
void CheckCommand(const Command& command) {
  if (command.action.empty()) Stop(kUsage, "no command: import or export");
  if (command.action != "import" && command.action != "export") {
    Stop(kUsage, "unknown command " + Quoted(command.action) + ": import or export");
  }
  const std::size_t operands = command.operands.size();
  if (IsImport(command) && operands != 2) Stop(kUsage, "import takes FILE.csv and NAME");
  if (!IsImport(command) && (operands < 1 || operands > 2)) Stop(kUsage, "export takes NAME and at most FILE.csv");
}

// --- The data directory ----------------------------------------------------------------

fs::path ExistingDataDirectory(const fs::path& drive) {
  const fs::path directory = DataDirectory(drive);
  std::error_code error;
  if (!fs::is_directory(directory, error)) {
    EndProgram(Failure::FileOperation, "the data directory " + directory.string() + " does not exist");
  }
  return directory;
}

// The checks run from the name to the file: length, form, then existence. --force sets aside the
// last of them and not the first two.
NewFileName NewDataFileNamed(const fs::path& directory, const std::string& name, bool force) {
  if (name.size() > kEntryBuffer) {
    Stop(kNameRefused, Quoted(name) + " is longer than the 12 characters of a name typed at the programs' prompts");
  }
  NewFileName target = ResolveNewFileName(directory, name);
  if (!target.refusal.empty()) {
    Stop(kNameRefused, Quoted(name) + " is not a valid data file name: a name stays inside the data directory "
                       "(no \"/\" or \"\\\", not \".\" or \"..\") and never names a directory or a link there");
  }
  if (target.exists && !force) {
    const std::string found = target.path.filename().string();
    Stop(kExists, name + " already exists in " + directory.string() + (found == name ? "" : " as " + found) +
                      ": give --force to replace it");
  }
  return target;
}

// --- The cells of a CSV file -----------------------------------------------------------

constexpr std::size_t kMostItems = 32767;
constexpr std::size_t kShownCell = 40;

// DecimalComma and DecimalPoint are numbers but for the wrong decimal mark, and BeyondRange is a
// number too large. Keeping them apart from Text matters twice: the message can say what is wrong,
// and IsLabels does not take a first line of such cells for labels and drop it.
enum class CellKind { Empty, Number, Text, DecimalComma, DecimalPoint, BeyondRange };

struct CellValue {
  CellKind kind = CellKind::Empty;
  real value = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string WithPoint(std::string_view cell) {
  std::string text(cell);
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

// The number syntax with a magnitude beyond the range of real: a value too small reads as 0.
bool IsBeyondRange(std::string_view text) {
  // std::from_chars takes no plus sign, so the sign goes first; the magnitude is what counts here.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  // Keeps out words that std::from_chars would read as numbers, such as inf and nan, and a second
  // sign.
  if (text.empty() || !(IsDigit(text.front()) || text.front() == '.')) return false;
  if (text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return false;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (end != text.data() + text.size()) return false;
  // Two ways to be too large: 1E400 does not fit a double and gives the error, while 1E39 fits but
  // lies above the largest real, 1.7E38.
  return error == std::errc::result_out_of_range || (error == std::errc{} && std::fabs(value) > kLargestReal);
}

bool IsNumberLike(std::string_view text) { return ParseReal(text).has_value() || IsBeyondRange(text); }

// What a cell holds. Without decimal commas a comma makes no number, and with them a point
// makes none: either reading of such a cell would be a guess.
CellValue Classify(std::string_view cell, bool decimalComma) {
  if (cell.empty()) return {};
  const std::string withPoint = WithPoint(cell);
  const bool hasComma = cell.find(',') != std::string_view::npos;
  const bool hasPoint = cell.find('.') != std::string_view::npos;
  // Without the option 5,3 reads as a number once its comma is a point, hence DecimalComma, while
  // a comma between words leaves plain Text.
  if (!decimalComma && hasComma) return {IsNumberLike(withPoint) ? CellKind::DecimalComma : CellKind::Text};
  if (decimalComma && hasPoint) return {IsNumberLike(withPoint) ? CellKind::DecimalPoint : CellKind::Text};
  if (const auto value = ParseReal(withPoint)) return {CellKind::Number, *value};
  return {IsBeyondRange(withPoint) ? CellKind::BeyondRange : CellKind::Text};
}

// A cell as a message quotes it: what a terminal cannot show as '?', a long one cut.
std::string Shown(std::string_view cell) {
  std::string shown(cell.substr(0, kShownCell));
  for (char& c : shown) {
    // The cast matters where char is signed: bytes of 128 and above would be negative there, below
    // 32, and the letters of a UTF-8 label would turn into question marks.
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  }
  return Quoted(shown + (cell.size() > kShownCell ? "..." : ""));
}

// Columns are counted from 0 in the code and from 1 in messages. ReadTable catches the error and
// puts the file name before the place.
[[noreturn]] void RefuseCell(const csv::Record& record, std::size_t column, const std::string& what) {
  throw csv::CsvError(record.line, static_cast<int>(column) + 1, what);
}

// AddValues passes on no empty cell, so Empty shares the branch of Number just to complete the
// switch. The refusals do not return, which is why their cases need no break and Text drops out to
// the last one.
real ValueOf(const csv::Record& record, std::size_t column, bool decimalComma) {
  const std::string& cell = record.cells[column];
  const CellValue value = Classify(cell, decimalComma);
  switch (value.kind) {
    case CellKind::Number:
    case CellKind::Empty:
      return value.value;
    case CellKind::DecimalComma:
      RefuseCell(record, column, Shown(cell) + " has a decimal comma: give --decimal-comma to read it as " +
                                     WithPoint(cell));
    case CellKind::DecimalPoint:
      RefuseCell(record, column, Shown(cell) + " has a decimal point, and --decimal-comma reads decimal commas only");
    case CellKind::BeyondRange:
      RefuseCell(record, column, Shown(cell) + " is beyond the range of a data file (magnitudes up to 1.7E38)");
    case CellKind::Text:
      break;
  }
  RefuseCell(record, column, Shown(cell) + " is not a number");
}

// --- The columns of a CSV file ---------------------------------------------------------

struct Column {
  // Can stay empty: a label with no value below it still makes a column, which the file then holds
  // with a count of 0.
  std::vector<real> values;
  int firstLine = 0;  // of its label or first value
  int endLine = 0;    // of its first empty cell; 0 while it goes on
};

struct Table {
  std::vector<Column> columns;
  int labelsLine = 0;  // 0 without labels
  std::size_t values = 0;
};

// A line is labels when at least one cell is text and the rest are text or empty. One number, or
// near-number, makes it a line of values: "name;5" is not dropped but refused at its first cell.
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
  // The cells 1, 2, empty, empty give 2: empty cells at the end of a line make no columns, while
  // one in the middle still counts.
  std::size_t used = record.cells.size();
  while (used > 0 && record.cells[used - 1].empty()) --used;
  return used;
}

// Columns up to the record's last cell that is not empty, each ended on `endLine` (0: going
// on).
void AddColumns(Table& table, const csv::Record& record, int endLine) {
  const std::size_t used = UsedCells(record);
  if (used > static_cast<std::size_t>(kColumnLimit)) {
    // kColumnLimit as an index is the first column too many, so the message points at column
    // kColumnLimit + 1.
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
  // Goes over the columns and not the cells, so a line with too few cells ends the columns it does
  // not reach.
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

// The table keeps numbers and line numbers but no view of the text, so the text may be a
// temporary, as it is in Import.
Table ReadTable(std::string_view text, const Command& command, const std::string& fileName) {
  const char separator = command.separator != 0 ? command.separator : csv::DetectSeparator(text, command.decimalComma);
  csv::Reader reader = csv::StartReading(text, separator);
  Table table;
  csv::Record record;
  int firstValuesLine = 0;
  try {
    while (csv::ReadRecord(reader, record)) {
      // Labels are looked for until the first line that is kept, so a second line of labels counts
      // as values and is refused.
      if (table.labelsLine == 0 && firstValuesLine == 0 && IsLabels(record, command.decimalComma)) {
        table.labelsLine = record.line;
        AddColumns(table, record, 0);
        continue;
      }
      if (firstValuesLine == 0) firstValuesLine = record.line;
      AddValues(table, record, firstValuesLine, command.decimalComma);
    }
  } catch (const csv::CsvError& error) {
    // Catches the reader's own errors as well as those of RefuseCell, which does not know the file
    // name.
    Stop(kUnconvertible, PlaceOf(fileName, error.line, error.column) + ": " + error.what());
  }
  if (table.values == 0) Stop(kUnconvertible, fileName + " holds no values");
  return table;
}

// Two columns of equal length; the place named is where the first that does not fit starts
// or ends.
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

// --- Import ----------------------------------------------------------------------------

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
  // A read may give fewer bytes than asked for, so 0 is what marks the end; one interrupted by a
  // signal is tried again.
  for (;;) {
    const ssize_t count = read(descriptor, chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      // Taken before close, which may set errno anew.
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

// A table of 1, 2 in one column and 3 in the next is written as 3, 2, 2, 1, 1, 2, 3: the kind
// code, the number of columns, both counts, then the values column by column.
void WriteColumnLayout(WholeFile& file, const Table& table) {
  const int columns = static_cast<int>(table.columns.size());
  AppendValue(file, KindCodeFor(columns));
  AppendValue(file, columns);
  for (const Column& column : table.columns) AppendValue(file, static_cast<real>(column.values.size()));
  for (const Column& column : table.columns) {
    for (real value : column.values) AppendValue(file, value);
  }
}

// Relies on CheckPairs: y is indexed up to the length of x. The pairs (1, 5) and (2, 6) are
// written as 2, 2, 1, 5, 2, 6, with the number of pairs in second place.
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

// The order matters: directory and name are checked before standard input is read, and the file is
// begun after the last check on the table. The summary follows the commit, so it reports what has
// been done.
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

// --- Export ----------------------------------------------------------------------------

using Columns = std::vector<std::vector<real>>;

std::vector<real> ReadValues(DataFile& file, int count) {
  std::vector<real> values;
  // A negative count gives no values. std::max is there for reserve, since -1 turned into a
  // std::size_t would be an enormous size.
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
  // Checked before the counts are read, so a wild number from a file in another layout does not
  // set off a long loop.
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
  std::optional<DataFile> file = OpenDataFileNamed(ExistingDataDirectory(drive), name);
  if (!file) Stop(kNameRefused, "no data file " + Quoted(name) + " in " + DataDirectory(drive).string());
  Columns columns = pairs ? ReadPairedLayout(*file) : ReadColumnLayout(*file);
  CloseDataFile(*file);
  return columns;
}

// std::to_chars without a format is the shortest text that reads back to the same double.
std::string Shortest(real value, bool decimalComma) {
  // The shortest text of a double has at most 24 characters, as in -2.2250738585072014e-308.
  // std::to_chars adds no zero byte, hence the string built up to the end it returns.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  std::string shortest(text, result.ptr);
  if (decimalComma) std::replace(shortest.begin(), shortest.end(), '.', ',');
  return shortest;
}

// Hands over one finished line at a time, so the same rows serve the stream and the file. The
// longest column sets their number: 1, 2 beside 3 gives the cells 1 and 3, then 2 and an empty
// one.
void WriteRows(const Columns& columns, const Command& command, const std::function<void(std::string_view)>& write) {
  // With decimal commas the default changes to a semicolon, for a comma would then be both mark
  // and separator.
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

bool IsStandardOutput(const Command& command) { return command.operands.size() < 2 || command.operands[1] == "-"; }

void Export(const Command& command, const fs::path& drive, std::ostream& out) {
  const std::string& name = command.operands[0];
  if (!IsStandardOutput(command)) {
    std::error_code error;
    const std::string& fileName = command.operands[1];
    // symlink_status looks at the link itself, so a link whose target is gone also counts as a
    // file in the way.
    if (fs::exists(fs::symlink_status(fileName, error)) && !command.force) {
      Stop(kExists, fileName + " already exists: give --force to replace it");
    }
  }
  // The data file is read to the end before the first line goes out, so a bad value leaves even
  // standard output empty.
  const Columns columns = ReadDataColumns(drive, name, command.pairs);
  if (IsStandardOutput(command)) {
    WriteRows(columns, command, [&](std::string_view line) { out << line; });
    // A failed write may not show until the buffer is emptied, so the stream is flushed before
    // success is reported.
    if (!out.flush()) EndProgram(Failure::FileOperation, "writing standard output");
    return;
  }
  WholeFile file;
  StartWholeFile(file, command.operands[1], command.operands[1]);
  WriteRows(columns, command, [&](std::string_view line) { AppendToWholeFile(file, line); });
  CommitWholeFile(file);
}

// The file that a failed command leaves unwritten, for the last line of its report.
std::optional<std::string> FileWrittenBy(const Command& command) {
  // An import names the data file and an export its CSV file, both the second operand; an export
  // to standard output has no file to name.
  if (IsImport(command) && command.operands.size() == 2) return command.operands[1];
  if (!IsImport(command) && !IsStandardOutput(command)) return command.operands[1];
  return std::nullopt;
}

}  // namespace

int RunDatacsv(const std::vector<std::string>& arguments, const fs::path& drive, std::istream& in, std::ostream& out,
               std::ostream& errors) {
  // Declared outside the try so that the handler can still ask it which file was meant.
  Command command;
  try {
    command = ParseCommandLine(arguments);
    // Comes before CheckCommand, which would refuse a bare --help for want of a command. An
    // unknown option still stops the run first, during parsing.
    if (command.help) {
      out << Manual();
      return 0;
    }
    if (command.version) {
      out << VersionLine("datacsv") << "\n";
      return 0;
    }
    CheckCommand(command);
    if (IsImport(command)) {
      Import(command, drive, in, out);
    } else {
      Export(command, drive, out);
    }
    return 0;
  } catch (const ProgramEnded& ended) {
    errors << "datacsv: " << ended.what() << "\n";
    if (ended.exitCode == kUsage) {
      errors << kShortUsage;
    } else if (const auto file = FileWrittenBy(command)) {
      errors << "datacsv: " << *file << " was not written\n";
    }
    return ended.exitCode;
  } catch (const std::exception& fault) {
    errors << "datacsv: " << ReportOf(Failure::Unexpected, fault.what()) << "\n";
    return ExitCodeOf(Failure::Unexpected);
  }
}

}  // namespace korvo
